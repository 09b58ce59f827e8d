/*
 * Runs small coroutines on a component and compares the order of their steps with an expected
 * list. Routines append to one global list, and a guard object adds a line when its coroutine's
 * locals are destroyed, so the list shows resumption and clean-up alike. The fixture empties it
 * and makes a new owner for each test. Frames and seconds pass only when a test asks for them.
 */
#include "engine/base/time.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/log_watch.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine
{
namespace
{

std::vector<std::string> steps;

struct Guard
{
    std::string name;
    // Runs when the routine holding the guard ends or is destroyed while suspended, so the line
    // marks the moment of clean-up.
    ~Guard() { steps.push_back(name + " cleared"); }
};

// The name is taken by value because the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait.
Routine Counter(std::string name, int waits)
{
    steps.push_back(name + " begins");
    for (int i = 0; i < waits; ++i)
    {
        co_await NextFrame{};
        steps.push_back(name + " " + std::to_string(i));
    }
}

Routine Fails()
{
    co_await NextFrame{};
    throw std::runtime_error("broken line");
}

Routine CatchesChild()
{
    try
    {
        co_await Fails();
    }
    catch (const std::exception& e)
    {
        steps.push_back(std::string("caught ") + e.what());
    }
}

Routine Guarded(std::string name)
{
    Guard guard{name};
    // Far longer than the tests run, so the routine ends here from outside, and the line after it
    // must not appear.
    co_await WaitSeconds{100};
    steps.push_back(name + " never");
}

Routine DestroysOwner(GameObject* object)
{
    co_await NextFrame{};
    // Destroys the object this routine runs on. The routine still goes on to its next wait, and is
    // not resumed after that.
    GameObject::Destroy(*object);
    steps.push_back("destroyed own owner");
    co_await NextFrame{};
    steps.push_back("never");
}

Routine WaitsFor(RoutineHandle other)
{
    co_await other;
    steps.push_back("other ended");
}

class Routines : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        steps.clear();
        owner = &GameObject::Create("owner").AddComponent<Component>();
    }
    Component* owner = nullptr;
};

TEST_F(Routines, RunAtOnceToTheFirstWaitAndResumeInStartOrder)
{
    owner->StartRoutine(Counter("a", 2));
    owner->StartRoutine(Counter("b", 1));
    EXPECT_EQ(steps, (std::vector<std::string>{"a begins", "b begins"}));
    RunFrames(3);
    // The first frame gives "a 0" and "b 0", the second "a 1"; the third finds nothing left to
    // run.
    EXPECT_EQ(steps, (std::vector<std::string>{"a begins", "b begins", "a 0", "b 0", "a 1"}));
    EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

TEST_F(Routines, GameTimeStopsWhilePausedAndRealTimeDoesNot)
{
    bool gameDone = false;
    bool realDone = false;
    // The flag is passed as a parameter, not captured: captures live in the lambda object, which
    // the coroutine does not keep, while parameters are copied into its frame.
    auto game = [](bool* done) -> Routine
    {
        co_await WaitSeconds{1};
        *done = true;
    };
    auto real = [](bool* done) -> Routine
    {
        co_await WaitRealSeconds{1};
        *done = true;
    };
    Time::SetTimeScale(0);
    owner->StartRoutine(game(&gameDone));
    owner->StartRoutine(real(&realDone));
    RunSeconds(1.5);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    Time::SetTimeScale(1);
    // The pause added nothing to the game second, so all of it must pass now; 1.1 leaves a margin
    // for whole frames.
    RunSeconds(1.1);
    EXPECT_TRUE(gameDone);
}

TEST_F(Routines, ConditionsAndOtherRoutinesAreWaitedFor)
{
    bool open = false;
    auto waiter = [](bool* flag) -> Routine
    {
        co_await WaitUntil{[flag] { return *flag; }};
        steps.push_back("opened");
    };
    owner->StartRoutine(waiter(&open));
    auto counter = owner->StartRoutine(Counter("c", 3));
    owner->StartRoutine(WaitsFor(counter));
    RunFrames(2);
    open = true;
    RunFrames(3);
    // Two frames give "c 0" and "c 1". With the flag set, the waiter goes ahead of "c 2" because
    // it was started first, and the counter's end then releases the last routine.
    EXPECT_EQ(steps, (std::vector<std::string>{"c begins", "c 0", "c 1", "opened", "c 2", "other ended"}));
}

TEST_F(Routines, AnExceptionEndsThatRoutineAloneWithALogLine)
{
    testing_support::ExpectErrorLine("broken line");
    owner->StartRoutine(Fails());
    owner->StartRoutine(Counter("d", 2));
    owner->StartRoutine(CatchesChild());
    RunFrames(3);
    EXPECT_TRUE(testing_support::Logged("A routine ended by an exception: broken line"));
    // The parent catches its child's exception between "d 0" and "d 1", in the same frame as the
    // throw, and the counter carries on beside both failures.
    EXPECT_EQ(steps, (std::vector<std::string>{"d begins", "d 0", "caught broken line", "d 1"}));
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesAndClearsTheirGuards)
{
    owner->StartRoutine(Guarded("first"));
    owner->Owner().SetActive(false);
    // The guard is cleared before SetActive returns, with no frame in between. Activating the
    // object again does not bring the first routine back.
    EXPECT_EQ(steps, (std::vector<std::string>{"first cleared"}));
    owner->Owner().SetActive(true);
    owner->StartRoutine(Guarded("second"));
    auto& self = GameObject::Create("self").AddComponent<Component>();
    self.StartRoutine(DestroysOwner(&self.Owner()));
    RunFrames(3);
    GameObject::Destroy(owner->Owner());
    EXPECT_EQ(steps, (std::vector<std::string>{"first cleared", "destroyed own owner", "second cleared"}));
    EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

TEST_F(Routines, StoppingByHandleEndsOnlyThatRoutine)
{
    auto first = owner->StartRoutine(Guarded("first"));
    auto second = owner->StartRoutine(Guarded("second"));
    first.Stop();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    // Stop clears the guard at once too; the second guard has no line because its routine is still
    // waiting.
    EXPECT_EQ(steps, (std::vector<std::string>{"first cleared"}));
}

} // namespace
} // namespace engine
