/*
 * Takes screenshots of the dialog, loading bar, overlay, splash and homepage, once for each
 * language. SetUp switches the text system to the language of the test parameter and waits for the
 * change to be announced, so the views are built with it in place. The pictures are for viewing,
 * and few expectations are made about what they show.
 */
#include "content/loader/loading_bar.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "shell/overlays/dialog_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/shell_fixture.h"
#include "shell/startup/first_screens.h"
#include "shell/startup/main_scene.h"
#include "shell/startup/startup_scenes.h"
#include "support/log_watch.h"
#include "text/engine/text_engine.h"
#include "text/widgets/theme.h"

#include <string>

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The shell's own views in each language, for a person to look at (build/.../shots/shell-*.png).
class ShellScreens : public ShellTest, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterTextEngine();
        world = std::make_unique<text_testing::LanguageWorld>();
        world->Init();
        bool done = false;
        // Subscribed before the routine starts, so a change announced early is not missed.
        // SetLanguage runs as a routine, and views built before it ends could still show another
        // language.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(GetParam()), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }
    void TearDown() override
    {
        // The language world goes while the engine is still up. The label factory is static and
        // would otherwise carry over into the next test.
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        ShellTest::TearDown();
    }
    // For example, "dialog" in Arabic becomes "shell-dialog-ar", so languages don't overwrite each
    // other's pictures.
    std::string Name(const std::string& what) const { return "shell-" + what + "-" + GetParam(); }

    std::unique_ptr<text_testing::LanguageWorld> world;
};

TEST_P(ShellScreens, DialogOverlayAndLoadingBar)
{
    auto& ground = Canvas("Ground", 0);
    ground.Owner().AddComponent<engine::UiImage>().SetColour(widgets::CurrentTheme().colours.ground);
    auto& bar = LoadingBar::Create(ground);
    bar.SetRemaingTime(3);
    bar.SetPercentageProgress(42);
    auto& dialog = DialogManager::Create();
    dialog.StartRoutine(dialog.Initialise());
    DialogManager::Show("__Body", "__Collect", [] {}, "__Later", [] {});
    RunSeconds(1);
    Shot(Name("dialog"));
    // Shown over the open two-button dialog without hiding it first; leaving out the second
    // caption takes its button away.
    DialogManager::Show("__Body", "__Collect", [] {});
    RunSeconds(0.2);
    Shot(Name("dialog-one-button"));
    // Closes the dialog, so that the loading bar beneath it is uncovered for the next picture.
    dialog.OnYesClicked();
    RunSeconds(0.5);
    Shot(Name("loading-bar"));
    LoadingOverlayManager::Create();
    LoadingOverlayManager::Show();
    RunSeconds(1);
    Shot(Name("overlay"));
}

TEST_P(ShellScreens, SplashAndFirstPage)
{
    // The kit's string tables here lack the homepage's captions.
    testing_support::ExpectErrorLine("Couldn't find localised string");
    quillmere::SettingsValues values = settings->Values();
    // A loopback address keeps the connection test from leaving the machine.
    values.connectionTestUrl = "http://127.0.0.1:9/";
    settings->Apply(values);
    RegisterStartupScenes({.splashSeconds = 0, .splashFadeSeconds = 0.3f}, BuildMainScene);
    // Additive loading keeps what is already there, such as the fixture's Settings object.
    engine::SceneManager::LoadSceneNow(StartupScenes::Preloader, engine::LoadSceneMode::Additive);
    RunSeconds(1);
    Shot(Name("splash"));
    engine::SceneManager::LoadSceneNow(StartupScenes::Main, engine::LoadSceneMode::Additive);
    RunFrames(2);
    auto* home = engine::SceneManager::FindObjectOfType<HomeScreen>(true);
    ASSERT_NE(home, nullptr);
    auto unload =
        engine::SceneManager::UnloadSceneAsync(*engine::SceneManager::FindScene(StartupScenes::Preloader));
    // Set by hand, so the picture does not depend on how opaque the page is at this moment. The
    // splash scene also has to be fully unloaded first.
    home->Owner().GetComponent<engine::CanvasGroup>()->SetAlpha(1);
    RunUntil([unload] { return unload->IsDone(); });
    RunFrames(2);
    Shot(Name("homepage"));
}

// Two tests in three languages make six runs. Arabic adds right-to-left text and Hindi the
// Devanagari script.
INSTANTIATE_TEST_SUITE_P(Languages, ShellScreens, testing::Values("en", "hi", "ar"));

} // namespace
} // namespace shell_tests
