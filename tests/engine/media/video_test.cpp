/*
 * Plays generated videos through a VideoPlayer and checks frames, events and states. The fixture
 * records the player's events as text in order of arrival, and WatchGreys identifies the frames
 * shown by their grey level, which WriteTestVideo derives from the frame number. Decoding runs on
 * a worker in real time while the tests advance the engine frame by frame, so they wait for
 * conditions with a limit instead of a fixed time. The last test also needs a window with a GL
 * context.
 */
#include "engine/media/video_player.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "media_fixture.h"
#include "support/log_watch.h"
#include "video_fixture.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace media_tests
{
namespace
{
using engine::GameObject;
using engine::VideoPlayer;

// Creates a player on a "screen" object without a sound device and logs its events as strings, so
// that a test can compare order and number at once.
class VideoTest : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        UseDrivers("none");
        player = &GameObject::Create("screen").AddComponent<VideoPlayer>();
        subscriptions.push_back(player->Prepared.Subscribe([this] { events.push_back("prepared"); }));
        subscriptions.push_back(player->Started.Subscribe([this] { events.push_back("started"); }));
        subscriptions.push_back(
            player->LoopPointReached.Subscribe([this] { events.push_back("loop point"); }));
        subscriptions.push_back(player->Finished.Subscribe([this] { events.push_back("finished"); }));
        subscriptions.push_back(player->ErrorReceived.Subscribe([this](const std::string& message)
                                                                { events.push_back(message); }));
        subscriptions.push_back(
            player->Prepared.Subscribe([this] { preparedAt = engine::Time::UnscaledTime(); }));
    }
    // The grey level of each new frame, in order of arrival, until `count` have come or the video ends.
    std::vector<int> WatchGreys(std::size_t count)
    {
        std::vector<int> greys;
        long seen = 0;
        // The frame limit keeps a stalled decoder from hanging the test; the caller then gets
        // fewer levels than it asked for.
        for (int i = 0;
             i < 3000 && greys.size() < count && player->CurrentState() != VideoPlayer::State::Finished; ++i)
        {
            RunFrames(1);
            // The decoder works in real time; the video waits for it.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            // The counter marks a new picture even when its grey equals the last one. Two pictures
            // shown within one engine frame would be recorded as one, and the count would then
            // fail in ExpectGreys.
            if (player->FramesShown() != seen && !player->CurrentFrame().Empty())
            {
                seen = player->FramesShown();
                greys.push_back(player->CurrentFrame().At(16, 16).r);
            }
        }
        return greys;
    }

    VideoPlayer* player = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
    // Negative until Prepared fires, so an event that never came cannot pass for time 0.
    double preparedAt = -1;
};

// Neighbouring frames differ by 35 levels, so a tolerance of 8 absorbs the loss of JPEG coding
// without confusing them.
void ExpectGreys(const std::vector<int>& seen, const std::vector<int>& frames)
{
    ASSERT_EQ(seen.size(), frames.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], GreyOf(frames[i]), 8) << "frame " << i;
}

TEST_F(VideoTest, PlaysEveryFrameInOrderWithItsSound)
{
    auto path = Path("trailer.avi");
    ASSERT_EQ(WriteTestVideo(path, 5, 10, true), "");
    player->SetSource(path.string());
    player->Play();
    EXPECT_EQ(player->CurrentState(), VideoPlayer::State::Preparing);
    ASSERT_TRUE(RunUntil([&] { return player->IsPrepared(); }, 5000));
    EXPECT_NEAR(preparedAt, 0, 1e-9); // preparing took no game time
    EXPECT_EQ(player->Width(), 32);
    // 5 frames at 10 fps.
    EXPECT_NEAR(player->Length(), 0.5, 0.05);
    EXPECT_NEAR(player->FrameRate(), 10, 1e-6);
    // Asks for far more than the five frames, so watching ends with the video and a surplus frame
    // would be noticed.
    std::vector<int> greys = WatchGreys(100);
    ExpectGreys(greys, {0, 1, 2, 3, 4});
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "loop point", "finished"}));
    EXPECT_EQ(player->CurrentState(), VideoPlayer::State::Finished);
}

TEST_F(VideoTest, LoopsPausesAndStops)
{
    auto path = Path("poster.avi");
    ASSERT_EQ(WriteTestVideo(path, 3, 10, false), "");
    player->SetSource(path.string());
    player->SetLoop(true);
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }, 5000));
    std::vector<int> greys = WatchGreys(7); // two passes and the start of a third
    // The third 0 shows that the second pass also wrapped round, which makes the two loop points
    // counted next.
    ExpectGreys(greys, {0, 1, 2, 0, 1, 2, 0});
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop point"), 2);
    player->Pause();
    long shown = player->FramesShown();
    double at = player->Time();
    RunSeconds(0.5);
    EXPECT_EQ(player->FramesShown(), shown);
    EXPECT_DOUBLE_EQ(player->Time(), at);
    player->Play();
    // Decoding goes on on a worker, which a loaded machine may hold up for a while.
    EXPECT_TRUE(RunUntil([&] { return player->FramesShown() > shown; }, 5000));
    player->Stop();
    EXPECT_EQ(player->CurrentState(), VideoPlayer::State::Idle);
    // A looping video that is stopped never reports that it finished.
    EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 0);
}

TEST_F(VideoTest, BadSourcesGiveAnErrorNamingThem)
{
    auto damaged = Write("damaged.mp4", std::string(3000, '\x42'));
    auto cut = Path("cut.avi");
    ASSERT_EQ(WriteTestVideo(cut, 4, 10, false), "");
    // The file still begins as an AVI but loses its pictures, unlike the first source, which is no
    // video at all.
    std::filesystem::resize_file(cut, 300);
    for (const std::string& source : {damaged.string(), Path("missing.mp4").string(), cut.string()})
    {
        SCOPED_TRACE(source);
        testing_support::ExpectErrorLine(source);
        // The same player is used for each source, so events of the previous round must go.
        events.clear();
        player->SetSource(source);
        player->Prepare();
        ASSERT_TRUE(RunUntil([&] { return player->CurrentState() == VideoPlayer::State::Failed; }, 5000));
        // The error is the only event: "prepared" must not come as well.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].find(source), std::string::npos) << events[0];
        // A failed preparation must not leave work counted as pending.
        EXPECT_EQ(engine::PendingWork::Count(), 0);
    }
}

TEST_F(VideoTest, DestroyingThePlayerWhilePreparingEndsTheWork)
{
    auto path = Path("trailer.avi");
    ASSERT_EQ(WriteTestVideo(path, 5, 10, true), "");
    player->SetSource(path.string());
    player->Play();
    // Preparation has only just been asked for, so its work may still be under way when the player
    // goes.
    GameObject::Destroy(player->Owner());
    RunFrames(2);
    EXPECT_EQ(engine::PendingWork::Count(), 0);
}

TEST_F(VideoTest, FramesAreDrawnIntoARenderTarget)
{
    auto window = engine::Window::Create({.title = "video", .size = {64, 64}, .resizable = false});
    ASSERT_TRUE(window) << "no GL context (is SDL_VIDEODRIVER=offscreen set?)";
    auto renderer = std::make_unique<engine::Renderer>(*window);
    auto path = Path("banner.avi");
    ASSERT_EQ(WriteTestVideo(path, 2, 10, false), "");
    std::shared_ptr<engine::RenderTarget> target = engine::RenderTarget::Create({16, 16});
    player->SetRenderTarget(target);
    player->SetSource(path.string());
    player->Play();
    // Waits only for the first picture, which is why frame 0's grey is expected below.
    ASSERT_TRUE(RunUntil([&] { return player->FramesShown() > 0; }, 5000));
    ASSERT_TRUE(player->FrameTexture());
    EXPECT_EQ(player->FrameTexture()->Size(), glm::ivec2(32, 32));
    engine::Image drawn = target->ReadPixels();
    // The 32 x 32 picture is scaled to the 16 x 16 target, and its centre keeps the grey level 30.
    EXPECT_NEAR(drawn.At(8, 8).g, GreyOf(0), 8);
    EXPECT_EQ(drawn.At(8, 8).a, 255);
    player->ReleaseRenderTarget();
    // Giving up the target also drops the player's frame texture.
    EXPECT_FALSE(player->FrameTexture());
    player->Stop();
    // GL objects have to go while their context exists, so the target and the renderer are
    // released before the window is destroyed at the end of the scope.
    target.reset();
    renderer.reset();
}

} // namespace
} // namespace media_tests
