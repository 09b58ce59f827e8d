/*
 * Checks small helpers for lists, routines, the clipboard and links. The routine tests run on
 * simulated time: they start routines on a component, advance the clock and look at flags that the
 * routines set through pointers or references. The clipboard and link tests compare what reached
 * the fake system services, including what must not reach them.
 */
#include "core/config/data_manager.h"
#include "core/core_fixture.h"
#include "core/sharing/pasteling.h"
#include "core/util/engine_extensions.h"
#include "engine/scene/game_object.h"
#include "support/log_watch.h"

#include <list>

namespace core_tests
{
namespace
{

using quillmere::EngineExtensions;

TEST(IListExtensionsTest, InsertRangeKeepsOrderFromTheIndex)
{
    std::vector<std::string> list{"x", "y"};
    // The source is a linked list, so the helper has to manage without indexing it. Index 1 puts
    // the new items before "y".
    quillmere::IListExtensions::InsertRange(list, 1, std::list<std::string>{"a", "b", "c"});
    EXPECT_EQ(list, (std::vector<std::string>{"x", "a", "b", "c", "y"}));
    quillmere::IListExtensions::AddRange(list, std::vector<std::string>{"z"});
    EXPECT_EQ(list.back(), "z");
}

class RoutineUtilitiesTest : public testing_support::EngineTest
{
protected:
    // The flag belongs to the calling test and has to outlive the routine, which writes to it
    // after the wait.
    static engine::Routine Wait(double seconds, bool* done)
    {
        co_await engine::WaitSeconds{seconds};
        *done = true;
    }
};

TEST_F(RoutineUtilitiesTest, WaitForAllEndsWithTheLastToFinish)
{
    auto& owner = engine::GameObject::Create("Owner").AddComponent<engine::Component>();
    bool slow = false, fast = false, all = false;
    auto first = owner.StartRoutine(Wait(1.0, &slow));
    auto second = owner.StartRoutine(Wait(0.2, &fast));
    // The lambda takes its data as parameters, not captures: parameters are copied into the
    // coroutine, while captures would vanish with the temporary lambda at its first wait.
    owner.StartRoutine(
        [](std::vector<engine::RoutineHandle> routines, bool* done) -> engine::Routine
        {
            co_await EngineExtensions::WaitForAll(std::move(routines));
            *done = true;
        }({first, second}, &all));
    // At 0.5 s only the 0.2 s routine has ended. The next run reaches 1.2 s, past the slower one's
    // 1.0 s.
    RunSeconds(0.5);
    EXPECT_TRUE(fast);
    EXPECT_FALSE(all);
    RunSeconds(0.7);
    EXPECT_TRUE(slow && all);
}

TEST_F(RoutineUtilitiesTest, RunWithDelayRunsAfterGameTimeAndCanBeStopped)
{
    auto& owner = engine::GameObject::Create("Owner").AddComponent<engine::Component>();
    int ran = 0;
    EngineExtensions::RunWithDelay(owner, 0.5, [&] { ++ran; });
    // Adds 10 instead of 1, so a stopped action that ran anyway would show up in the total.
    auto stopped = EngineExtensions::RunWithDelay(owner, 0.5, [&] { ran += 10; });
    // An empty action is allowed and makes this a plain wait, which must still come to an end.
    auto waitOnly = EngineExtensions::RunWithDelay(owner, 0.5, {});
    stopped.Stop();
    // At scale 0 game time stands still, so a whole simulated second uses up none of the delay. At
    // scale 1, 0.6 s is enough for the 0.5 s.
    engine::Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_EQ(ran, 0);
    engine::Time::SetTimeScale(1);
    RunSeconds(0.6);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(waitOnly.IsRunning());
}

using SharingTest = CoreTest;

TEST_F(SharingTest, ClipboardToasts)
{
    system->clipboard = "earlier";
    // With an empty text the toast is still shown, its {0} replaced by nothing, but the clipboard
    // keeps its content.
    quillmere::Pasteling::SetText("Please refresh the page.{0}", "");
    EXPECT_EQ(system->clipboard, "earlier");
    quillmere::Pasteling::SetText("Your ID:{0} copied to clipboard.", "P42");
    EXPECT_EQ(quillmere::Pasteling::GetText(), "P42");
    EXPECT_EQ(system->toasts,
              (std::vector<std::string>{"Please refresh the page.", "Your ID:P42 copied to clipboard."}));
}

TEST_F(SharingTest, LinksOpenOnlyWebAddressesTheConfigurationNames)
{
    testing_support::ExpectErrorLine("Refused to open");
    auto& data = engine::GameObject::Create("Data").AddComponent<quillmere::DataManager>();
    data.Config = std::make_shared<quillmere::Config>();
    data.Config->LinkUris.Set("privacy", "https://example.org/privacy");
    // The configuration naming a link is not enough: this one has no web scheme, so it is refused
    // with an error line.
    data.Config->LinkUris.Set("evil", "javascript:alert(1)");
    quillmere::LinkOpener::Open("privacy");
    quillmere::LinkOpener::Open("missing");
    quillmere::LinkOpener::Open("evil");
    EXPECT_EQ(system->opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

} // namespace
} // namespace core_tests
