/*
 * Plays packed sample episodes from start to end through the real gameplay scene, standing in for
 * the reader. SetUp builds the display, the registries, the language world and the fake services.
 * Start then reads the episode's chunks and launches a loader coroutine that reports back through
 * lastError and loadedAll. From there Answer alternates between waiting for the story to need the
 * reader and giving one answer, and the texts seen on the way gather in shown for the translation
 * check. Result must be taken before EndScene, which clears the scene that Result reads.
 */
#include "sample_playthrough.h"

#include "account/wallet/gem_readout.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/text/csv_support.h"
#include "playback/controller/return_point.h"
#include "playback/menu/menu_dialog_item.h"
#include "playback/peers/tap_hint.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace sample_tests
{
namespace
{

// Builds the assets object from the chunk's JSON files and the path of its bundle, then opens the
// bundle itself and attaches it.
std::shared_ptr<quillmere::EpisodeAssets> ReadChunk(const Chunk& chunk, const std::string& localisation)
{
    std::optional<quillmere::ChunkInfo> info;
    // chunk.json is optional: without it info stays empty and the assets are built without chunk
    // information.
    if (std::filesystem::exists(chunk.folder / "chunk.json"))
        info = engine::Json::Read<quillmere::ChunkInfo>(ReadFile(chunk.folder / "chunk.json"), "chunk.json");
    auto assets = std::make_shared<quillmere::EpisodeAssets>(
        ReadFile(chunk.folder / "flowchart.json"), ReadFile(chunk.folder / "command-mapping.json"),
        ReadFile(chunk.folder / "entities.json"), (chunk.folder / "assets.bytes").string(), info,
        localisation);
    auto bundle = engine::AssetBundle::LoadFromFile(chunk.folder / "assets.bytes");
    // A failed load marks the test as failed but does not stop it, so the assets still come back,
    // with no bundle attached.
    EXPECT_TRUE(bundle) << chunk.folder;
    if (bundle)
        assets->AssetBundle = std::make_shared<quillmere::ManagedAssetBundle>(*bundle);
    return assets;
}

// As the content loader hands an episode over: the intro, played unless the record is in a main chunk, then
// each main chunk, the one the record is in played.
engine::Routine Load(quillmere::GameplayManager* manager, const quillmere::Story* story,
                     const quillmere::Episode* episode, std::shared_ptr<quillmere::StoryProgress> progress,
                     std::vector<std::shared_ptr<quillmere::EpisodeAssets>> chunks, std::string* error,
                     bool* loaded)
{
    // The record is reduced to plain values before the first co_await, so progress that changes
    // while chunks load cannot alter which chunk starts.
    const quillmere::EpisodeProgress* record = progress->Find(episode->Id);
    const bool inMain = record && !record->IsFinished && record->ChunkId == "main";
    const int number = record ? record->CurrentFlowchartNumber : -1;
    // The intro counts as one chunk, so this is true from two main chunks upwards.
    const bool newFlow = chunks.size() > 2;
    auto failed = [error](const std::string& text) { *error = text; };
    co_await manager->InitialiseIntroContent(story, episode, progress, chunks[0], {}, !inMain, {}, failed);
    // An error from any chunk ends the loop, but loaded is set afterwards all the same. A caller
    // has to look at the error as well as the flag.
    for (std::size_t i = 1; i < chunks.size() && error->empty(); ++i)
    {
        // The manager gets the saved flowchart number once, just before the first main chunk goes
        // in.
        if (i == 1 && newFlow)
        {
            manager->CurrentFlowchartNumber = number;
            manager->isNewFlow = true;
        }
        // With four chunks and a record in main at number 3, chunks 1 and 2 are loaded without
        // starting and chunk 3 starts. With a single main chunk the number is ignored and chunk 1
        // starts whenever the record is in main.
        const bool start = inMain && (i == 1 ? (!newFlow || number == 1) : number == int(i));
        co_await manager->InitialiseMainContent(chunks[i], {}, start, progress, {}, failed);
    }
    *loaded = true;
}

// Returns the first object the search finds, or null when there is none, so callers test the
// result before using it.
template <class T>
T* Live()
{
    for (T* found : engine::SceneManager::FindObjectsOfType<T>(false))
        return found;
    return nullptr;
}

// Whether an item choice waits on the inventory: with the panel open, or with only its button shown.
bool ItemChoiceWaits(const quillmere::InventoryDialog& dialog)
{
    auto* hint = engine::Port<quillmere::TapHint>::Get();
    return hint && hint->IsInMenu() && (dialog.IsPanelShown() || dialog.IsShowButtonShown());
}

// The item slots of the open inventory panel, in order.
std::vector<quillmere::InventoryDialogButton*> ChoosableItems(const quillmere::InventoryDialog& dialog)
{
    std::vector<quillmere::InventoryDialogButton*> slots;
    if (!dialog.IsPanelShown())
        return slots;
    // Empty slots and slots hidden by a parent are left out. AnswerOnce indexes into this list, so
    // its order decides which item is tried next.
    for (quillmere::InventoryDialogButton* button : dialog.buttons)
        if (button && button->Item() && button->Owner().ActiveInHierarchy())
            slots.push_back(button);
    return slots;
}

// A dialog that is still fading in or out does not count as open. The limit is 0.99 and not 1 so
// that a small rounding error in the fade does not matter.
bool Opaque(const engine::Component& dialog)
{
    auto* group = dialog.Owner().GetComponent<engine::CanvasGroup>();
    return dialog.Owner().ActiveInHierarchy() && group && group->Alpha() > 0.99f;
}

// Every occurrence of `what` in the text replaced by `with`.
std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops. The searched text
    // must not be empty.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

std::string NameOf(const SampleEpisode& episode)
{
    return episode.story->Id + "/" + episode.episode->Id;
}

// An episode that lists two languages yields two names, and one that lists none yields no name.
std::vector<std::string> EpisodeLanguageNames(const std::vector<SampleEpisode>& episodes)
{
    std::vector<std::string> names;
    for (const SampleEpisode& episode : episodes)
        for (const std::string& language : episode.episode->Languages)
            names.push_back(NameOf(episode) + "@" + language);
    return names;
}

EpisodeLanguage ParseEpisodeLanguage(const std::string& name)
{
    // Splitting at the last '@' keeps an earlier '@' in the episode part: "s/e@en" gives "s/e" and
    // "en". This undoes the joining in EpisodeLanguageNames.
    const std::size_t at = name.rfind('@');
    return {name.substr(0, at), name.substr(at + 1)};
}

void SamplePlaythroughTest::UseLanguage(const std::string& tag)
{
    bool done = false;
    // Subscribing comes before the routine starts, so a change announced in the routine's first
    // step is not missed.
    auto changed =
        world->manager->LanguageChanged.Subscribe([&](quillmere::LanguageManager&) { done = true; });
    world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage(tag), false));
    ASSERT_TRUE(RunUntil([&] { return done; }, 600)) << tag;
}

std::set<std::string> SamplePlaythroughTest::TableTexts(const SampleEpisode& episode,
                                                        const std::string& language) const
{
    const auto rows = verdel::CSVSupport::Parse(episode.localisation);
    std::set<std::string> texts;
    if (rows.empty())
        return texts;
    // The standard texts are the episode's default language, English; a language the table lacks reads them.
    std::size_t column = 2;
    // Row 0 is the header. Language columns are looked for from index 3, and column 2 stays
    // selected when no header cell matches.
    for (std::size_t c = 3; c < rows[0].size(); ++c)
        if (rows[0][c] == language)
            column = c;
    // Rows too short to have the chosen column are skipped: with column 4, a row needs at least
    // five cells. "Asha" has to stay the same name that AnswerOnce types, or lines that address
    // the player would count as untranslated.
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r].size() > column)
            texts.insert(
                Replaced(verdel::CSVSupport::UnescapeLineBreaks(rows[r][column]), "{$player_name}", "Asha"));
    return texts;
}

std::vector<std::string> SamplePlaythroughTest::Untranslated(const SampleEpisode& episode,
                                                             const std::string& language) const
{
    // Matching is on the whole text, so a partly translated line is a stray too. A text shown
    // twice is listed twice, in the order shown.
    const std::set<std::string> texts = TableTexts(episode, language);
    std::vector<std::string> strays;
    for (const std::string& text : shown)
        if (!texts.contains(text))
            strays.push_back(text);
    return strays;
}

bool SamplePlaythroughTest::WaitForAllChunks()
{
    // An error ends the wait early. It is checked again at the end because the loader sets
    // loadedAll even after a failed chunk.
    return RunUntil([&] { return loadedAll || !lastError.empty(); }, 1200) && lastError.empty();
}

// Has to run before the answer is given, since answering can close the menu or move on to the next
// line.
void SamplePlaythroughTest::RecordShown()
{
    if (scene.menu->IsShowing())
    {
        for (auto* item : scene.menu->Owner().GetComponentsInChildren<quillmere::MenuDialogItem>(false))
            shown.push_back(item->Text());
        return;
    }
    // The menu was handled above, so this covers the other dialogs, which add nothing to the list.
    if (WaitingOnDialog())
        return;
    quillmere::SayDialog::ComponentSet& layout = scene.say->GetComponentSet(scene.say->CurrentSide());
    if (auto* line = layout.dialogueText.Get())
        shown.push_back(line->Text());
    auto* name = layout.characterNameText.Get();
    auto* plate = layout.nameCanvasGroup.Get();
    // A name label can keep its text while its plate is invisible, so the plate's alpha decides
    // whether the name counts as shown.
    if (name && plate && plate->Alpha() > 0.0f)
        shown.push_back(name->Text());
}

void SamplePlaythroughTest::SetUp()
{
    CoreTest::SetUp();
    ConnectBackend();
    display = engine::Display::Open(Engine(), {.size = windowSize});
    ASSERT_NE(display, nullptr) << "no offscreen window: is SDL_VIDEODRIVER=offscreen set?";
    engine::UiSystem::Connect(*display);
    verdel::VerdelManager::ForgetQuitting();
    engine::Resources::SetRoot(QM_ASSETS);
    // A function-local static runs the registration once per process, however many tests call
    // SetUp, because the default registry outlives each fixture.
    static const bool registered = []
    {
        quillmere::RegisterCoreTypes(engine::Registry::Default());
        return true;
    }();
    (void)registered;
    text_testing::RegisterTypesOnce();
    quillmere::RegisterTextEngine();
    engine::RegisterPictureAssets();
    engine::RegisterMediaAssets();
    // As at the app's start: the story's classes and the runtime's prefabs before any scene is built.
    AppTypes();
    world = std::make_unique<text_testing::LanguageWorld>();
    world->Init(ReadFile(std::filesystem::path(QM_SAMPLE_SOURCE) / "languages" / "ui-strings.json"));
    bool done = false;
    auto changed =
        world->manager->LanguageChanged.Subscribe([&](quillmere::LanguageManager&) { done = true; });
    world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage("en"), false));
    ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    // The ports are given the addresses of fixture members, so TearDown must disconnect the same
    // objects before the fixture goes.
    engine::Port<quillmere::ProgressStore>::Connect(&store);
    engine::Port<quillmere::ContentLoading>::Connect(&loading);
    engine::Port<quillmere::Wallet>::Connect(&wallet);
    engine::Port<quillmere::Adverts>::Connect(&adverts);
}

void SamplePlaythroughTest::TearDown()
{
    // The scene goes first, while the services, the language world and the display it uses still
    // exist. The display goes after the world and the label factory.
    EndScene();
    engine::Port<quillmere::ProgressStore>::Disconnect(&store);
    engine::Port<quillmere::ContentLoading>::Disconnect(&loading);
    engine::Port<quillmere::Wallet>::Disconnect(&wallet);
    engine::Port<quillmere::Adverts>::Disconnect(&adverts);
    world.reset();
    engine::TextLabel::SetFactory(nullptr);
    display.reset();
    CoreTest::TearDown();
}

engine::Registry& SamplePlaythroughTest::AppTypes()
{
    // Kept apart from the default registry and shared by the tests of one process. It is filled on
    // the first call.
    static engine::Registry types;
    static bool registered = []
    {
        quillmere::RegisterFlowchartTypes(types);
        quillmere::RegisterPlaybackTypes(types);
        return true;
    }();
    (void)registered;
    return types;
}

const std::vector<SampleEpisode>& SamplePlaythroughTest::Episodes()
{
    // The list is built once per fixture. Its entries point into index_, so index_ must not be
    // replaced while they are in use.
    if (!episodes_.empty())
        return episodes_;
    index_ =
        engine::Json::Read<quillmere::Index>(ReadFile(PackedSample() / "data" / "index.json"), "index.json");
    EXPECT_TRUE(index_);
    if (!index_)
        return episodes_;
    const std::vector<Chunk> chunks = UnpackedChunks();
    for (const quillmere::Story& story : index_->Stories)
        for (const quillmere::Episode& episode : story.Episodes)
        {
            SampleEpisode sample{&story, &episode, {}};
            // Chunks keep the order in which they were unpacked. Load depends on this, as it takes
            // the first one for the intro.
            for (const Chunk& chunk : chunks)
                if (chunk.story == story.Id && chunk.episode == episode.Id)
                    sample.chunks.push_back(chunk);
            sample.localisation =
                ReadFile(PackedSample() / "content" / story.Id / episode.Id / "localisation.csv");
            // The episode lives in index_, which is not itself const, so writing through the cast
            // is well defined. The sample's pointer sees the new ad mode.
            const_cast<quillmere::Episode&>(episode).Ads = quillmere::AdMode::None;
            episodes_.push_back(std::move(sample));
        }
    return episodes_;
}

void SamplePlaythroughTest::Start(const SampleEpisode& episode,
                                  std::shared_ptr<quillmere::StoryProgress> progress)
{
    // The roots are noted before the gameplay scene is built, so that EndScene can tell what the
    // playthrough added from what was there already.
    before_.clear();
    for (engine::Scene* each :
         {engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
        for (engine::GameObject* root : each->Roots())
            before_.insert(root);
    scene = quillmere::BuildGameplayScene();
    scene.SetTypes(AppTypes());
    // As the app's gameplay scene has it: the balance shown while a priced choice is open.
    quillmere::GemReadout::Create(*scene.canvas);
    std::vector<std::shared_ptr<quillmere::EpisodeAssets>> chunks;
    chunks.reserve(episode.chunks.size());
    for (const Chunk& chunk : episode.chunks)
        chunks.push_back(ReadChunk(chunk, episode.localisation));
    // Cleared before the routine starts, because the routine writes to both. They are members, so
    // they remain valid after Start returns. The shown texts, itemTries and the wallet's total are
    // not reset here, and a second Start adds to them.
    lastError.clear();
    loadedAll = false;
    scene.manager->StartRoutine(Load(scene.manager, episode.story, episode.episode, std::move(progress),
                                     std::move(chunks), &lastError, &loadedAll));
    // Waits for play to begin, not for the remaining chunks; WaitForAllChunks does that. If
    // neither play nor an error comes in time, the captured log is printed.
    if (!RunUntil([&] { return scene.manager->IsPlaying() || !lastError.empty(); }, 1200))
        for (const auto& line : testing_support::LoggedLines())
            std::cerr << line << "\n";
    EXPECT_EQ(lastError, "");
}

bool SamplePlaythroughTest::Waiting()
{
    // Leaving the episode takes precedence: once the exit has begun nothing counts as waiting,
    // even if a dialog is still up.
    return !scene.exit->IsExiting() && (WaitingOnDialog() || scene.say->GetWriter().IsWaitingForInput());
}

bool SamplePlaythroughTest::WaitingOnDialog()
{
    return WaitKind() != "line";
}

// The first match in this order wins. "line" is the fallback and is returned even while a line is
// still being written, which is why Waiting also asks the writer.
std::string SamplePlaythroughTest::WaitKind()
{
    if (scene.menu->IsShowing())
        return "menu";
    if (scene.playerInput->IsShowing())
        return "input";
    if (scene.genderChoice->IsShowing())
        return "gender";
    if (scene.outfitSwitcher->IsShowing())
        return "outfit";
    if (scene.characterSwitcher->IsShowing())
        return "character";
    if (ItemChoiceWaits(*scene.inventoryDialog))
        return scene.inventoryDialog->IsPanelShown() ? "items" : "inventory";
    if (scene.behaviours->IsShown())
        return "behaviour";
    // The casts give the three dialog types one element type for the list, and a null pointer
    // stays null.
    for (auto* clickable : {static_cast<engine::Component*>(Live<quillmere::ClickableSpriteDialog>()),
                            static_cast<engine::Component*>(Live<quillmere::ClickableMultiSpriteDialog>()),
                            static_cast<engine::Component*>(Live<quillmere::DraggableSpriteDialog>())})
        if (clickable && Opaque(*clickable))
            return "picture";
    return "line";
}

std::string SamplePlaythroughTest::WaitPlace()
{
    const std::optional<quillmere::EpisodeProgress> record = scene.manager->CaptureRecord();
    // Without a record only the kind is returned. With one the result looks like "main:12:3:menu":
    // chunk, block, command and kind.
    if (!record)
        return WaitKind();
    return record->ChunkId.value_or("") + ":" + std::to_string(record->LastBlockId) + ":" +
           std::to_string(record->LastCommandId) + ":" + WaitKind();
}

int SamplePlaythroughTest::Answer(int limit, bool* stuck)
{
    int given = 0;
    if (stuck)
        *stuck = false;
    // The limit is tested before waiting, so a limit of 0 returns at once without running a frame,
    // and a negative limit goes on until the wait fails.
    while (limit < 0 || given < limit)
    {
        if (!WaitForReader())
        {
            // WaitForReader returns false both when the episode is left and when it gives up; the
            // exit tells them apart. True here means that the story stalled.
            if (stuck)
                *stuck = !scene.exit->IsExiting();
            return given;
        }
        AnswerOnce();
        ++given;
    }
    return given;
}

bool SamplePlaythroughTest::WaitForReader()
{
    // Frames in which the clock holds still for background work do not count against the bound.
    for (int frames = 0, guard = 0; frames < 1200 && guard < 100000; ++guard)
    {
        if (scene.exit->IsExiting())
            return false;
        if (Waiting())
        {
            // Let a dialog finish opening before the finger lands.
            RunFrames(10);
            return true;
        }
        // Work still pending leaves the frame count as it is, so slow loading does not use up the
        // 1200.
        if (engine::PendingWork::Count() == 0)
            ++frames;
        // A reader who has read enough of a line taps to see the rest of it at once.
        if (const auto& writer = scene.say->GetWriter(); writer.IsWriting() && !writer.IsWaitingForInput())
            Tap({static_cast<float>(windowSize.x) / 2.0f, static_cast<float>(windowSize.y) * 0.3f});
        else
            RunFrames(1);
    }
    return false;
}

// The branches test the same dialogs as WaitKind, so a new kind of dialog needs a case in both. An
// answer is one action, not always a finished choice: opening the inventory counts as one and
// picking an item as another.
void SamplePlaythroughTest::AnswerOnce()
{
    RecordShown();
    if (scene.menu->IsShowing())
        scene.menu->ChooseOption(0);
    else if (scene.playerInput->IsShowing())
    {
        scene.playerInput->inputField->SetText("Asha");
        scene.playerInput->OnConfirmButtonClicked();
    }
    else if (scene.genderChoice->IsShowing())
    {
        if (takeShots)
            Shot("sample-gender-choice");
        scene.genderChoice->OnButtonClicked("female");
    }
    else if (scene.outfitSwitcher->IsShowing())
        scene.outfitSwitcher->OnSelectButtonClicked();
    else if (scene.characterSwitcher->IsShowing())
        scene.characterSwitcher->OnSelectButtonClicked();
    else if (auto* clickable = Live<quillmere::ClickableSpriteDialog>(); clickable && Opaque(*clickable))
        TapOn(clickable->SpriteImage().Owner());
    else if (auto* multi = Live<quillmere::ClickableMultiSpriteDialog>();
             multi && Opaque(*multi) && !multi->ActiveImages().empty())
        TapOn(multi->ActiveImages().front()->Owner());
    else if (auto* draggable = Live<quillmere::DraggableSpriteDialog>(); draggable && Opaque(*draggable))
    {
        // The drag is worked out in UI space, where y grows upwards, and each point is flipped to
        // window pixels as it is fed.
        const auto& rect =
            static_cast<engine::RectTransform&>(draggable->SpriteImage().Owner().GetTransform());
        const glm::vec2 from = rect.WorldRect().Centre();
        const glm::vec2 to = draggable->TargetPosition();
        engine::Input::FeedPointer(engine::PointerAction::Down, {from.x, float(windowSize.y) - from.y});
        RunFrames(1);
        // Twenty moves, each with a frame of its own, make the picture follow the finger instead
        // of jumping. From (100, 200) to (300, 600), step 5 is at (150, 300) and is fed as (150,
        // 660) in a window 960 high.
        for (int i = 1; i <= 20; ++i)
        {
            const glm::vec2 at = from + (to - from) * (float(i) / 20.0f);
            engine::Input::FeedPointer(engine::PointerAction::Move, {at.x, float(windowSize.y) - at.y});
            RunFrames(1);
        }
        engine::Input::FeedPointer(engine::PointerAction::Up, {to.x, float(windowSize.y) - to.y});
        RunFrames(1);
    }
    else if (ItemChoiceWaits(*scene.inventoryDialog))
    {
        // The reader opens the inventory and tries the items in turn until the story takes one.
        const auto slots = ChoosableItems(*scene.inventoryDialog);
        // No slots usually means that the panel is closed, so the answer opens it and the next
        // answer picks an item.
        if (slots.empty())
            TapOn(scene.inventoryDialog->showButtonCanvasGroup->Owner());
        else
        {
            // The counter runs on across answers and wraps: with three slots the taps go to 0, 1,
            // 2 and then 0 again.
            TapOn(slots[std::size_t(itemTries++) % slots.size()]->Owner());
        }
    }
    else if (scene.behaviours->IsShown())
        scene.behaviours->OnClick();
    else
        Tap({static_cast<float>(windowSize.x) / 2.0f, static_cast<float>(windowSize.y) * 0.3f});
    RunFrames(2);
}

Outcome SamplePlaythroughTest::Result(int waits)
{
    Outcome outcome;
    outcome.waits = waits;
    outcome.gems = wallet.spent;
    // After EndScene the scene's pointers are null, so finished would be false and the variables
    // empty.
    outcome.finished = scene.exit && scene.exit->IsExiting();
    if (auto* flowchart = scene.manager ? scene.manager->CurrentFlowchart() : nullptr)
    {
        // The record is filled with nothing but variables, so the dumped text does not depend on
        // where the story stands.
        quillmere::EpisodeProgress record;
        record.Variables = quillmere::EpisodeRecordBuilder::VariablesToDict(*flowchart);
        outcome.variables = quillmere::ProgressJson::WriteEpisode(record).View().Find("Variables").Dump();
    }
    return outcome;
}

void SamplePlaythroughTest::RestoreStore(const std::string& text)
{
    // The store is assigned over, not replaced, so the pointer held by the port stays valid. The
    // text must be a document that Reload can read.
    store = playback_tests::FakeProgressStore();
    store.text = text;
    store.document = *store.Reload();
}

void SamplePlaythroughTest::EndScene()
{
    // A second call finds no manager and does nothing, so a test may end the scene itself before
    // TearDown does.
    if (!scene.manager)
        return;
    // Leaving kept the way out (its canvas with the end page) across scenes: it goes with the rest.
    for (engine::Scene* each :
         {engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
        for (engine::GameObject* root : each->Roots())
            if (!before_.contains(root))
                engine::GameObject::Destroy(*root);
    quillmere::ReturnPoint::Clear();
    RunFrames(2);
    // The bundles are unloaded after the objects are destroyed and two frames have run, because
    // the scene's pictures come from them.
    quillmere::AssetBundleManager::UnloadAllAssetBundles();
    // Drops the pointers to the destroyed objects and resets the manager that the check at the top
    // relies on.
    scene = {};
}

void SamplePlaythroughTest::Shot(const std::string& name)
{
    const char* source = std::getenv("QM_SOURCE_DIR");
    // Falls back to the current directory when the variable is not set.
    const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "build" / "shots";
    std::filesystem::create_directories(folder);
    display->SaveScreenshot((folder / (name + ".png")).string());
}

// Takes window pixels with y counted from the top. Press and release get a frame each, so that the
// interface sees them as two events.
void SamplePlaythroughTest::Tap(glm::vec2 pixel)
{
    engine::Input::FeedPointer(engine::PointerAction::Down, pixel);
    RunFrames(1);
    engine::Input::FeedPointer(engine::PointerAction::Up, pixel);
    RunFrames(1);
}

void SamplePlaythroughTest::TapOn(const engine::GameObject& target)
{
    // The target must be a UI object, since the cast to RectTransform is not checked at run time.
    const glm::vec2 centre = static_cast<engine::RectTransform&>(target.GetTransform()).WorldRect().Centre();
    // UI y grows upwards and pixel y downwards: a centre at (100, 200) in a window 960 high is
    // tapped at (100, 760).
    Tap({centre.x, float(windowSize.y) - centre.y});
}

} // namespace sample_tests
