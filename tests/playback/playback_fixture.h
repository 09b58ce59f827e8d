/*
 * Sets up a playthrough without the real screens or storage: a story of two episodes, fakes behind
 * the engine's ports and commands that stand for a reader's choices. A test writes a flowchart as
 * JSON, starts it with `Play`, answers its prompts with `AnswerAll` and then reads the counters of
 * the fakes. The fakes are members of the fixture, connected in `SetUp` and disconnected in
 * `TearDown`. A restart is played by `EndRun` followed by `Play` with the document that the store
 * reloads.
 */
#pragma once

#include "core/catalogue/story.h"
#include "core/core_fixture.h"
#include "engine/base/main_thread.h"
#include "engine/base/port.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/return_point.h"
#include "playback/peers/gameplay_exit.h"
#include "playback/peers/sprite_stage.h"
#include "playback/peers/story_say_dialog.h"
#include "playback/ports/content_loading.h"
#include "playback/ports/progress_store.h"
#include "playback/progress/progress_json.h"
#include "playback/register_playback_types.h"
#include "support/log_watch.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace playback_tests
{

// Waits for the reader as a line or a choice does: registers the return point while it waits; an answer
// charges its cost, appends its id to the story variable "path", clears the return point and goes on.
class Ask : public verdel::Command
{
public:
    // Does not call `Continue`, so the block stays at this command until `Answer` is called or it
    // is stopped.
    void OnEnter() override
    {
        quillmere::ReturnPoint::Register(*this);
        Waiting().push_back(this);
    }
    // The command leaves the waiting list first, so a prompt reached through `Continue` is not
    // mixed up with this one. The return point is cleared before `Continue` as well: the next
    // command may register its own, and clearing afterwards would wipe it out.
    void Answer()
    {
        std::erase_if(Waiting(), [this](const engine::Handle<Ask>& a) { return a.Get() == this; });
        GemsSpent() += cost;
        auto* manager = quillmere::GameplayManager::Instance();
        // Each id is put after a comma, the first too: answering commands 3 and 7 gives ",3,7".
        manager->SetVariable<std::string>("path", manager->GetVariable<std::string>("path", "") + "," +
                                                      std::to_string(ItemId()));
        quillmere::ReturnPoint::Clear();
        Continue();
    }
    // A stopped prompt is dropped without a charge and without an entry in "path".
    void OnStopExecuting() override
    {
        std::erase_if(Waiting(), [this](const engine::Handle<Ask>& a) { return a.Get() == this; });
    }

    std::int32_t cost = 0;

    // Shared by the whole process, so the fixture empties it before each test. It holds handles
    // rather than pointers because the commands belong to flowcharts that can be destroyed while a
    // prompt waits.
    static std::vector<engine::Handle<Ask>>& Waiting()
    {
        static std::vector<engine::Handle<Ask>> waiting;
        return waiting;
    }
    static int& GemsSpent()
    {
        static int gems = 0;
        return gems;
    }
    // Makes `cost` readable from the flowchart's JSON under that name.
    static void Describe(engine::Type<Ask>& type) { type.Base<verdel::Command>().Member("cost", &Ask::cost); }
};

// Leaves the story's position at itself, as a line shown under a menu does, and goes on at once.
class Remember : public verdel::Command
{
public:
    void OnEnter() override
    {
        quillmere::ReturnPoint::Register(*this);
        Continue();
    }
    static void Describe(engine::Type<Remember>& type) { type.Base<verdel::Command>(); }
};

inline engine::Registry& PlaybackTypes()
{
    static engine::Registry types;
    // The initialiser of a static runs once, so the types are registered on the first call and
    // later calls return the same registry.
    static bool registered = []
    {
        quillmere::RegisterFlowchartTypes(types);
        quillmere::RegisterPlaybackTypes(types);
        types.Register<Ask>("Tests.Ask");
        types.Register<Remember>("Tests.Remember");
        return true;
    }();
    (void)registered;
    return types;
}

// Keeps the story's document as the store would: each save is written to JSON text and read back.
class FakeProgressStore : public quillmere::ProgressStore
{
public:
    // `saves` counts the calls and `writes` those in which the source delivered a record. Without
    // a record the document and the text stay as they were, and the answer is still true.
    bool SaveProgress(const quillmere::Story&, const quillmere::Episode& episode,
                      quillmere::EpisodeRecordSource record) override
    {
        ++saves;
        if (auto built = record())
        {
            document.EpisodeProgress.Set(episode.Id, std::move(*built));
            document.CurrentEpisodeId = episode.Id;
            text = quillmere::ProgressJson::Write(document);
            ++writes;
        }
        return true;
    }
    // Waits before it asks for the record, so it stores the state at the end of the wait and not
    // at the call. With `retry` the source is asked a second time one second later. The story and
    // the episode are held by reference across the waits, so they must outlive the routine.
    engine::Routine SaveProgressAsync(const quillmere::Story& story, const quillmere::Episode& episode,
                                      quillmere::EpisodeRecordSource record) override
    {
        co_await engine::WaitSeconds{saveSeconds};
        SaveProgress(story, episode, record);
        if (retry)
        {
            co_await engine::WaitSeconds{1};
            SaveProgress(story, episode, record);
        }
    }
    // Stores the finished record but leaves `CurrentEpisodeId` alone, unlike a save.
    void EndEpisode(const quillmere::Story&, const quillmere::Episode& episode,
                    quillmere::EpisodeProgress finished) override
    {
        document.EpisodeProgress.Set(episode.Id, std::move(finished));
        text = quillmere::ProgressJson::Write(document);
        ++ends;
    }
    // The document as a later run reads it.
    std::shared_ptr<quillmere::StoryProgress> Reload() const
    {
        // Parses the text anew, so the caller gets an object of its own and changes to it do not
        // reach `document`. Text that cannot be read gives blank progress.
        auto read = quillmere::ProgressJson::Read(text, "progress.json");
        return std::make_shared<quillmere::StoryProgress>(read ? *read : quillmere::StoryProgress{});
    }

    quillmere::StoryProgress document;
    // An empty JSON object, so `Reload` has something to parse before the first save.
    std::string text = "{}";
    // How long an asynchronous save is held back; a test raises it to let the story move on
    // meanwhile.
    double saveSeconds = 0;
    bool retry = false;
    int saves = 0;
    int writes = 0;
    int ends = 0;
};

class FakeStage : public quillmere::SpriteStage
{
public:
    engine::OrderedMap<quillmere::SerializableSpriteShownAction> ShownSprites() const override
    {
        return shown;
    }
    // Notes the tag and the position under the layer's name; the sprite itself is not kept.
    void ShowAtOnce(quillmere::SpriteLayer layer, std::shared_ptr<engine::Sprite>, const std::string& tag,
                    glm::vec2 position) override
    {
        shown.Set(quillmere::SpriteLayerName(layer), {position, tag});
    }
    void Hide() override { shown.Clear(); }
    engine::OrderedMap<quillmere::SerializableSpriteShownAction> shown;
};

class FakeSay : public quillmere::StorySayDialog
{
public:
    quillmere::SayDialogStatus Status() const override { return status; }
    void SetStatus(const quillmere::SayDialogStatus& s) override { status = s; }
    // Forgets the command and keeps the rest of the status.
    void ForgetStatusCommand() override { status.CommandId = quillmere::SayDialogStatus::NoCommand; }
    quillmere::SayDialogStatus status;
};

class FakeLoading : public quillmere::ContentLoading
{
public:
    bool IsLoading() const override { return loading; }
    void CancelLoading() override { ++cancels; }
    void BeginLoad(const quillmere::Story&, const quillmere::Episode& episode) override
    {
        begun.push_back(episode.Id);
    }
    // Shows nothing and finishes without waiting; the chunk's name is the trace it leaves.
    engine::Routine ShowChunkLoadingScreen(std::string chunk,
                                           std::shared_ptr<quillmere::EpisodeDownloadTask>) override
    {
        screens.push_back(chunk);
        co_return;
    }
    bool loading = false;
    int cancels = 0;
    std::vector<std::string> screens;
    std::vector<std::string> begun;
};

class FakeExit : public quillmere::GameplayExit
{
public:
    void ExitGameplay() override { ++exits; }
    void FinishGameplay() override { ++finishes; }
    // Stays false even after an exit was asked for, so the counters are what tells a test about
    // it.
    bool IsExiting() const override { return false; }
    int exits = 0;
    int finishes = 0;
};

// The engine, the core services, the fakes of the ports and a story of one episode whose chunks the tests
// write as flowchart JSON.
class PlaybackTest : public core_tests::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ConnectBackend();
        // Static state from an earlier test is cleared here, together with the waiting prompts and
        // the gems spent below.
        verdel::VerdelManager::ForgetQuitting();
        Ask::Waiting().clear();
        Ask::GemsSpent() = 0;
        engine::Port<quillmere::ProgressStore>::Connect(&store);
        engine::Port<quillmere::SpriteStage>::Connect(&stage);
        engine::Port<quillmere::StorySayDialog>::Connect(&say);
        engine::Port<quillmere::ContentLoading>::Connect(&loading);
        engine::Port<quillmere::GameplayExit>::Connect(&exit);
        story.Id = "story1";
        story.Episodes.resize(2);
        story.Episodes[0].Id = "ep1";
        story.Episodes[1].Id = "ep2";
        // Adverts are switched off for both episodes, so none can come between the chunks.
        for (auto& episode : story.Episodes)
            episode.Ads = quillmere::AdMode::None;
    }
    void TearDown() override
    {
        // The playthrough ends while the ports are still connected, so whatever is called as it
        // goes down finds the fakes. The ports are let go before the fixture and its fakes are
        // destroyed.
        EndRun();
        engine::Port<quillmere::ProgressStore>::Disconnect(&store);
        engine::Port<quillmere::SpriteStage>::Disconnect(&stage);
        engine::Port<quillmere::StorySayDialog>::Disconnect(&say);
        engine::Port<quillmere::ContentLoading>::Disconnect(&loading);
        engine::Port<quillmere::GameplayExit>::Disconnect(&exit);
        quillmere::AssetBundleManager::UnloadAllAssetBundles();
        CoreTest::TearDown();
    }

    // One delivered chunk of the given flowchart JSON, with an empty bundle.
    std::shared_ptr<quillmere::EpisodeAssets> Chunk(std::string flowchart, std::string id = "intro")
    {
        // Maps the short names used in the tests' JSON to the names under which the types are
        // registered. A new test command needs an entry here and one in `PlaybackTypes`.
        static const char* mapping = R"({"Version": "1", "Mapping": {
            "ask": "Tests.Ask", "remember": "Tests.Remember", "call": "Quillmere.Player.Commands.CallCommand",
            "bg": "Quillmere.Player.Commands.BackgroundCallCommand",
            "exitbg": "Quillmere.Player.Commands.ExitAllBackgroundCallsCommand",
            "end-intro": "Quillmere.Player.Commands.EndIntroCommand",
            "end-episode": "Quillmere.Player.Commands.RegisterEndOfEpisodeCommand",
            "checkpoint": "Quillmere.Player.Commands.RegisterProgressCheckpointCommand",
            "set": "Verdel.SetVariable", "while": "Verdel.While", "end": "Verdel.End", "wait": "Verdel.Wait"}})";
        auto assets = std::make_shared<quillmere::EpisodeAssets>(std::move(flowchart), mapping, "[]", "",
                                                                 quillmere::ChunkInfo{id, "", {3}}, "");
        assets->AssetBundle = Bundle();
        return assets;
    }

    quillmere::GameplayManager& NewManager()
    {
        auto& object = engine::GameObject::Create("GameplayManager");
        auto& manager = object.AddComponent<quillmere::GameplayManager>();
        // The manager needs the registry before it builds content, because the mapped names are
        // looked up there.
        manager.SetTypes(PlaybackTypes());
        return manager;
    }

    // Builds the intro from the JSON and starts play in it with the given document.
    quillmere::GameplayManager& Play(const std::string& flowchart,
                                     std::shared_ptr<quillmere::StoryProgress> progress = nullptr)
    {
        // Starts the routine and runs frames until play begins, 600 at most. If it does not begin,
        // the logged lines are printed to help find the cause, but the manager is returned all the
        // same and the test fails at its own checks. Without a document the story starts from
        // blank progress.
        auto& manager = NewManager();
        manager.StartRoutine(manager.InitialiseIntroContent(
            &story, &story.Episodes[0], progress ? progress : std::make_shared<quillmere::StoryProgress>(),
            Chunk(flowchart), {}, true, {}));
        if (!RunUntil([&] { return manager.IsPlaying(); }, 600))
            for (const auto& line : testing_support::LoggedLines())
                std::cerr << line << "\n";
        return manager;
    }

    // Answers the waiting reader's prompts one by one, `count` of them (all when negative), then lets the
    // story settle.
    int AnswerAll(int count = -1)
    {
        int answered = 0;
        while (count < 0 || answered < count)
        {
            // A negative count has no limit, so the loop ends when no prompt turns up within 300
            // counted frames. With a positive count the returned number may be smaller than the
            // one asked for.
            if (!RunUntilQuietly([] { return !Ask::Waiting().empty(); }, 300))
                break;
            // `Answer` takes the command off the list, so the front is a different prompt in the
            // next round.
            Ask::Waiting().front()->Answer();
            ++answered;
        }
        RunFrames(2);
        return answered;
    }
    bool RunUntilQuietly(const std::function<bool()>& condition, int frames)
    {
        // Only frames in which the clock moves count: while a request is under way the clock holds still.
        for (int i = 0, guard = 0; i < frames && guard < 100000; ++guard)
        {
            if (condition())
                return true;
            if (engine::PendingWork::Count() == 0)
                ++i;
            RunFrames(1);
        }
        // Looks once more, since the condition may have come true in the last frame.
        return condition();
    }

    // Everything of the playthrough goes, as when the app is killed.
    void EndRun()
    {
        // Inactive flowcharts are included, so a hidden one does not survive into the next run.
        for (auto* flowchart : engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(true))
            engine::GameObject::Destroy(flowchart->Owner());
        if (auto* manager = quillmere::GameplayManager::Instance())
            engine::GameObject::Destroy(manager->Owner());
        // Both are static and would outlive the objects destroyed above. The store is not touched,
        // so its text is there for the next run to reload.
        Ask::Waiting().clear();
        quillmere::ReturnPoint::Clear();
        RunFrames(1);
    }

    std::shared_ptr<quillmere::ManagedAssetBundle> Bundle()
    {
        // Built on first use and kept, so the chunks of a test share one bundle. It holds nothing
        // but a manifest, zipped from inside its folder to keep the entry's name bare.
        if (!bundle_)
        {
            const auto dir = Folder() / "bundle";
            std::filesystem::create_directories(dir);
            std::ofstream(dir / "__manifest") << "{}";
            const std::string command = "cd '" + dir.string() + "' && zip -q ../assets.bytes __manifest";
            EXPECT_EQ(std::system(command.c_str()), 0);
            auto loaded = engine::AssetBundle::LoadFromFile(Folder() / "assets.bytes");
            EXPECT_TRUE(loaded);
            bundle_ = std::make_shared<quillmere::ManagedAssetBundle>(*loaded);
        }
        return bundle_;
    }

    quillmere::Story story;
    FakeProgressStore store;
    FakeStage stage;
    FakeSay say;
    FakeLoading loading;
    FakeExit exit;

private:
    std::shared_ptr<quillmere::ManagedAssetBundle> bundle_;
};

} // namespace playback_tests
