/*
 * Checks how one episode's saved progress survives the trip from JSON text to a record and back,
 * and which pending calls go into it. The first tests feed raw JSON through ReadOne and compare
 * the text that WriteEpisode gives, so key order and spelling count as much as values. The later
 * ones build blocks by hand, push calls on a CallStack and look at what remains after a block ends
 * or a position is saved.
 */
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/commands/call.h"
#include "playback/controller/call_stack.h"
#include "playback/progress/episode_record_builder.h"
#include "playback/progress/progress_json.h"
#include "playback_fixture.h"

namespace playback_tests
{
namespace
{
using quillmere::CallstackItem;
using quillmere::ProgressJson;

// Pastes the raw JSON of one record in as the value of key "e". A failed read marks the test as
// failed but still returns a default record, so the caller runs on instead of dereferencing an
// empty result.
quillmere::EpisodeProgress ReadOne(const std::string& episode)
{
    auto read = ProgressJson::Read(R"({"EpisodeProgress": {"e": )" + episode + "}}", "p.json");
    EXPECT_TRUE(read);
    return read ? *read->Find("e") : quillmere::EpisodeProgress{};
}

TEST(ProgressRecords, CallStackFormsReadAndWriteAsTheCurrentForm)
{
    // Item1 and blockId give the first number of an entry, Item2 and commandIndex the second. The
    // last record holds both forms, with the newer key in lower case: it must be found whatever
    // its case and win over the old list, so {9, 9} does not appear.
    struct Case
    {
        const char* record;
        std::vector<CallstackItem> expected;
    } cases[] = {
        {R"({"CallStack": [{"Item1": 4, "Item2": 2}, {"Item1": 1, "Item2": 7}]})", {{4, 2}, {1, 7}}},
        {R"({})", {}},
        {R"({"callstackv2": [{"blockId": 3, "commandIndex": 0}], "CallStack": [{"Item1": 9, "Item2": 9}]})",
         {{3, 0}}},
    };
    for (const Case& c : cases)
    {
        auto record = ReadOne(c.record);
        EXPECT_EQ(record.CallStack(), c.expected) << c.record;
        const std::string text = ProgressJson::WriteEpisode(record).Dump();
        EXPECT_NE(text.find(R"("CallStackV2":[)"), std::string::npos) << text;
        // The closing quote and colon belong to the search text; without them it would also match
        // "CallStackV2".
        EXPECT_EQ(text.find(R"("CallStack":)"), std::string::npos) << text;
    }
}

TEST(ProgressRecords, ARecordRoundTripsInItsDeclaredOrder)
{
    // IsFinished, the call stack and three fields of the dialog status are left out here, and the
    // expected text has them at their declared places with default values.
    auto record = ReadOne(R"({"ChunkId": "main", "LastBlockId": 4, "LastCommandId": 40,
        "EpisodeProgressPercentage": 0.35, "CurrentFlowchartNumber": 2,
        "Variables": {"n": {"Type": "int", "Value": 3}, "f": {"Type": "float", "Value": 0.5},
                      "s": {"Type": "string", "Value": null}},
        "SpritesShown": {"Foreground": {"position": [0.25, 0.5], "tag": "hero"}},
        "AudioPlaying": "theme", "SayDialogStatus": {"CommandId": 0},
        "PlaythroughId": "p1", "BackgroundBlocks": [5, 6]})");
    // A saved null status reads back as a real status.
    EXPECT_FALSE(record.SayDialogStatus.isNull);
    EXPECT_EQ(ProgressJson::WriteEpisode(record).Dump(),
              R"({"ChunkId":"main","IsFinished":false,"LastBlockId":4,"LastCommandId":40,)"
              R"("EpisodeProgressPercentage":0.35,"CurrentFlowchartNumber":2,)"
              R"("Variables":{"n":{"Type":"int","Value":3},"f":{"Type":"float","Value":0.5},)"
              R"("s":{"Type":"string","Value":null}},)"
              R"("SpritesShown":{"Foreground":{"position":[0.25,0.5],"tag":"hero"}},"AudioPlaying":"theme",)"
              R"("SayDialogStatus":{"CommandId":0,"IsInConversation":false,"IsConversationPaused":false,)"
              R"("PreviousSide":0},"PlaythroughId":"p1","CallStackV2":[],"BackgroundBlocks":[5,6]})");
    // A new record: null status, no sprites, no background blocks.
    EXPECT_EQ(ProgressJson::WriteEpisode({}).Dump().substr(0, 30), R"({"ChunkId":null,"IsFinished":f)");
}

TEST(ProgressRecords, ADamagedDocumentIsAnErrorNamingTheFile)
{
    testing_support::ExpectErrorLine("progress/s.json");
    // One value of the wrong type, or one sprite layer with an unknown name, fails the whole read;
    // no partly filled record comes back.
    EXPECT_FALSE(
        ProgressJson::Read(R"({"EpisodeProgress": {"e": {"LastBlockId": "x"}}})", "progress/s.json"));
    EXPECT_FALSE(ProgressJson::Read(R"({"EpisodeProgress": {"e": {"SpritesShown": {"Sky": {}}}}})",
                                    "progress/s.json"));
}

class RecordBuilderTest : public PlaybackTest
{
};

TEST_F(RecordBuilderTest, APendingReturnLeavesOnlyWhenItsOwnCallReturns)
{
    auto& object = engine::GameObject::Create("F");
    auto& flowchart = object.AddComponent<verdel::Flowchart>();
    auto& a = flowchart.CreateBlock({0, 0});
    auto& b = flowchart.CreateBlock({0, 0});
    auto& other = flowchart.CreateBlock({0, 0});
    auto& call = object.AddComponent<verdel::Call>();
    a.CommandList() = {&call};
    a.SetExecutionInfo();
    quillmere::CallStack stack;
    stack.Pop(); // empty: nothing
    // The entry is matched by the block that was called, the third argument: the end of an
    // unrelated block leaves it, the end of b removes it.
    stack.Push(a, call, &b);
    stack.OnBlockEnd(other);
    EXPECT_EQ(stack.Size(), 1u);
    stack.OnBlockEnd(b);
    EXPECT_TRUE(stack.Empty());
}

TEST_F(RecordBuilderTest, ASavedCallDropsItselfAndTheEntriesInsideIt)
{
    auto& object = engine::GameObject::Create("F");
    auto& flowchart = object.AddComponent<verdel::Flowchart>();
    std::vector<verdel::Block*> blocks;
    std::vector<verdel::Call*> calls;
    for (int i = 0; i < 3; ++i)
    {
        auto& block = flowchart.CreateBlock({0, 0});
        auto& call = object.AddComponent<verdel::Call>();
        call.SetItemId(100 + i);
        auto& filler = object.AddComponent<verdel::Call>();
        filler.SetItemId(200 + i);
        // The filler takes index 0, so the call has index 1 and cannot be mistaken for a zero
        // default.
        block.CommandList() = {&filler, &call};
        block.SetExecutionInfo();
        blocks.push_back(&block);
        calls.push_back(&call);
    }
    // A (outermost) called B, which called C in the same frame; the position recorded is A's call.
    quillmere::CallStack stack;
    stack.Push(*blocks[0], *calls[0], blocks[1]);
    stack.Push(*blocks[1], *calls[1], blocks[2]);
    struct Case
    {
        // The position is given by item ids, while the expected entries hold a block id and a
        // command index. Command 100 is the outermost pending call, so both entries go; 101 drops
        // only its own and keeps the first block's; 202 is a filler with no entry, so both stay,
        // innermost first.
        int block, command;
        std::vector<CallstackItem> expected;
    } cases[] = {
        {blocks[0]->ItemId(), 100, {}},
        {blocks[1]->ItemId(), 101, {{blocks[0]->ItemId(), 1}}},
        {blocks[2]->ItemId(), 202, {{blocks[1]->ItemId(), 1}, {blocks[0]->ItemId(), 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quillmere::EpisodeRecordBuilder::SavedCallStack(stack, c.block, c.command), c.expected)
            << c.command;
}

} // namespace
} // namespace playback_tests
