/*
 * Drives the dialog and the loading overlay through their static calls and reads the result back
 * from the scene, found by object name, and from the log. Two fixtures create the manager under
 * test in SetUp, which has to happen before the static calls have anything to act on. Simulated
 * frames and seconds move waits, fades, time-outs and scene reloads forward, so an expectation
 * placed straight after a call checks what that call does by itself.
 */
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "shell/overlays/dialog_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/shell_fixture.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/ports/loading_overlay.h"

#include <string>
#include <vector>

namespace shell_tests
{
namespace
{
using quillmere::DialogManager;
using quillmere::LoadingOverlayManager;

class DialogTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        dialog = &DialogManager::Create();
    }
    // Passing true brings in inactive objects as well, which the one-button test needs to look at
    // the switched-off No button. The first match wins, and null means that there is none.
    engine::Button* ButtonNamed(const std::string& name)
    {
        for (auto* button : engine::SceneManager::FindObjectsOfType<engine::Button>(true))
            if (button->Owner().Name() == name)
                return button;
        return nullptr;
    }
    // Falls back to an empty string, so a missing label shows up as a failed comparison.
    std::string Body()
    {
        for (auto* label : engine::SceneManager::FindObjectsOfType<quillmere::I18NText>(true))
            if (label->Owner().Name() == "Body")
                return label->Text();
        return "";
    }
    // Raises the click event directly, without asking whether the button is active or visible.
    // That is how a test can press Yes on a dialog already hidden. The button has to exist, as the
    // result is dereferenced at once.
    void Press(const std::string& name) { ButtonNamed(name)->OnClick.Raise(); }

    DialogManager* dialog = nullptr;
};

TEST_F(DialogTest, ItShowsOnlyOnceInitialised)
{
    EXPECT_FALSE(dialog->CanShow());
    dialog->StartRoutine(dialog->Initialise());
    // No frame runs in between, so Initialise has to make the dialog ready within the StartRoutine
    // call.
    EXPECT_TRUE(dialog->CanShow());
}

TEST_F(DialogTest, TheWaitFormEndsWhenTheButtonIsPressedAndShowsAMissingKeyAsItIs)
{
    dialog->StartRoutine(dialog->Initialise());
    bool ended = false;
    auto& owner = engine::GameObject::Create("Caller").AddComponent<engine::Component>();
    // The flag is a parameter and not a capture. A coroutine keeps its parameters in its own
    // frame, while captures live in the lambda object, a temporary that is gone after this
    // statement, before the routine resumes.
    owner.StartRoutine(
        [](bool& flag) -> engine::Routine
        {
            co_await DialogManager::ShowAndWait("App update ready. Installation will start now.", "OK");
            flag = true;
        }(ended));
    RunFrames(2);
    EXPECT_TRUE(DialogManager::IsShown());
    EXPECT_EQ(Body(), "App update ready. Installation will start now.");
    // With one caption given, the second button is switched off but stays in the scene.
    EXPECT_FALSE(ButtonNamed("No")->Owner().ActiveSelf());
    EXPECT_FALSE(ended);
    Press("Yes");
    RunFrames(2);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(DialogManager::IsShown());
}

TEST_F(DialogTest, NoHidesTheDialogBeforeItsHandlerRuns)
{
    dialog->StartRoutine(dialog->Initialise());
    std::vector<std::string> heard;
    // The No handler samples IsShown while it runs, so the recorded text tells which came first,
    // the hiding or the handler.
    DialogManager::Show(
        "__Sure", "__Yes", [&] { heard.push_back("yes"); }, "__No",
        [&] { heard.push_back(DialogManager::IsShown() ? "no while shown" : "no after hiding"); });
    EXPECT_TRUE(ButtonNamed("No")->Owner().ActiveSelf());
    Press("No");
    EXPECT_EQ(heard, std::vector<std::string>{"no after hiding"});
    Press("Yes");
    EXPECT_EQ(heard.size(), 1u) << "the handlers are cleared when it hides";
}

class OverlayTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        overlay = &LoadingOverlayManager::Create();
        // The reload tests need a current scene that can be built again by name, so the builder is
        // registered before the first load.
        engine::SceneManager::Register("Page Scene",
                                       [](engine::Scene&) { engine::GameObject::Create("PageThing"); });
        engine::SceneManager::LoadSceneNow("Page Scene");
    }
    float Alpha() const
    {
        return overlay->Owner().FindChild("Cover")->GetComponent<engine::CanvasGroup>()->Alpha();
    }

    LoadingOverlayManager* overlay = nullptr;
};

// Shows are not counted: one Hide ends both. It comes at 10.5 s and the test runs on to 40.5 s,
// past the 30 s limit of either Show, so the silent log proves that hiding also stops the
// time-out.
TEST_F(OverlayTest, ShowTwiceThenOneHideHidesIt)
{
    LoadingOverlayManager::Show(30);
    LoadingOverlayManager::Show(30);
    RunSeconds(0.5);
    EXPECT_EQ(Alpha(), 1);
    RunSeconds(10);
    LoadingOverlayManager::Hide();
    RunSeconds(30);
    EXPECT_FALSE(LoadingOverlayManager::IsShowing());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(testing_support::Logged("ran for too long"));
}

TEST_F(OverlayTest, ATimeOutOnlyLogsAndTheOverlayStays)
{
    testing_support::ExpectErrorLine("Loading overlay ran for too long (30s).");
    LoadingOverlayManager::Show(30);
    // 29 s stays under the limit of 30, and 2 more make 31, just over it.
    RunSeconds(29);
    EXPECT_FALSE(testing_support::Logged("ran for too long"));
    RunSeconds(2);
    EXPECT_TRUE(testing_support::Logged("Loading overlay ran for too long (30s)."));
    EXPECT_TRUE(LoadingOverlayManager::IsShowing());
}

TEST_F(OverlayTest, NoTimeOutForZeroOrLess)
{
    for (float maxTime : {0.0f, -1.0f})
    {
        LoadingOverlayManager::Show(maxTime);
        RunSeconds(60);
        LoadingOverlayManager::Hide();
        RunSeconds(1);
    }
    EXPECT_FALSE(testing_support::Logged("ran for too long"));
}

TEST_F(OverlayTest, AReloadPassesThroughTheEmptySceneAndWaitsForHide)
{
    std::vector<std::string> loaded;
    auto watch = engine::SceneManager::SceneLoaded().Subscribe([&](engine::Scene& scene)
                                                               { loaded.push_back(scene.Name()); });
    bool called = false;
    // False makes the reload stop in the empty scene until Hide is called. Hide then only releases
    // it: the overlay still shows right after the call and goes once the page scene has loaded
    // again.
    LoadingOverlayManager::ShowAndReload(30, false, [&] { called = true; });
    RunSeconds(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"EmptyLoader"});
    EXPECT_TRUE(LoadingOverlayManager::IsShowing());
    LoadingOverlayManager::Hide();
    EXPECT_TRUE(testing_support::Logged("[LoadingOverlay.Hide] Reloading, triggering hide."));
    EXPECT_TRUE(LoadingOverlayManager::IsShowing());
    RunSeconds(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"EmptyLoader", "Page Scene"}));
    EXPECT_TRUE(called);
    EXPECT_FALSE(LoadingOverlayManager::IsShowing());
    EXPECT_FALSE(LoadingOverlayManager::IsReloading());
    EXPECT_EQ(Alpha(), 0);
}

// With true, no Hide is needed at all. With false, Hide arrives before a single frame has run, so
// the reload has to remember it; otherwise it would wait for a call that has already been made.
TEST_F(OverlayTest, AHideBeforeOrInPlaceOfTheWaitLetsTheReloadGoOn)
{
    for (bool hideOnReload : {true, false})
    {
        bool called = false;
        LoadingOverlayManager::ShowAndReload(0, hideOnReload, [&] { called = true; });
        if (!hideOnReload)
            LoadingOverlayManager::Hide();
        RunSeconds(1);
        EXPECT_TRUE(called) << hideOnReload;
        EXPECT_NE(engine::SceneManager::FindScene("Page Scene"), nullptr);
    }
}

TEST_F(OverlayTest, ItServesTheTextFoldersOverlay)
{
    auto* port = engine::Port<quillmere::LoadingOverlay>::Get();
    ASSERT_NE(port, nullptr);
    port->Show();
    // IsShowing changes within the call in both directions when no reload is under way.
    EXPECT_TRUE(LoadingOverlayManager::IsShowing());
    port->Hide();
    EXPECT_FALSE(LoadingOverlayManager::IsShowing());
}

} // namespace
} // namespace shell_tests
