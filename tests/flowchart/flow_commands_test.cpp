/*
 * Checks how a block moves through its commands: branches, loops, breaks, calls, jumps, waits and
 * stops. Each test lays out a command list with marks between the flow commands, executes it and
 * compares the trace with the marks that should have been reached. Conditions and changes work on
 * a single integer variable, so its value decides the path. Run reads the trace straight after
 * execution without advancing a frame, so tests that need time to pass build and execute their
 * blocks themselves.
 */
#include "flowchart/runtime/commands/call.h"
#include "flowchart/runtime/commands/condition.h"
#include "flowchart/runtime/commands/simple_commands.h"
#include "flowchart_fixture.h"
#include "support/log_watch.h"

namespace flowchart_tests
{
namespace
{
using namespace verdel;

class FlowCommandsTest : public FlowchartTest
{
protected:
    void SetUp() override
    {
        FlowchartTest::SetUp();
        // Tests that set no value rely on the variable starting at 0, such as the loop that makes
        // three passes while it is below 3.
        counter = &Add<IntegerVariable>();
        counter->SetKey("n");
        counter->SetScope(VariableScope::Public);
        flowchart->Variables().push_back(counter);
    }

    // Adds a command that compares the counter with a constant. The type defaults to If; ElseIf
    // and While are filled in the same way.
    template <class T = If>
    T& Test(CompareOperator op, int value)
    {
        T& condition = Add<T>();
        condition.variable = counter;
        condition.compareOperator = op;
        condition.integerData.val = value;
        return condition;
    }
    SetVariable& Change(SetOperator op, int value)
    {
        auto& set = Add<SetVariable>();
        set.variable = counter;
        set.setOperator = op;
        set.integerData.val = value;
        return set;
    }
    // The start value is an index into the command list. The trace is not cleared here, so a test
    // that runs twice clears it in between.
    std::vector<std::string> Run(std::vector<Command*> commands, int start = 0)
    {
        Block& block = MakeBlock("Main", std::move(commands));
        flowchart->ExecuteBlock(&block, start);
        return trace;
    }

    IntegerVariable* counter = nullptr;
};

using Trace = std::vector<std::string>;

TEST_F(FlowCommandsTest, OnlyTheFirstBranchWhoseTestHoldsRuns)
{
    // With 2, the If fails and the ElseIf holds. When its branch ends at the Else, control skips
    // to the End, so "else" is missing.
    counter->value_ = 2;
    EXPECT_EQ(Run({&Test(CompareOperator::Equals, 1), &M("if"), &Test<ElseIf>(CompareOperator::Equals, 2),
                   &M("elseif"), &Add<Else>(), &M("else"), &Add<End>(), &M("after")}),
              (Trace{"elseif", "after"}));
}

TEST_F(FlowCommandsTest, AnElseIfAfterAnEmptyTrueBranchTestsItself)
{
    // The If holds but has no commands of its own, so control steps straight onto the ElseIf. It
    // must evaluate its own test there and not be skipped as the end of a finished branch.
    counter->value_ = 1;
    EXPECT_EQ(Run({&Test(CompareOperator::Equals, 1), &Test<ElseIf>(CompareOperator::Equals, 1), &M("elseif"),
                   &Add<End>(), &M("after")}),
              (Trace{"elseif", "after"}));
}

TEST_F(FlowCommandsTest, AFailedTestBeforeAClosingLastEndStopsTheBlockOnce)
{
    // The End is the last command, so nothing follows for the failed If to jump to. The block must
    // end, and signal it a single time.
    EXPECT_EQ(Run({&M("before"), &Test(CompareOperator::Equals, 5), &M("if"), &Add<End>()}),
              (Trace{"before"}));
    EXPECT_EQ(ended, 1);
}

TEST_F(FlowCommandsTest, AWhileRepeatsItsBranchUntilTheTestFails)
{
    // The passes start with the counter at 0, 1 and 2; at 3 the test fails and control goes on
    // after the End.
    EXPECT_EQ(Run({&Test<While>(CompareOperator::LessThan, 3), &M("pass"), &Change(SetOperator::Add, 1),
                   &Add<End>(), &M("after")}),
              (Trace{"pass", "pass", "pass", "after"}));
    EXPECT_EQ(ended, 1);
}

TEST_F(FlowCommandsTest, BreakLeavesTheWhileThatEnclosesIt)
{
    // An inner loop that has run out before the Break does not capture it.
    auto& inner = Test<While>(CompareOperator::LessThan, 0);
    // In the first pass the counter becomes 1, the inner loop fails its test, and so does the If.
    // In the second it becomes 2, the If holds and Break goes past the outer End to "after".
    EXPECT_EQ(Run({&Test<While>(CompareOperator::LessThan, 10), &M("pass"), &Change(SetOperator::Add, 1),
                   &inner, &M("inner"), &Add<End>(), &Test(CompareOperator::Equals, 2), &Add<Break>(),
                   &Add<End>(), &Add<End>(), &M("after")}),
              (Trace{"pass", "pass", "after"}));
    trace.clear();
    // With no loop around it, Break simply goes on to the next command.
    EXPECT_EQ(Run({&Add<Break>(), &M("next")}), (Trace{"next"}));
}

TEST_F(FlowCommandsTest, AnEndLoopsBackWhenResumedInsideALoop)
{
    // Starting in the middle of the loop, as a resumed reader does: End.Loop was never set.
    auto& end = Add<End>();
    // Index 1 skips the While. The End still has to find it by looking back: the counter is 1, the
    // test holds, a second pass makes it 2 and the loop is over.
    EXPECT_EQ(Run({&Test<While>(CompareOperator::LessThan, 2), &M("pass"), &Change(SetOperator::Add, 1), &end,
                   &M("after")},
                  1),
              (Trace{"pass", "pass", "after"}));
    EXPECT_TRUE(end.Loop);
}

TEST_F(FlowCommandsTest, CallingItsOwnBlockRestartsItAtTheTop)
{
    for (CallMode mode : {CallMode::Stop, CallMode::Continue, CallMode::WaitUntilFinished})
    {
        trace.clear();
        auto& call = Add<Call>();
        call.callMode = mode;
        // This test ends the recursion: the first run raises the counter to 1 and calls, the
        // second raises it to 2 and skips the call.
        auto& once = Test(CompareOperator::Equals, 1);
        Block& block = MakeBlock("Loop" + std::to_string(int(mode)),
                                 {&M("top"), &Change(SetOperator::Add, 1), &once, &call, &Add<End>()});
        // The target is set afterwards because the block is built from a list that already
        // contains the call.
        call.targetBlock = &block;
        counter->value_ = 0;
        flowchart->ExecuteBlock(&block);
        // The outcome is the same in the three modes, including the waiting one, where the block
        // would otherwise wait for itself.
        EXPECT_EQ(trace, (Trace{"top", "top"}));
        EXPECT_FALSE(block.IsExecuting());
    }
}

TEST_F(FlowCommandsTest, ACallThatWaitsGoesOnWhenTheCalledBlockEnds)
{
    auto& hold = Add<Hold>();
    Block& called = MakeBlock("Called", {&hold});
    auto& call = Add<Call>();
    call.callMode = CallMode::WaitUntilFinished;
    call.targetBlock = &called;
    Block& caller = MakeBlock("Caller", {&call, &M("after")});
    flowchart->ExecuteBlock(&caller);
    RunFrames(2);
    // The caller is still held after two frames, since the called block sits in its Hold until
    // Release.
    EXPECT_TRUE(trace.empty());
    hold.Release();
    RunFrames(2);
    EXPECT_EQ(trace, (Trace{"after"}));
    EXPECT_FALSE(caller.IsExecuting());
}

TEST_F(FlowCommandsTest, ACallToARunningBlockOfAnotherFlowchartWarnsAndGoesOn)
{
    auto& other = engine::GameObject::Create("Other");
    auto& otherFlowchart = other.AddComponent<Flowchart>();
    // The Hold is never released, so its block is still running when the call reaches it.
    auto& hold = other.AddComponent<Hold>();
    auto& running = otherFlowchart.CreateBlock({0, 0});
    running.SetBlockName("Busy");
    running.CommandList() = {&hold};
    running.SetExecutionInfo();
    otherFlowchart.ExecuteBlock(&running);
    auto& call = Add<Call>();
    call.callMode = CallMode::WaitUntilFinished;
    call.targetFlowchart = &otherFlowchart;
    call.targetBlock = &running;
    // Run advances no frames, so the mark shows that the call went on at once despite its waiting
    // mode.
    EXPECT_EQ(Run({&call, &M("after")}), (Trace{"after"}));
    EXPECT_TRUE(testing_support::Logged("Busy cannot be called/executed, it is already running."));
}

TEST_F(FlowCommandsTest, JumpsFindLabelsWithTheSameCapitalsOnly)
{
    auto& jump = Add<Jump>();
    jump._targetLabel.val = "Skip";
    auto& label = Add<Label>();
    label.key = "Skip";
    EXPECT_EQ(Run({&jump, &M("skipped"), &label, &M("landed")}), (Trace{"landed"}));

    trace.clear();
    auto& wrong = Add<Jump>();
    // The label differs only in its capital, so the jump finds nothing, logs the key it looked for
    // and continues with the next command.
    wrong._targetLabel.val = "skip";
    auto& label2 = Add<Label>();
    label2.key = "Skip";
    flowchart->StopAllBlocks();
    Block& block = MakeBlock("Other", {&wrong, &M("next"), &label2});
    flowchart->ExecuteBlock(&block);
    EXPECT_EQ(trace, (Trace{"next"}));
    EXPECT_TRUE(testing_support::Logged("Label not found: skip"));
}

TEST_F(FlowCommandsTest, AWaitHoldsItsBlockForItsGameTime)
{
    auto& wait = Add<Wait>();
    wait._duration.val = 0.5f;
    Block& block = MakeBlock("Main", {&wait, &M("after")});
    flowchart->ExecuteBlock(&block);
    RunSeconds(0.4);
    EXPECT_TRUE(trace.empty());
    RunSeconds(0.2);
    EXPECT_EQ(trace, (Trace{"after"}));
    EXPECT_FALSE(block.IsExecuting());

    // Stopped part-way and started again, the block waits the whole time anew: the first wait's timer is
    // gone with the stop.
    trace.clear();
    flowchart->ExecuteBlock(&block);
    // Stopping at 0.3 seconds leaves 0.2 of the first wait. Had its timer survived, the mark would
    // appear 0.2 seconds into the second run; it must be absent after 0.4 and present after 0.6.
    RunSeconds(0.3);
    block.Stop();
    flowchart->ExecuteBlock(&block);
    RunSeconds(0.4);
    EXPECT_TRUE(trace.empty());
    RunSeconds(0.2);
    EXPECT_EQ(trace, (Trace{"after"}));
}

TEST_F(FlowCommandsTest, StopEndsTheBlock)
{
    EXPECT_EQ(Run({&M("a"), &Add<Stop>(), &M("b")}), (Trace{"a"}));
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace flowchart_tests
