/*
 * Covers three parts of start-up: the fade of the splash cover, the reading of splash times from
 * JSON, and fetching the configuration with no server to reach. The last fills the cache first and
 * then runs the preloader's fetch by hand, so the configuration it ends up with can be traced to
 * the cached file.
 */
#include "content/cache/cache.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "shell/shell_fixture.h"
#include "shell/startup/fader.h"
#include "shell/startup/preloader.h"
#include "shell/startup/startup_scenes.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

namespace shell_tests
{
namespace
{
using quillmere::Fader;

TEST_F(ShellTest, TheSplashCoverFadesOutAndReversedBackIn)
{
    auto& cover = engine::GameObject::Create("Cover");
    auto& group = cover.AddComponent<engine::CanvasGroup>();
    auto& fader = cover.AddComponent<Fader>();
    fader.canvasGroup = group;
    fader.duration = 1;
    // Halfway through a fade of 1 s, alpha has dropped from 1 to about 0.5; the tolerance takes in
    // the frame steps.
    RunSeconds(0.5);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.05f);
    fader.Reverse();
    RunFrames(2);
    EXPECT_LT(group.Alpha(), 0.1f) << "a reversed fade starts over from transparent";
    EXPECT_TRUE(group.BlocksRaycasts());
    // Slightly longer than the duration of 1 s. The fade must end at exactly 1 and the fader then
    // disables itself.
    RunSeconds(1.1);
    EXPECT_TRUE(fader.IsFinished());
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_FALSE(fader.Enabled());
}

TEST(StartupSettings, SplashTimesComeFromTheSettingsFile)
{
    auto read =
        quillmere::StartupSettings::Read(R"({"splashSeconds": 0, "splashFadeSeconds": 0.25})", "s.json");
    ASSERT_HAS_VALUE(read);
    // A zero in the file is a real value and is kept; only a missing key gives the default of 2.
    EXPECT_EQ(read->splashSeconds, 0);
    EXPECT_EQ(read->splashFadeSeconds, 0.25f);
    auto defaults = quillmere::StartupSettings::Read("{}", "s.json");
    ASSERT_HAS_VALUE(defaults);
    EXPECT_EQ(defaults->splashSeconds, 2);
}

TEST_F(ShellTest, WithoutARemoteVersionAnOfflineStartUsesTheCachedConfiguration)
{
    quillmere::SettingsValues values = settings->Values();
    values.configUri = "http://127.0.0.1:9/config.json";
    values.connectionTestUrl = "http://127.0.0.1:9/";
    settings->Apply(values);
    // The folder is set before the cache component exists, so that it initialises there.
    quillmere::Cache::SetDataFolder(Folder());
    auto& cache = engine::GameObject::Create("Cache").AddComponent<quillmere::Cache>();
    RunUntil([&] { return cache.IsInitialised(); });
    ASSERT_TRUE(cache.WriteAllText("config.json", std::string("42"), R"({"RootUri": "http://cdn/"})"));
    ASSERT_TRUE(cache.Finalise("config.json"));
    testing_support::ExpectErrorLine("config.json");
    testing_support::ExpectErrorLine("127.0.0.1:9");

    auto& preloader = engine::GameObject::Create("Preloader").AddComponent<quillmere::Preloader>();
    // Disabled before any frame runs, so the test alone starts the fetch. Its routine still runs
    // on the disabled component.
    preloader.SetEnabled(false);
    preloader.StartRoutine(preloader.FetchConfig());
    ASSERT_TRUE(RunUntil([&] { return preloader.IsInitialised(); }));
    ASSERT_NE(preloader.GetConfig(), nullptr);
    EXPECT_EQ(preloader.GetConfig()->RootUri, "http://cdn/");
}

} // namespace
} // namespace shell_tests
