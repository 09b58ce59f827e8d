/*
 * Runs blocks of commands through a flowchart and checks the order of the commands, the signals
 * and completion action at the end, and the ids recorded as the reader's position. Commands made
 * by M leave their name in the trace, while a Hold keeps its block waiting until the test releases
 * it, which leaves room to stop, restart or refuse a run halfway. The counts of starts, ends and
 * progress steps add up over a whole test. After a release, frames have to run before the block
 * goes on.
 */
#include "core/connectivity/internet_connection.h"
#include "flowchart/runtime/commands/simple_commands.h"
#include "flowchart_fixture.h"
#include "support/log_watch.h"

namespace flowchart_tests
{
namespace
{
using verdel::Block;

TEST_F(FlowchartTest, ABlockOfQuickCommandsRunsToItsEndInTheFrameItStarts)
{
    auto& skipped = M("disabled");
    skipped.SetEnabled(false);
    auto& label = Add<verdel::Label>();
    Block& block = MakeBlock("Main", {&M("a"), &skipped, &label, &M("b")});
    int completed = 0;
    EXPECT_EQ(flowchart->LastBlockId, -1);
    EXPECT_EQ(flowchart->LastCommandId, -1);

    ASSERT_TRUE(flowchart->ExecuteBlock(&block, 0, [&] { ++completed; }));
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(flowchart->LastBlockId, block.ItemId());
    EXPECT_EQ(flowchart->LastCommandId, block.CommandList()[3]->ItemId());
    // Four commands are listed, but two steps are counted, as many as there are names in the
    // trace.
    EXPECT_EQ(progress.steps, 2);

    // Past the end: idle at once, with both signals and the completion action.
    ASSERT_TRUE(flowchart->ExecuteBlock(&block, 9, [&] { ++completed; }));
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(completed, 2);
}

TEST_F(FlowchartTest, BackgroundBlocksLeaveTheReadersPositionAlone)
{
    Block& main = MakeBlock("Main", {&M("a")});
    Block& side = MakeBlock("Side", {&M("b")});
    // Names the block to treat as background: it runs after Main but must not replace the recorded
    // ids.
    background.background = "Side";
    flowchart->ExecuteBlock(&main);
    flowchart->ExecuteBlock(&side);
    EXPECT_EQ(flowchart->LastBlockId, main.ItemId());
    EXPECT_EQ(flowchart->LastCommandId, main.CommandList()[0]->ItemId());
}

TEST_F(FlowchartTest, AWaitingCommandIsRecordedAndHoldsTheBlockUntilItContinues)
{
    auto& hold = Add<Hold>();
    Block& block = MakeBlock("Main", {&M("a"), &hold, &M("b")});
    flowchart->ExecuteBlock(&block);
    // Recorded on entry, so the position is already known while the block waits.
    EXPECT_EQ(flowchart->LastCommandId, hold.ItemId());
    RunFrames(3);
    EXPECT_TRUE(block.IsExecuting());
    EXPECT_EQ(block.ActiveCommand(), &hold);
    hold.Release();
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(block.IsExecuting());
}

TEST_F(FlowchartTest, StoppingAWaitingBlockEndsItOnceInTheSameFrame)
{
    auto& hold = Add<Hold>();
    Block& block = MakeBlock("Main", {&hold, &M("after")});
    int completed = 0;
    flowchart->ExecuteBlock(&block, 0, [&] { ++completed; });
    // Stop does its work within the call: no frame runs before the checks. The frames run
    // afterwards show that the old routine does not end the block a second time.
    block.Stop();
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_EQ(hold.stopped, 1);
    EXPECT_FALSE(hold.IsExecuting());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(completed, 1);
    RunFrames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(trace.empty());
}

TEST_F(FlowchartTest, ABlockStoppedAndStartedAgainRunsOnceAndReturnsToIdle)
{
    auto& hold = Add<Hold>();
    Block& block = MakeBlock("Main", {&hold, &M("after")});
    flowchart->ExecuteBlock(&block);
    // Both runs use the same block and command, so the routine left over from the first must not
    // take the second run's state for its own. Of the two ends counted, one comes from Stop and
    // one from the second run's finish.
    block.Stop();
    flowchart->ExecuteBlock(&block);
    RunFrames(2); // the first routine looks now, and must leave the second alone
    EXPECT_EQ(hold.entered, 2);
    hold.Release();
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"after"}));
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_EQ(ended, 2);
}

TEST_F(FlowchartTest, ACompletionActionMayStartTheNextRunWithItsOwnAction)
{
    auto& hold = Add<Hold>();
    Block& block = MakeBlock("Main", {&hold});
    int firstDone = 0;
    int secondDone = 0;
    // The action restarts the block from inside its own completion. For that the block must
    // already be idle, since a running one refuses to start, and the old action must be cleared
    // before it is called, or clearing would remove the new one.
    flowchart->ExecuteBlock(&block, 0,
                            [&]
                            {
                                ++firstDone;
                                flowchart->ExecuteBlock(&block, 0, [&] { ++secondDone; });
                            });
    hold.Release();
    RunFrames(1);
    EXPECT_EQ(firstDone, 1);
    EXPECT_TRUE(block.IsExecuting());
    hold.Release();
    RunFrames(1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
}

TEST_F(FlowchartTest, InFatalModeContinueNeitherMovesTheBarNorTheBlock)
{
    auto& hold = Add<Hold>();
    Block& block = MakeBlock("Main", {&hold, &M("after")});
    flowchart->ExecuteBlock(&block);
    quillmere::InternetConnection::SetFatalOffline();
    hold.Release();
    RunFrames(2);
    // The mode is static and would carry over into later tests.
    quillmere::InternetConnection::Reset();
    EXPECT_EQ(progress.steps, 0);
    EXPECT_TRUE(block.IsExecuting());
    EXPECT_TRUE(trace.empty());
}

TEST_F(FlowchartTest, RefusedStartsLogAndChangeNothing)
{
    auto& hold = Add<Hold>();
    Block& block = MakeBlock("Main", {&hold});
    auto& other = engine::GameObject::Create("Other").AddComponent<Block>();
    testing_support::ExpectErrorLine("Block must not be null");
    EXPECT_FALSE(flowchart->ExecuteBlock(nullptr));
    testing_support::ExpectErrorLine("Block must belong to the same gameobject as this Flowchart");
    EXPECT_FALSE(flowchart->ExecuteBlock(&other));
    EXPECT_TRUE(flowchart->ExecuteBlock(&block));
    EXPECT_FALSE(flowchart->ExecuteBlock(&block));
    EXPECT_TRUE(testing_support::Logged("Main cannot be called/executed, it is already running."));
    testing_support::ExpectErrorLine("Block Nonedoes not exist");
    flowchart->ExecuteBlock("None");
    // Of the five attempts one was accepted, and only that one raised the start signal.
    EXPECT_EQ(started, 1);
}

TEST_F(FlowchartTest, BlocksAreFoundByExactNameAndLabelsIgnoringCase)
{
    auto& label = Add<verdel::Label>();
    label.key = "Été";
    Block& block = MakeBlock("Chapter One", {&M("a"), &label});
    EXPECT_EQ(flowchart->FindBlock("Chapter One"), &block);
    EXPECT_EQ(flowchart->FindBlock("chapter one"), nullptr);
    // The index is the label's place in the whole command list, so 1 with one command before it.
    // Case is ignored for accented letters too.
    EXPECT_EQ(block.GetLabelIndex("ÉTÉ"), 1);
    EXPECT_EQ(block.GetLabelIndex(""), -1);
    // New blocks get a free name and the next item id.
    Block& made = flowchart->CreateBlock({1, 2});
    Block& again = flowchart->CreateBlock({0, 0});
    EXPECT_EQ(made.BlockName(), "New Block");
    EXPECT_EQ(again.BlockName(), "New Block 1");
    EXPECT_EQ(again.ItemId(), made.ItemId() + 1);
    // Blocks and commands share one run of ids, so a new block's id must also lie above those of
    // the commands.
    EXPECT_GT(made.ItemId(), label.ItemId());
}

TEST_F(FlowchartTest, IndentLevelsFollowOpeningAndClosingCommands)
{
    // Closing below zero stays at zero.
    class Opens : public verdel::Command
    {
    public:
        bool OpenBlock() const override { return true; }
    };
    class Closes : public verdel::Command
    {
    public:
        bool CloseBlock() const override { return true; }
    };
    auto& c0 = Add<Closes>();
    auto& o1 = Add<Opens>();
    auto& m2 = M("x");
    auto& c3 = Add<Closes>();
    Block& block = MakeBlock("Main", {&c0, &o1, &m2, &c3});
    (void)block;
    // A closing command lowers the level before taking it, and an opening one raises it only for
    // those after it: c0 stays at 0, o1 takes 0, m2 gets 1 and c3 drops back to 0.
    EXPECT_EQ(c0.IndentLevel(), 0);
    EXPECT_EQ(o1.IndentLevel(), 0);
    EXPECT_EQ(m2.IndentLevel(), 1);
    EXPECT_EQ(c3.IndentLevel(), 0);
    EXPECT_EQ(m2.CommandIndex(), 2);
    EXPECT_EQ(m2.ParentBlock(), &block);
}

} // namespace
} // namespace flowchart_tests
