/*
 * Plays packed episodes inside the bench's own process, without the app around them. PackedSample
 * packs the catalogue into a temporary folder and hands out an episode with its chunks unpacked;
 * StoryBench sets up the engine, the platform and in-memory ports once, and Start then builds a
 * fresh scene and loads the episode into it. After that a caller can alternate RunUntilWaiting,
 * which runs frames until the story wants the reader, with Answer, which responds. An episode
 * points into its PackedSample's index, so the sample must outlive it, and Start must come before
 * the methods that wait or answer.
 */
#include "support/story_bench.h"

#include "core/catalogue/episode_assets.h"
#include "core/catalogue/story.h"
#include "core/register_core_types.h"
#include "core/settings/settings.h"
#include "engine/base/main_thread.h"
#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/io/archive.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/media/media_assets.h"
#include "engine/reflect/json.h"
#include "engine/reflect/registry.h"
#include "engine/render/picture_assets.h"
#include "engine/render/window.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/verdel_manager.h"
#include "flowchart/runtime/writer/writer.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/backend_types.h"
#include "platform/local/local_platform.h"
#include "platform/platform.h"
#include "playback/characters/character_switcher_dialog.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/dialog/character_display.h"
#include "playback/dialog/say_dialog.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/gender/gender_choice_dialog.h"
#include "playback/menu/menu_dialog.h"
#include "playback/moods/behaviour_dialog.h"
#include "playback/player_input/player_input_dialog.h"
#include "playback/ports/adverts.h"
#include "playback/ports/content_loading.h"
#include "playback/ports/progress_store.h"
#include "playback/ports/wallet.h"
#include "playback/register_playback_types.h"
#include "playback/sprites/clickable_sprite_dialog.h"
#include "playback/sprites/sprite_dialog.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "text/engine/text_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <utility>

namespace bench
{
namespace fs = std::filesystem;
using namespace quillmere;

namespace
{
std::string Slurp(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reader's progress is kept in memory only: nothing is sent or stored.
class MemoryProgress final : public ProgressStore
{
public:
    bool SaveProgress(const Story&, const Episode&, EpisodeRecordSource record) override
    {
        (void)record();
        // The record was built and is now dropped, so a frame that saves still pays for gathering
        // it.
        return false;
    }
    engine::Routine SaveProgressAsync(const Story& story, const Episode& episode,
                                      EpisodeRecordSource record) override
    {
        SaveProgress(story, episode, std::move(record));
        co_return;
    }
    void EndEpisode(const Story&, const Episode&, EpisodeProgress) override {}
};

// Every chunk is already there: the loading screen between chunks ends at once.
class ReadyContent final : public ContentLoading
{
public:
    bool IsLoading() const override { return false; }
    void CancelLoading() override {}
    void BeginLoad(const Story&, const Episode&) override {}
    engine::Routine ShowChunkLoadingScreen(std::string, std::shared_ptr<EpisodeDownloadTask>) override
    {
        co_return;
    }
};

// A reader rich enough for every premium choice; each charge goes through.
class RichWallet final : public Wallet
{
public:
    int Gems() const override { return 1'000'000; }
    engine::Routine ChargeGems(const GemCost&, std::function<void(bool)> done) override
    {
        done(true);
        co_return;
    }
    int ReferralGemsReward() const override { return 0; }
};

class NoAdverts final : public Adverts
{
public:
    engine::Routine ShowContentInterstitial() override { co_return; }
    void RequestBanner() override {}
    void RemoveBanner() override {}
    bool IsRewardedAdLoaded() const override { return false; }
    void ShowRewardBasedVideoWithNoReward(std::function<void()>, std::function<void()> none) override
    {
        // The outcome without a video is reported at once, so a caller waiting for either callback
        // goes on.
        none();
    }
};

engine::Registry& StoryTypes()
{
    // Both statics live for the whole process, and the second's initialiser runs once, so the
    // constructor and each Start can ask for the registry without registering the types twice.
    static engine::Registry types;
    static const bool registered = []
    {
        RegisterFlowchartTypes(types);
        RegisterPlaybackTypes(types);
        return true;
    }();
    (void)registered;
    return types;
}

// As the content loader hands an episode over from its start: the intro is built and played, the main
// chunks are built for the intro's end to switch to.
engine::Routine Load(GameplayManager* manager, const Story* story, const Episode* episode,
                     std::vector<std::shared_ptr<EpisodeAssets>> chunks, std::string* error)
{
    auto progress = std::make_shared<StoryProgress>();
    // Load and Start read an empty error as success, so a failure with no text is stored as
    // "failed".
    auto failed = [error](const std::string& text) { *error = text.empty() ? "failed" : text; };
    co_await manager->InitialiseIntroContent(story, episode, progress, chunks.front(), {}, true, {}, failed);
    // Three or more chunks mean an intro and a split main part, as with intro, main1 and main2; an
    // intro with a single main chunk leaves the manager's numbering alone.
    if (chunks.size() > 2)
    {
        manager->CurrentFlowchartNumber = -1;
        manager->isNewFlow = true;
    }
    // Chunk 0 was the intro. Testing the error before each turn keeps a later chunk from being
    // built after one has failed, the intro included.
    for (std::size_t i = 1; i < chunks.size() && error->empty(); ++i)
        co_await manager->InitialiseMainContent(chunks[i], {}, false, progress, {}, failed);
}

bool Visible(const engine::Component* component)
{
    return component && component->Owner().ActiveInHierarchy();
}

glm::vec2 Middle(const engine::GameObject& object)
{
    return static_cast<const engine::RectTransform&>(object.GetTransform()).WorldRect().Centre();
}
} // namespace

PackedSample::PackedSample(const fs::path& packer, const fs::path& source)
{
    folder_ = fs::temp_directory_path() / ("qm-bench-sample-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
    const std::string command = "'" + packer.string() + "' '" + source.string() + "' '" +
                                (folder_ / "root").string() + "' > '" + (folder_ / "pack.log").string() +
                                "' 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("packing the sample failed:\n" + Slurp(folder_ / "pack.log"));
    RegisterCoreTypes(engine::Registry::Default());
    auto index =
        engine::Json::Read<quillmere::Index>(Slurp(folder_ / "root" / "data" / "index.json"), "index.json");
    if (!index)
        throw std::runtime_error("the packed index does not read");
    index_ = std::move(*index);
}

PackedSample::~PackedSample()
{
    // The error_code form of remove_all is used because an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

PackedSample::Episode PackedSample::FirstEpisode(const std::string& storyId) const
{
    for (const Story& story : index_.Stories)
    {
        if (story.Id != storyId || story.Episodes.empty())
            continue;
        // These point into index_, so the result is valid only while this PackedSample lives.
        Episode found{&story, &story.Episodes.front(), {}};
        const fs::path content = folder_ / "root" / "content" / story.Id / found.episode->Id;
        // The order matters, since Load takes the first chunk as the intro and builds the rest in
        // turn. Names with no archive are skipped: an episode with one main part yields intro and
        // main, a split one intro, main1 and main2.
        for (const char* name : {"intro", "main", "main1", "main2"})
        {
            const fs::path archive = content / (std::string(name) + ".tar.lz4");
            if (!fs::exists(archive))
                continue;
            const fs::path chunk = folder_ / "unpacked" / story.Id / found.episode->Id / name;
            if (!engine::Archive::ExtractTarLz4(archive, chunk))
                throw std::runtime_error("cannot unpack " + archive.string());
            std::optional<ChunkInfo> info;
            if (fs::exists(chunk / "chunk.json"))
                info = engine::Json::Read<ChunkInfo>(Slurp(chunk / "chunk.json"), "chunk.json");
            auto assets = std::make_shared<EpisodeAssets>(
                Slurp(chunk / "flowchart.json"), Slurp(chunk / "command-mapping.json"),
                Slurp(chunk / "entities.json"), (chunk / "assets.bytes").string(), info, "");
            auto bundle = engine::AssetBundle::LoadFromFile(chunk / "assets.bytes");
            if (!bundle)
                throw std::runtime_error("cannot open the bundle of " + chunk.string());
            assets->AssetBundle = std::make_shared<ManagedAssetBundle>(*bundle);
            found.chunks.push_back(std::move(assets));
        }
        if (found.chunks.size() < 2)
            throw std::runtime_error("the episode of " + storyId + " has no main chunk");
        return found;
    }
    throw std::runtime_error("no story " + storyId + " in the sample");
}

// What the ports point at. It sits behind a unique_ptr, so the addresses given to Connect stay the
// same until the destructor, which disconnects them before the stand is freed.
struct StoryBench::Stand
{
    fs::path folder;
    MemoryProgress progress;
    ReadyContent content;
    RichWallet wallet;
    NoAdverts adverts;
};

StoryBench::StoryBench(engine::Engine& engine, engine::Display& display)
    : engine_(engine),
      display_(display),
      stand_(std::make_unique<Stand>())
{
    stand_->folder = fs::temp_directory_path() / ("qm-bench-play-" + std::to_string(std::random_device()()));
    fs::create_directories(stand_->folder);
    engine::Resources::SetRoot(QM_ASSETS_DIR);
    engine::PreferenceStore::Open(stand_->folder);
    engine::RegisterMediaAssets();
    engine::RegisterPictureAssets();
    RegisterTextEngine();
    RegisterBackendTypes(engine::Registry::Default());
    // As at the app's start: the story's classes and the runtime's prefabs before any scene is built.
    StoryTypes();
    engine::UiSystem::Connect(display_);
    verdel::VerdelManager::ForgetQuitting();
    // The app's own local services; the backend is never logged in to, so nothing leaves the machine.
    auto local = MakeLocalPlatform({.dataFolder = stand_->folder, .appVersion = "bench"});
    auto services = local.Services();
    services.backend = std::make_shared<BackendClient>(
        BackendSettings{.baseUrl = "http://127.0.0.1:9", .titleId = "bench"}, engine::Registry::Default());
    Platform::Install(std::move(services));
    // The story player's timings at their defaults, as a settings file without them gives.
    auto& settings = engine::GameObject::Create("Settings").AddComponent<Settings>();
    // Start loads a new scene each time; the settings are made once, here, and must survive that.
    engine::SceneManager::DontDestroyOnLoad(settings.Owner());
    engine::Port<ProgressStore>::Connect(&stand_->progress);
    engine::Port<ContentLoading>::Connect(&stand_->content);
    engine::Port<Wallet>::Connect(&stand_->wallet);
    engine::Port<Adverts>::Connect(&stand_->adverts);
}

StoryBench::~StoryBench()
{
    engine::Port<ProgressStore>::Disconnect(&stand_->progress);
    engine::Port<ContentLoading>::Disconnect(&stand_->content);
    engine::Port<Wallet>::Disconnect(&stand_->wallet);
    engine::Port<Adverts>::Disconnect(&stand_->adverts);
    std::error_code ignored;
    fs::remove_all(stand_->folder, ignored);
}

bool StoryBench::Start(const PackedSample::Episode& episode)
{
    // A scene of its own each time, so that a new start leaves nothing of the last one behind.
    if (!engine::SceneManager::IsRegistered("Bench"))
        engine::SceneManager::Register("Bench", [](engine::Scene&) {});
    // An ended episode's end page would otherwise stay over the new one.
    if (engine::GameObject* kept = exitCanvas_.Get())
        engine::GameObject::Destroy(*kept);
    scene_ = {};
    engine::SceneManager::LoadSceneNow("Bench");
    scene_ = BuildGameplayScene();
    engine::GameObject* exitCanvas = &scene_.exit->Owner();
    // The exit loader may sit deep inside its canvas; the topmost ancestor is remembered so that
    // the next Start removes the whole end page, which a scene change alone leaves in place.
    while (exitCanvas->Parent())
        exitCanvas = exitCanvas->Parent();
    exitCanvas_ = exitCanvas;
    scene_.SetTypes(StoryTypes());
    error_.clear();
    // Load runs across frames and holds bare pointers to the story, the episode and error_, so the
    // sample and this bench must outlive it; the vector of chunks is passed as a copy.
    scene_.manager->StartRoutine(
        Load(scene_.manager, episode.story, episode.episode, episode.chunks, &error_));
    // The loop ends on playing, on an error or after 100,000 frames; in the last case Start
    // returns false with no message.
    for (int frame = 0; frame < 100000 && error_.empty() && !scene_.manager->IsPlaying(); ++frame)
        engine_.Frame();
    if (!error_.empty())
        std::fprintf(stderr, "the episode did not load: %s\n", error_.c_str());
    return error_.empty() && scene_.manager->IsPlaying();
}

bool StoryBench::Finished() const
{
    // Before the first Start there is no exit loader, and the answer is false.
    return scene_.exit && scene_.exit->IsExiting();
}

bool StoryBench::Waiting() const
{
    // Dialogs are asked first and the writer last, the same order in which Answer picks its
    // response. The two lists must change together: a dialog known only here would be answered
    // with a tap on the screen.
    if (scene_.menu->IsShowing() || scene_.playerInput->IsShowing() || scene_.genderChoice->IsShowing() ||
        scene_.outfitSwitcher->IsShowing() || scene_.characterSwitcher->IsShowing() ||
        scene_.behaviours->IsShown())
        return true;
    for (auto* clickable : engine::SceneManager::FindObjectsOfType<ClickableSpriteDialog>(false))
        if (Visible(clickable))
            return true;
    return scene_.say->GetWriter().IsWaitingForInput();
}

bool StoryBench::RunUntilWaiting(int frames, const std::function<void()>& frame)
{
    // Both tests come before the frame, so a story that already waits returns true with no frame
    // run. False means either that the episode ended or that the budget ran out; Finished tells
    // which.
    for (int i = 0; i < frames; ++i)
    {
        if (Finished())
            return false;
        if (Waiting())
            return true;
        // This can run more often than the budget says: a budget of 100 with 30 frames of pending
        // loads makes 130 calls.
        frame();
        // Frames in which the clock holds still for a load do not count.
        if (engine::PendingWork::Count() > 0)
            --i;
    }
    return false;
}

void StoryBench::Press(glm::vec2 canvasPixel, const std::function<void()>& frame)
{
    // The canvas counts y from the bottom and the window from the top: in a window 960 high,
    // canvas y 672 becomes 288.
    const glm::vec2 window{canvasPixel.x, float(display_.GetWindow().Size().y) - canvasPixel.y};
    engine::Input::FeedPointer(engine::PointerAction::Down, window);
    frame();
    engine::Input::FeedPointer(engine::PointerAction::Up, window);
    frame();
}

void StoryBench::Answer(const std::function<void()>& frame)
{
    // A dialog finishes opening before the finger lands.
    for (int i = 0; i < 10; ++i)
        frame();
    // The answers are fixed (the first option, one name, one gender), so repeated runs of an
    // episode make the same choices.
    if (scene_.menu->IsShowing())
        scene_.menu->ChooseOption(0);
    else if (scene_.playerInput->IsShowing())
    {
        scene_.playerInput->inputField->SetText("Asha");
        scene_.playerInput->OnConfirmButtonClicked();
    }
    else if (scene_.genderChoice->IsShowing())
        scene_.genderChoice->OnButtonClicked("female");
    else if (scene_.outfitSwitcher->IsShowing())
        scene_.outfitSwitcher->OnSelectButtonClicked();
    else if (scene_.characterSwitcher->IsShowing())
        scene_.characterSwitcher->OnSelectButtonClicked();
    else if (scene_.behaviours->IsShown())
        scene_.behaviours->OnClick();
    else
    {
        for (auto* clickable : engine::SceneManager::FindObjectsOfType<ClickableSpriteDialog>(false))
            if (Visible(clickable))
                return Press(Middle(clickable->SpriteImage().Owner()), frame);
        const glm::ivec2 size = display_.GetWindow().Size();
        // No dialog is open, so the tap lands at mid-width, 0.7 of the height up from the bottom,
        // for the waiting line. Press runs its own two frames, which is why these branches return
        // before the last frame below.
        return Press({static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) * 0.7f}, frame);
    }
    frame();
}

bool StoryBench::ShowsLineWithPictures() const
{
    // Looks for a moment with a full screen: a background sprite, a line waiting for the reader,
    // and on either side a visible character, full or small, with at least four items. Null
    // entries in CurrentItems are not counted.
    const engine::UiImage* background = scene_.sprites->BackgroundImage();
    if (!background || !background->GetSprite() || !scene_.say->GetWriter().IsWaitingForInput())
        return false;
    for (const SayDialog::ComponentSet* side : {&scene_.say->leftComponents, &scene_.say->rightComponents})
        for (const CharacterDisplay* display :
             {side->fullCharacterDisplay.Get(), side->smallCharacterDisplay.Get()})
            if (Visible(display) &&
                std::count_if(display->CurrentItems().begin(), display->CurrentItems().end(),
                              [](const OutfitItem* item) { return item != nullptr; }) >= 4)
                return true;
    return false;
}

double ResidentMiB()
{
    // Linux's own account of this process. A line such as "VmRSS: 204800 kB" loses its
    // six-character label, stod stops at the unit, and 204800 / 1024 gives 200 MiB. Without such a
    // line the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double ProcessorSeconds()
{
    // User and system time of all the process's threads since it began, so a stretch is measured
    // by the difference of two calls. Two seconds and 500,000 microseconds make 2.5.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace bench
