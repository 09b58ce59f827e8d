/*
 * Drives the dialogue layer on a simulated screen: lines of story text, menus of options, the menu
 * timer, dialog input and the current event system. The fixture connects the UI and the two fake
 * ports, builds blocks out of commands, and marks the commands that ran in a shared trace. A test
 * starts a block or opens a dialog, advances frames until a state is reached, taps or clicks, and
 * then reads the trace or a counter. Dialogs, input switches and signals are reached through
 * static calls, so a test undoes the changes it makes to the static input settings.
 */
#include "engine/base/port.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/dialog/dialog_input.h"
#include "flowchart/runtime/dialog/dialog_views.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/dialog/ui_event_system.h"
#include "flowchart/runtime/writer/writer.h"
#include "flowchart_fixture.h"
#include "support/display_fixture.h"
#include "text/engine/text_engine.h"

using namespace verdel;

namespace flowchart_tests
{
namespace
{

// A flowchart on a screen, with the base dialogs' builders registered.
class DialogTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        VerdelManager::ForgetQuitting();
        engine::UiSystem::Connect(Screen());
        quillmere::RegisterTextEngine();
        RegisterDialogPrefabs();
        // The ports are given the addresses of fixture members, so TearDown disconnects them
        // before the fixture is destroyed.
        engine::Port<quillmere::BackgroundBlocks>::Connect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Connect(&progress);
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<Flowchart>();
    }
    void TearDown() override
    {
        engine::Port<quillmere::BackgroundBlocks>::Disconnect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Disconnect(&progress);
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        return object->AddComponent<T>(std::forward<Args>(args)...);
    }
    // Item ids run on from nextId across blocks, so no two commands of a test share one: a first
    // block of two commands gets 100 and 101, the next starts at 102. SetExecutionInfo comes last,
    // once the list and the ids are filled in.
    Block& MakeBlock(std::string name, std::vector<Command*> commands)
    {
        Block& block = flowchart->CreateBlock({0, 0});
        block.SetBlockName(std::move(name));
        block.CommandList() = std::move(commands);
        for (Command* command : block.CommandList())
            command->SetItemId(nextId++);
        block.SetExecutionInfo();
        return block;
    }
    Mark& M(std::string name) { return Add<Mark>(&trace, std::move(name)); }
    Say& MakeSay(std::string text)
    {
        auto& say = Add<Say>();
        say.storyText = std::move(text);
        return say;
    }
    // A tap on the middle of an object's rectangle, as a finger would give it.
    void TapOn(engine::GameObject& target)
    {
        // The cast is unchecked, so the target must be a UI object whose transform is a
        // RectTransform.
        auto& rect = static_cast<engine::RectTransform&>(target.GetTransform());
        const glm::vec2 centre = rect.WorldRect().Centre();
        // World rectangles and taps count y from opposite edges of the window, hence the flip: in
        // a window 900 high, a centre at 100 is tapped at 800.
        Tap({centre.x, float(windowSize.y) - centre.y});
    }

    engine::GameObject* object = nullptr;
    Flowchart* flowchart = nullptr;
    std::vector<std::string> trace;
    FakeBackground background;
    FakeProgressBar progress;
    int nextId = 100;
};

TEST_F(DialogTest, ASayLineIsWrittenThroughTheBaseDialogAndWaitsForATap)
{
    Block& block = MakeBlock("Start", {&MakeSay("Hello {b}there{/b}"), &M("after")});
    flowchart->ExecuteBlock(&block);
    SayDialog* dialog = SayDialog::ActiveSayDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(RunUntil([&] { return dialog->GetWriter().IsWaitingForInput(); }, 600));
    // The story text keeps its {b} tags as written.
    EXPECT_EQ(dialog->StoryText(), "Hello {b}there{/b}");
    // An empty trace shows that the block is held at the line while the writer waits; the tap
    // below lets it reach the mark.
    EXPECT_TRUE(trace.empty());
    Shot("say-dialog");
    Tap({270, 480});
    ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }, 60));
    EXPECT_EQ(trace, (std::vector<std::string>{"after"}));
}

// A writer that reveals a line by itself, a character a frame, as a story's own writer may.
class RevealingWriter : public Writer
{
public:
    // The content is taken by value because the body suspends at each character, and a reference
    // could outlive the caller's string. The four flags and the clip are unnamed and have no
    // effect here.
    engine::Routine Write(std::string content, bool, bool, bool, bool, std::shared_ptr<engine::AudioClip>,
                          Action onComplete) override
    {
        isWriting_ = true;
        // The guard lives in the coroutine's frame, so its destructor runs even when the routine
        // is dropped at the co_await. In that case ended has not been set, which tells a cut line
        // from a finished one.
        LineGuard line{*this};
        for (std::size_t count = 1; count <= content.size(); ++count)
        {
            // The prefix grows by one character a frame: "Next" shows as N, Ne, Nex, Next over
            // four frames. Empty content skips the loop and completes at once.
            shown = content.substr(0, count);
            co_await engine::NextFrame{};
        }
        // The writing state is cleared before the callback, so a callback that starts another line
        // finds the writer idle.
        isWriting_ = false;
        line.ended = true;
        if (onComplete)
            onComplete();
    }
    std::string shown;
};

TEST_F(DialogTest, ClearingTheDialogEndsTheLineItIsTyping)
{
    auto& object = engine::GameObject::Create("Dialog");
    auto& writer = object.AddComponent<RevealingWriter>();
    auto& dialog = object.AddComponent<SayDialog>();
    bool done = false;
    dialog.Say("A line cut short", true, false, true, false, false, nullptr, [&done] { done = true; });
    // The line has 16 characters, so after three frames it is still being typed.
    RunFrames(3);
    ASSERT_TRUE(writer.IsWriting());
    dialog.Clear();
    // The text is copied after the clear. The 20 frames that follow are more than the whole line
    // needs, so a routine still alive would have changed it and set done.
    const std::string cut = writer.shown;
    RunFrames(20);
    EXPECT_EQ(writer.shown, cut);
    EXPECT_FALSE(done);
    // Nothing is left half-written to hold up the next line.
    EXPECT_FALSE(writer.IsWriting());
    dialog.SetActive(true);
    dialog.Say("Next", true, false, true, false, false, nullptr, [&done] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 60));
    EXPECT_EQ(writer.shown, "Next");
}

TEST_F(DialogTest, ALineShownOnlyTwiceContinuesSilentlyAfterwardsUntilReset)
{
    auto& say = MakeSay("Once more");
    say.showAlways = false;
    say.showCount = 2;
    // Without a click to wait for, the block can run to its end with no tap.
    say.waitForClick = false;
    Block& block = MakeBlock("Start", {&say, &M("after")});
    for (int run = 0; run < 3; ++run)
    {
        flowchart->ExecuteBlock(&block);
        // Each run must end before the next one starts, so that the three executions do not
        // overlap.
        ASSERT_TRUE(RunUntil([&] { return !block.IsExecuting(); }, 600));
    }
    // The third run still finishes but is not counted, so the count stays at showCount.
    EXPECT_EQ(say.ExecutionCount(), 2);
    say.OnReset();
    EXPECT_EQ(say.ExecutionCount(), 0);
}

TEST_F(DialogTest, AMenuOfTwoOptionsStartsTheChosenBlock)
{
    Block& left = MakeBlock("Left", {&M("left")});
    Block& right = MakeBlock("Right", {&M("right")});
    auto& first = Add<Menu>();
    first.text = "Go left";
    first.targetBlock = &left;
    auto& second = Add<Menu>();
    second.text = "Go right";
    second.targetBlock = &right;
    int menuEnds = 0;
    // The handle is kept in a local so that the subscription lasts until the tap has closed the
    // menu.
    auto ends = MenuSignals::OnMenuEnd().Subscribe([&](engine::Component&) { ++menuEnds; });
    Block& block = MakeBlock("Choice", {&first, &second});
    flowchart->ExecuteBlock(&block);
    MenuDialog* menu = MenuDialog::ActiveMenuDialog();
    ASSERT_NE(menu, nullptr);
    // Both Menu commands have run and the block is over while the options are still on screen. A
    // menu does not hold its block; the tap starts the target block later.
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_EQ(menu->DisplayedOptionsCount(), 2);
    RunFrames(2);
    // Buttons are filled in the order of the options, so index 1 belongs to the second one.
    engine::Button* option = menu->CachedButtons()[1];
    EXPECT_EQ(option->Owner().GetComponentInChildren<engine::TextLabel>()->Text(), "Go right");
    TapOn(option->Owner());
    ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }, 60));
    EXPECT_EQ(trace, (std::vector<std::string>{"right"}));
    EXPECT_EQ(menuEnds, 1);
    EXPECT_FALSE(menu->IsActive());
}

TEST_F(DialogTest, HiddenOptionsTakeButtonsAndTheSurplusIsDropped)
{
    MenuDialog* menu = MenuDialog::GetMenuDialog();
    ASSERT_NE(menu, nullptr);
    menu->SetActive(true);
    // Four buttons set the limit: three hidden options and a shown one fill them, and the fifth is
    // refused with false.
    ASSERT_EQ(menu->CachedButtons().size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(menu->AddOption("hidden", true, true, nullptr));
    EXPECT_TRUE(menu->AddOption("shown", true, false, nullptr));
    EXPECT_FALSE(menu->AddOption("dropped", true, false, nullptr));
    // Hidden options use up buttons but are left out of the displayed count.
    EXPECT_EQ(menu->DisplayedOptionsCount(), 1);
}

TEST_F(DialogTest, ATimerWithoutASliderNeverFiresAndOneWithItStartsTheBlockInTheSameFrame)
{
    Block& late = MakeBlock("Late", {&M("late")});
    MenuDialog* menu = MenuDialog::GetMenuDialog();
    menu->SetActive(true);
    menu->ShowTimer(0.5f, &late);
    // Run just past the half second, so the timer has fired once.
    RunSeconds(0.6);
    EXPECT_EQ(trace, (std::vector<std::string>{"late"}));
    // This dialog is a lone component on an empty object, so it has no slider. Its 0.1 second
    // timer is given 0.3 seconds, and the trace must still hold only the first run's entry.
    auto& bare = engine::GameObject::Create("Bare").AddComponent<MenuDialog>();
    bare.ShowTimer(0.1f, &late);
    RunSeconds(0.3);
    EXPECT_EQ(trace.size(), 1u);
}

class Area : public IInputIgnoreArea
{
public:
    // The area spans the full width at any y below 200: a tap at (270, 100) is inside it, one at
    // (270, 480) is not.
    bool ShouldIgnorePoint(float, float y) override { return y < 200; }
};

TEST_F(DialogTest, DialogInputHonoursIgnoreAreasTheMenuAndTheGlobalSwitch)
{
    Block& block = MakeBlock("Start", {&MakeSay("Tap me"), &M("after")});
    flowchart->ExecuteBlock(&block);
    SayDialog* dialog = SayDialog::ActiveSayDialog();
    ASSERT_TRUE(RunUntil([&] { return dialog->GetWriter().IsWaitingForInput(); }, 600));
    auto* input = dialog->Owner().GetComponent<DialogInput>();
    int clicks = 0;
    auto clicked = DialogInput::ClickedOnDialog().Subscribe([&] { ++clicks; });

    Area area;
    // The static list keeps a pointer to a local, so it is cleared before the test returns. Keep
    // ASSERT macros out of the steps between, since a failed one would return early.
    DialogInput::IgnoreTouchAreas().push_back(&area);
    Tap({270, 100});
    RunFrames(3);
    DialogInput::IgnoreTouchAreas().clear();
    EXPECT_EQ(clicks, 0);

    MenuDialog* menu = MenuDialog::GetMenuDialog();
    menu->SetActive(true);
    // With one option on display the menu takes precedence over the dialog, even for a tap outside
    // the ignore area.
    menu->AddOption("busy", true, false, nullptr);
    Tap({270, 480});
    RunFrames(3);
    EXPECT_EQ(clicks, 0);
    // The menu is emptied and hidden so that it cannot be what blocks the next click.
    menu->Clear();
    menu->SetActive(false);

    // A click made while the switch is on is held, not lost: the count stays 0, then becomes 1
    // after the switch is turned off, with no second click. That same click moves the block on to
    // its mark.
    DialogInput::SetIgnoreAllInput(true);
    input->Click();
    RunFrames(3);
    EXPECT_EQ(clicks, 0);
    DialogInput::SetIgnoreAllInput(false);
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }, 60));
}

TEST_F(DialogTest, TheEventSystemIsAnActiveOneUntilItGoes)
{
    auto& first = engine::GameObject::Create("First");
    auto& system = first.AddComponent<UiEventSystem>();
    auto& second = engine::GameObject::Create("Second");
    // The object is made inactive before it gets its component, so this system is not a candidate
    // while the first one is active.
    second.SetActive(false);
    auto& spare = second.AddComponent<UiEventSystem>();
    EXPECT_EQ(UiEventSystem::Current(), &system);
    first.SetActive(false);
    EXPECT_EQ(UiEventSystem::Current(), nullptr) << "an inactive one does not count";
    second.SetActive(true);
    EXPECT_EQ(UiEventSystem::Current(), &spare);
    // The second object goes before the first is woken, so at no point are two systems active and
    // the expected answer is never ambiguous.
    engine::GameObject::Destroy(second);
    first.SetActive(true);
    EXPECT_EQ(UiEventSystem::Current(), &system);
    engine::GameObject::Destroy(first);
    EXPECT_EQ(UiEventSystem::Current(), nullptr);
}

} // namespace
} // namespace flowchart_tests
