// Stopping at each point where the story waits for the reader, saving, starting afresh from the record and
// playing on with the same answers ends with the variables and the gems of the unbroken run.
#include "playback/progress/episode_record_builder.h"
#include "playback_fixture.h"

namespace playback_tests
{
namespace
{
// Start: a background block, a prompt, a wait-call whose block at once calls another with a loop of
// prompts, a premium prompt after the inner return, and a last prompt after the outer one.
const char* Story = R"json({
  "Name": "Flowchart (intro)", "FirstBlockId": 1,
  "Variables": [{"Key": "n", "Type": "integer", "Value": 0}, {"Key": "i", "Type": "integer", "Value": 0},
                {"Key": "ambient", "Type": "integer", "Value": 0}, {"Key": "forever", "Type": "boolean", "Value": true},
                {"Key": "path", "Type": "string", "Value": ""}],
  "Blocks": [
    {"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [
      {"Tag": "set", "itemId": 10, "variable": "n", "setOperator": "Add", "integerData": {"integerVal": 1}},
      {"Tag": "bg", "itemId": 11, "__TaggedProperties": {"block": "b:ambient"}},
      {"Tag": "ask", "itemId": 12},
      {"Tag": "call", "itemId": 13, "callMode": "WaitUntilFinished", "__TaggedProperties": {"targetBlock": "b:chapter"}},
      {"Tag": "ask", "itemId": 14},
      {"Tag": "set", "itemId": 15, "variable": "n", "setOperator": "Add", "integerData": {"integerVal": 1000}}]},
    {"Tag": "b:chapter", "Name": "Chapter", "ItemId": 2, "Commands": [
      {"Tag": "set", "itemId": 20, "variable": "n", "setOperator": "Add", "integerData": {"integerVal": 10}},
      {"Tag": "call", "itemId": 21, "callMode": "WaitUntilFinished", "__TaggedProperties": {"targetBlock": "b:scene"}},
      {"Tag": "set", "itemId": 22, "variable": "n", "setOperator": "Add", "integerData": {"integerVal": 20}},
      {"Tag": "ask", "itemId": 23, "cost": 5}]},
    {"Tag": "b:scene", "Name": "Scene", "ItemId": 3, "Commands": [
      {"Tag": "while", "itemId": 30, "variable": "i", "compareOperator": "LessThan", "integerData": {"integerVal": 2}},
      {"Tag": "set", "itemId": 31, "variable": "i", "setOperator": "Add", "integerData": {"integerVal": 1}},
      {"Tag": "ask", "itemId": 32},
      {"Tag": "wait", "itemId": 33, "_duration": {"floatVal": 0.2}},
      {"Tag": "end", "itemId": 34},
      {"Tag": "set", "itemId": 35, "variable": "n", "setOperator": "Add", "integerData": {"integerVal": 100}}]},
    {"Tag": "b:ambient", "Name": "Ambient", "ItemId": 4, "Commands": [
      {"Tag": "set", "itemId": 40, "variable": "ambient", "setOperator": "Assign", "integerData": {"integerVal": 7}},
      {"Tag": "while", "itemId": 41, "variable": "forever", "compareOperator": "Equals", "booleanData": {"booleanVal": true}},
      {"Tag": "wait", "itemId": 42, "_duration": {"floatVal": 0.5}},
      {"Tag": "end", "itemId": 43}]}
  ]})json";

// What two runs are compared by. The variables are kept as JSON text, so one string comparison
// covers their names, types, values and order.
struct Outcome
{
    std::string variables;
    int gems = 0;
    int prompts = 0;
};

class ResumeReplayTest : public PlaybackTest
{
protected:
    // Answers the prompts that are left and collects the result. The caller passes how many were
    // answered before the stop, since AnswerAll counts just those of the present run: stopped at
    // 3, the total is 3 + 2 = 5.
    Outcome Finish(int answered)
    {
        Outcome outcome;
        outcome.prompts = answered + AnswerAll();
        auto* manager = quillmere::GameplayManager::Instance();
        // A throwaway record: the variables go through the same writer as a save, and the rest of
        // its text is ignored.
        quillmere::EpisodeProgress record;
        record.Variables = quillmere::EpisodeRecordBuilder::VariablesToDict(*manager->CurrentFlowchart());
        outcome.variables = quillmere::ProgressJson::WriteEpisode(record).View().Find("Variables").Dump();
        outcome.gems = Ask::GemsSpent();
        return outcome;
    }
};

TEST_F(ResumeReplayTest, EveryWaitingPointResumesToTheSameEnd)
{
    Play(Story);
    const Outcome unbroken = Finish(0);
    // Prompt 12 once, prompt 32 twice in the loop, then 23 and 14.
    ASSERT_EQ(unbroken.prompts, 5);
    // 1 + 10 + 100 + 20 + 1000, each set command on n run once. The steps differ in size, so a
    // step skipped or repeated on resume shows in the sum.
    EXPECT_NE(unbroken.variables.find(R"("n":{"Type":"int","Value":1131})"), std::string::npos)
        << unbroken.variables;
    // The background block assigns 7 rather than adding it, so running that block again after a
    // resume does not change the result.
    EXPECT_NE(unbroken.variables.find(R"("ambient":{"Type":"int","Value":7})"), std::string::npos);
    EXPECT_EQ(unbroken.gems, 5);

    // The stop is the number of prompts already answered, so 0 saves at the first prompt and 4 at
    // the last one.
    for (int stop = 0; stop < unbroken.prompts; ++stop)
    {
        SCOPED_TRACE("stopped at prompt " + std::to_string(stop));
        // The gem count and the store outlive a run and are cleared by hand, or the previous stop
        // would leak into this one.
        EndRun();
        Ask::GemsSpent() = 0;
        store = FakeProgressStore();
        Play(Story);
        AnswerAll(stop);
        // The next prompt need not be up at once: in the loop a wait command stands between two
        // prompts. Saving before it is up would record some other position.
        ASSERT_TRUE(RunUntilQuietly([] { return !Ask::Waiting().empty(); }, 300));
        quillmere::GameplayManager::Instance()->Save();
        // Gems are counted outside the record, so the amount is carried over by hand. At stop 4
        // the premium prompt is already answered, and the total must still end at 5, not 10.
        const int gemsBefore = Ask::GemsSpent();
        EndRun();

        Ask::GemsSpent() = gemsBefore;
        Play(Story, store.Reload());
        // Needed above all for stop 0, where a run that ignored the record and began anew would
        // give the same variables, gems and prompt count.
        EXPECT_TRUE(testing_support::Logged("Loading position in episode"));
        const Outcome resumed = Finish(stop);
        EXPECT_EQ(resumed.variables, unbroken.variables);
        EXPECT_EQ(resumed.gems, unbroken.gems);
        EXPECT_EQ(resumed.prompts, unbroken.prompts);
    }
}

} // namespace
} // namespace playback_tests
