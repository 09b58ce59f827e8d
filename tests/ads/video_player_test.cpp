/*
 * Tests the video modal's player from the request to the release of what it holds. PlayVideo
 * either prepares the video at an address, waits for a story's video that is still caching, or
 * offers the retry view. The modal opens through the fake screens, and its closing in turn stops
 * the player. The tests follow this through the player's flag, the screen-sleep lock, the render
 * target and the visible view, and cover replacement, late arrivals, damaged files and the
 * connection watch.
 */
#include "ads/video/video_ads_manager.h"
#include "ads_views_fixture.h"
#include "content/posters/poster_loader.h"
#include "engine/media/video_player.h"
#include "engine/render/screen_sleep.h"
#include "engine/ui/ui_image.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

#include <filesystem>
#include <fstream>

namespace ads_tests
{
namespace
{
using namespace quillmere;

const std::string Trailer = std::string(QM_SOURCE_DIR) + "/sample/media/monsoon-lanterns-poster.mp4";

// Runs the real player on a sample video, so waits go through RunUntil with a limit.
class VideoPlayerTest : public AdsViewTest
{
protected:
    // Enabling the player puts it into use and connects it to the PosterVideoPlayer port. The
    // view's object is kept so that tests can tap the modal's own buttons.
    VideoAdsManager& MakePlayer()
    {
        auto& view = View(VideoAdsManager::Tag);
        modalView = &view.Owner();
        auto& player = VideoAdsManager::Build(view);
        player.SetEnabled(true);
        return player;
    }

    // Looks at the view's own flag and ignores its parents, so it tells which view the player
    // chose even if the modal above it is inactive.
    bool Shows(const engine::Handle<engine::GameObject>& view) { return view && view->ActiveSelf(); }

    engine::GameObject* modalView = nullptr;
};

TEST_F(VideoPlayerTest, AVideoPlaysInItsModalForItsLengthAndThenEverythingIsLetGo)
{
    auto& player = MakePlayer();
    player.PlayVideo(Trailer);
    // The flag, the sleep lock and the video screen are set within the call itself, before the
    // video has begun to play.
    EXPECT_TRUE(player.isPlayerViewingVideo);
    EXPECT_TRUE(engine::ScreenSleep::NeverSleep());
    EXPECT_TRUE(Shows(player.videoScreen));
    ASSERT_TRUE(RunUntil([&] { return player.videoPlayer->IsPlaying(); }, 600));
    EXPECT_EQ(screens.opened, std::vector<std::string>{VideoAdsManager::Tag});
    EXPECT_NE(player.videoImage->GetTexture(), nullptr);
    RunFrames(20);
    Shot("ads-video-playing");

    // A longer limit, 1800 against 600, because the video has to run to its end.
    ASSERT_TRUE(RunUntil([&] { return !player.isPlayerViewingVideo; }, 60 * 30));
    EXPECT_TRUE(screens.current.empty());
    EXPECT_EQ(player.videoPlayer->TargetRenderTarget(), nullptr);
    EXPECT_FALSE(engine::ScreenSleep::NeverSleep());
}

TEST_F(VideoPlayerTest, AnotherModalStopsThePlayerAndASecondVideoReplacesTheFirst)
{
    auto& player = MakePlayer();
    player.PlayVideo(Trailer);
    // Asked again while the first is preparing: only the latest opens the modal.
    player.PlayVideo(Trailer);
    ASSERT_TRUE(RunUntil([&] { return player.videoPlayer->IsPlaying(); }, 600));
    RunFrames(5);
    EXPECT_EQ(screens.opened.size(), 1u);

    // The fake closes the video's modal before it sets the new tag. The player stops on hearing
    // that close, so the checks below need no frames.
    screens.Open("dailyreward");
    EXPECT_FALSE(player.videoPlayer->IsPlaying());
    EXPECT_EQ(player.videoPlayer->TargetRenderTarget(), nullptr);
    EXPECT_FALSE(player.isPlayerViewingVideo);
    EXPECT_FALSE(engine::ScreenSleep::NeverSleep());
    // Gives a leftover step of the stopped flow time to act, which would show as the other modal
    // being closed.
    RunFrames(60 * 6);
    // The ended flow closes nothing of the other modal's.
    EXPECT_EQ(screens.current, "dailyreward");
}

TEST_F(VideoPlayerTest, AVideoStillCachingShowsTheLoadingViewAndStartsByItself)
{
    auto& posters = engine::GameObject::Create("Posters").AddComponent<PosterLoader>();
    auto& player = MakePlayer();
    EXPECT_EQ(engine::Port<PosterVideoPlayer>::Get(), &player);
    // The caching state is set by hand: nothing is downloaded, and the test itself reports
    // completion through the port.
    posters.loadingVideoStories = {"monsoon", "kites"};
    posters.isVideoLoading = true;
    // No address but a story that is caching: this pair is what makes the player wait.
    player.PlayVideo("", "monsoon");
    EXPECT_TRUE(Shows(player.loadingbar));
    EXPECT_FALSE(Shows(player.videoScreen));
    EXPECT_EQ(screens.current, VideoAdsManager::Tag);
    // Another story's video that finishes caching meanwhile is not the one asked for.
    engine::Port<PosterVideoPlayer>::Get()->OnVideoLoadingComplete("kites", Trailer);
    RunFrames(30);
    EXPECT_TRUE(Shows(player.loadingbar));
    EXPECT_FALSE(player.videoPlayer->IsPlaying());
    engine::Port<PosterVideoPlayer>::Get()->OnVideoLoadingComplete("monsoon", Trailer);
    EXPECT_FALSE(Shows(player.loadingbar));
    ASSERT_TRUE(RunUntil([&] { return player.videoPlayer->IsPlaying(); }, 600));
    // A second caching of the same video ending meanwhile does not start it again.
    RunFrames(30);
    // A restart would put the time back near zero, and two frames would not make up for the 30
    // already run.
    const double played = player.videoPlayer->Time();
    player.OnVideoLoadingComplete("monsoon", Trailer);
    RunFrames(2);
    EXPECT_TRUE(player.videoPlayer->IsPlaying());
    EXPECT_GE(player.videoPlayer->Time(), played);

    // Closed while loading, the flow ends: a late video is not played to nobody.
    player.tryStoppingVideoandmodal();
    player.PlayVideo("", "monsoon");
    TapButton(*modalView, "Close");
    EXPECT_FALSE(player.isPlayerViewingVideo);
    player.OnVideoLoadingComplete("monsoon", Trailer);
    RunFrames(30);
    EXPECT_FALSE(player.videoPlayer->IsPlaying());
    EXPECT_TRUE(screens.current.empty());

    // A video of no story, or of a story whose video is not caching, never waits for the poster loader:
    // without an address it offers the retry view (offline here, so that no connection watch starts).
    InternetConnection::SetOffline();
    // Neither is in the caching list, while isVideoLoading is still set: the story must match, not
    // just the flag. Each round is stopped so that the next starts with no view left over.
    for (const std::string story : {"", "lighthouse"})
    {
        player.PlayVideo("", story);
        EXPECT_TRUE(Shows(player.wentWrong)) << story;
        EXPECT_FALSE(Shows(player.loadingbar)) << story;
        player.tryStoppingVideoandmodal();
    }

    player.SetEnabled(false);
    EXPECT_EQ(engine::Port<PosterVideoPlayer>::Get(), nullptr);
}

TEST_F(VideoPlayerTest, APlayerErrorEndsTheFlow)
{
    const auto damaged = std::filesystem::temp_directory_path() / "qm-ads-damaged.mp4";
    // The temporary stream closes at the end of this statement, so the 3000 bytes are on disk
    // before the player opens the file. They are one repeated byte, which no decoder can take for
    // a video.
    std::ofstream(damaged, std::ios::binary) << std::string(3000, '\x42');
    testing_support::ExpectErrorLine("cannot be played");
    testing_support::ExpectErrorLine("VideoPlayer_errorReceived: ");
    auto& player = MakePlayer();
    player.PlayVideo(damaged.string());
    ASSERT_TRUE(RunUntil([&] { return !player.isPlayerViewingVideo; }, 600));
    EXPECT_FALSE(engine::ScreenSleep::NeverSleep());
    // The modal opens once a video is ready, so a file that fails while preparing never brings it
    // up.
    EXPECT_TRUE(screens.opened.empty());
    std::filesystem::remove(damaged);
}

TEST_F(VideoPlayerTest, WithoutAVideoTheRetryViewWatchesTheConnectionOnlyOnline)
{
    testing_support::LoopbackServer server;
    server.ServeFile("/ping", "ok");
    SettingsValues values;
    values.connectionTestUrl = server.Url("/ping");
    // The connection watch asks this address, which lets the test count its requests on the local
    // server.
    settings->Apply(values);
    auto& player = MakePlayer();
    int reloads = 0;
    // Held in a local so that the subscription lasts as long as the counter it writes to.
    auto reloaded = player.onVideoReLoaded.Subscribe([&] { ++reloads; });

    InternetConnection::SetOffline();
    player.PlayVideo("");
    EXPECT_TRUE(Shows(player.wentWrong));
    RunFrames(10);
    // Offline, the retry view is shown but the network is left alone.
    EXPECT_EQ(server.RequestCount("/ping"), 0);
    EXPECT_EQ(reloads, 0);
    player.tryStoppingVideoandmodal();

    // Leaves the offline state, so the same call now starts the watch; one answer from /ping leads
    // to one reload event.
    InternetConnection::Reset();
    player.PlayVideo("");
    EXPECT_TRUE(Shows(player.wentWrong));
    ASSERT_TRUE(RunUntil([&] { return reloads == 1; }, 120));
    // The story page fetches the video again; meanwhile the loading view shows.
    EXPECT_TRUE(Shows(player.loadingbar));
    EXPECT_EQ(screens.current, VideoAdsManager::Tag);
}

TEST_F(VideoPlayerTest, APlayerNotInUseDoesNothing)
{
    auto& view = View(VideoAdsManager::Tag);
    // Added bare, with neither Build nor SetEnabled, so it has none of the views that Build would
    // give it; PlayVideo must leave everything untouched.
    auto& player = view.Owner().AddComponent<VideoAdsManager>();
    player.PlayVideo(Trailer);
    RunFrames(10);
    EXPECT_FALSE(player.isPlayerViewingVideo);
    EXPECT_TRUE(screens.opened.empty());
}

} // namespace
} // namespace ads_tests
