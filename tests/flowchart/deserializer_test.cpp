/*
 * Feeds chunks of flowchart, entity and mapping texts plus an asset bundle to a deserializer and
 * checks the objects, progress reports and log lines that result. Deserializing is a routine on a
 * host component, so a helper runs frames until it ends; a failed chunk leaves the result empty.
 * One deserializer serves a whole test, and its tags last from one chunk to the next, which lets
 * references cross chunks. Some tests replace the slice clock to see how building spreads over
 * frames, others damage a text and check that nothing stays behind.
 */
#include "engine/reflect/reflect_error.h"
#include "engine/scene/scene_manager.h"
#include "episode_fixture.h"
#include "flowchart/episode/command_reader_converter.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/commands/call.h"
#include "flowchart/runtime/flowchart.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

namespace flowchart_tests
{
namespace
{
using quillmere::DeserializationResult;

// Block A refers to block:b before that is defined, and its last command has a tag that nothing
// maps. With FirstBlockId -1 the first block in the list becomes the initial one.
const char* Flowchart = R"({
  "Name": "Episode One", "Version": 3, "LocalizationId": "ep1", "FirstBlockId": -1, "TotalCheckpoints": 4,
  "Variables": [{"Key": "n", "Type": "integer", "Value": 1}, {"Key": "flag", "Type": "Boolean", "Value": false}],
  "Blocks": [
    {"Tag": "block:a", "Name": "A", "ItemId": 1, "PositionX": 5, "Commands": [
      {"Tag": "command:variable:set_variable", "itemId": 10, "variable": "n", "setOperator": "Add",
       "integerData": {"integerVal": 2}},
      {"Tag": "call", "itemId": 11, "callMode": "WaitUntilFinished", "__TaggedProperties": {"targetBlock": "block:b"}},
      {"Tag": "no-such-command", "itemId": 12}]},
    {"Tag": "block:b", "Name": "B", "ItemId": 2, "Commands": [
      {"Tag": "command:variable:set_variable", "itemId": 20, "variable": "flag", "booleanData": {"booleanVal": true}}]}
  ]})";
// Maps the call alone, so set_variable has to be found through its fallback tag.
const char* Mapping = R"({"Version": "1", "Mapping": {"call": "Verdel.Call"}})";
// Picture and Later name the same asset, one to be loaded at once and the other deferred.
const char* Entities = R"([{"TypeTag": "note", "Tag": "note:1", "text": "Hello", "Tint": "FF000080",
  "Picture": "pic", "Later": "pic", "__TaggedProperties": {"Scene": "block:b"}}])";

class DeserializerTest : public EpisodeTest
{
protected:
    void SetUp() override
    {
        EpisodeTest::SetUp();
        deserializer = std::make_unique<quillmere::Deserializer>(EpisodeTypes());
        deserializer->SetEntityMapping(
            quillmere::CommandMapping::Parse(R"({"Mapping": {"note": "Tests.Note"}})"));
        host = &engine::GameObject::Create("Host").AddComponent<engine::Component>();
    }

    quillmere::ChunkFiles Files(std::string flowchart = Flowchart, std::string entities = Entities,
                                std::string mapping = Mapping)
    {
        // Made once per test and then shared; a test that needs another bundle sets it before
        // calling this.
        if (!bundle)
            bundle = Bundle({{"__manifest", R"({"pic": "Assets/pic.png"})"}, {"pic", "picture bytes"}});
        return {std::move(flowchart), std::move(entities), std::move(mapping), {}, bundle};
    }
    // Runs one chunk to its end; the result when there is one.
    std::optional<DeserializationResult> Deserialize(quillmere::ChunkFiles files)
    {
        std::optional<DeserializationResult> result;
        bool done = false;
        // Cleared so that a second run in the same test is counted from zero.
        reports.clear();
        // The result callback is not called after a failure, so Finish sets the flag that tells
        // when the run is over.
        host->StartRoutine(
            Finish(deserializer->Deserialize(
                       std::move(files), [&](DeserializationResult r) { result = std::move(r); }, {},
                       engine::Progress<float>([this](float p) { reports.push_back(p); })),
                   &done));
        RunUntil([&] { return done; });
        return result;
    }
    // Takes the routine by value, so that the coroutine's own frame keeps it until it is awaited.
    static engine::Routine Finish(engine::Routine work, bool* done)
    {
        co_await std::move(work);
        *done = true;
    }

    std::unique_ptr<quillmere::Deserializer> deserializer;
    std::shared_ptr<quillmere::ManagedAssetBundle> bundle;
    engine::Component* host = nullptr;
    std::vector<float> reports;
};

TEST_F(DeserializerTest, AChunkBecomesARunningFlowchart)
{
    testing_support::ExpectErrorLine(
        "Can't find a matching mapped type for command with tag 'no-such-command'");
    auto result = Deserialize(Files());
    ASSERT_HAS_VALUE(result);
    verdel::Flowchart& flowchart = *result->Flowchart;
    EXPECT_EQ(flowchart.Owner().Name(), "Episode One");
    EXPECT_EQ(flowchart.Version(), 3);
    EXPECT_EQ(flowchart.LocalizationId(), "ep1");
    EXPECT_EQ(result->TotalCheckpoints, 4);
    EXPECT_EQ(result->DefaultLanguage, "en");
    // An extra block that the deserializer adds itself; the text has no such name.
    EXPECT_TRUE(flowchart.HasBlock("__InitialBlock"));
    ASSERT_NE(result->InitialBlock, nullptr);
    EXPECT_EQ(result->InitialBlock->BlockName(), "A");
    EXPECT_EQ(result->InitialBlock->Rect().x, 5);
    EXPECT_EQ(reports.back(), 1.0f);
    EXPECT_TRUE(testing_support::Logged(
        "Used fallback type Verdel.SetVariable for tag 'command:variable:set_variable'"));

    // The entity is registered by its tag with its assets and its reference to a block.
    ASSERT_EQ(result->Entities.size(), 1u);
    auto* note = dynamic_cast<Note*>(result->Entities[0]);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Text, "Hello");
    EXPECT_NEAR(note->Tint.rgba.a, 128.0f / 255.0f, 1e-6);
    EXPECT_NE(note->Picture, nullptr);
    EXPECT_EQ(result->AssetsToIds.at(note->Picture.get()), "pic");
    ASSERT_NE(note->Later, nullptr);
    EXPECT_EQ(result->DeferredAssets.at("pic"), note->Later);
    // Asking for the object is what loads it, so this check has to come first.
    EXPECT_FALSE(note->Later->IsLoaded());
    EXPECT_NE(note->Later->AssetObject(), nullptr);
    EXPECT_EQ(note->Scene, flowchart.FindBlock("B"));
    EXPECT_EQ(deserializer->TagManager().GetOfType<Note>().size(), 1u);

    RunFrames(1);
    ASSERT_TRUE(flowchart.ExecuteBlock(result->InitialBlock));
    RunFrames(3);
    // A adds 2 to the starting 1, and B sets the flag while A waits for the call to finish.
    EXPECT_EQ(flowchart.GetIntegerVariable("n"), 3);
    EXPECT_TRUE(flowchart.GetBooleanVariable("flag"));
    EXPECT_FALSE(result->InitialBlock->IsExecuting());
    EXPECT_EQ(flowchart.LastCommandId, 12); // the filler only continued
}

TEST_F(DeserializerTest, EachStepReportsItsProgress)
{
    // Without blocks: the flowchart's three steps (read, blocks found, done) scaled into its part of the
    // run, then the run's own steps after it, the entities and the end.
    auto result = Deserialize(Files(R"({"Name": "Empty", "FirstBlockId": -1, "Blocks": []})", "[]"));
    ASSERT_HAS_VALUE(result);
    EXPECT_EQ(result->Flowchart->Owner().Name(), "Empty");
    // 0.85 comes twice: as the flowchart's last step, 1 scaled by 0.85, and as the run's own step
    // right after it.
    const std::vector<float> expected{0.85f * 0.15f, 0.85f * 0.25f, 0.85f, 0.85f, 0.95f, 1.0f};
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(reports[i], expected[i]) << "report " << i;

    // Each block adds its own step to the flowchart's part.
    testing_support::ExpectErrorLine("no-such-command");
    auto two = Deserialize(Files());
    ASSERT_HAS_VALUE(two);
    EXPECT_EQ(reports.size(), expected.size() + 2);
}

TEST_F(DeserializerTest, ABadFileEndsTheRunWithItsNameAndLeavesNothingBuilt)
{
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // A row holds the three texts and a part of the log line they must cause. The rows with
    // damaged entities have sound blocks, so there the flowchart is already built when the run
    // fails and must be taken down again.
    struct Case
    {
        std::string flowchart, entities, mapping, expected;
    } cases[] = {
        {"{\"Blocks\": [", Entities, Mapping, "flowchart.json: Damaged JSON"},
        {R"({"Version": "three"})", Entities, Mapping, "flowchart.json: Expected an integer"},
        {R"({"Blocks": [{"Tag": "b", "Commands": [{"tag": "call"}]}]})", Entities, Mapping,
         "flowchart.json: Command contains no 'Tag' property."},
        {R"({"Blocks": [{"Tag": "b", "Commands": [{"Tag": "call", "__TaggedElements": {"startLabel": {"4": "b"}}}]}]})",
         Entities, Mapping, "flowchart.json: "},
        {R"({"Variables": )" + deep + "}", Entities, Mapping, "flowchart.json: Nesting deeper"},
        {R"({"Blocks": [{"Tag": "b", "Commands": [{"Tag": "call"}]}]})", Entities,
         R"({"Mapping": {"call": "Verdel.Flowchart"}})",
         "flowchart.json: Can't make a command for tag 'call'"},
        {R"({"Variables": [{"Key": "x", "Type": "float", "Value": 1}]})", Entities, Mapping,
         "Variables with type 'float' not currently supported."},
        {R"({"Blocks": [{"Tag": "b", "Commands": []}]})", R"([{"Tag": "x"}])", Mapping,
         "entities.json: Could not find TypeTag property."},
        {R"({"Blocks": [{"Tag": "b", "Commands": []}]})", R"([{"TypeTag": "block"}])", Mapping,
         "entities.json: Could not find type with tag: 'block'."},
        {R"({"Blocks": [{"Tag": "b", "Commands": []}]})", R"([{"TypeTag": "note", "Text": "untagged"}])",
         Mapping, "entities.json: The entity has no 'EntityTag'. (at [0])"},
        {Flowchart, Entities, "{", "command-mapping.json: Damaged JSON"},
    };
    for (const Case& c : cases)
    {
        testing_support::ExpectErrorLine(c.expected);
        testing_support::ExpectErrorLine("Can't find a matching mapped type");
        EXPECT_FALSE(Deserialize(Files(c.flowchart, c.entities, c.mapping))) << c.expected;
        EXPECT_TRUE(testing_support::Logged(c.expected)) << c.expected;
        // A frame runs before the search, so that objects whose destruction waits for the end of
        // the frame are gone.
        RunFrames(1);
        EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(true).empty()) << c.expected;
        EXPECT_FALSE(deserializer->TagManager().IsSet("b")) << c.expected;
        // A reference still pending could be resolved by a later chunk and written into an object
        // that no longer exists.
        EXPECT_EQ(deserializer->TagManager().PendingCount(), 0u) << c.expected;
    }
    // The same deserializer still reads a sound chunk afterwards.
    testing_support::ExpectErrorLine("no-such-command");
    EXPECT_TRUE(Deserialize(Files()));
}

TEST_F(DeserializerTest, BlocksAreFoundWhateverTheirTextsHold)
{
    // Brackets, commas and escaped quotes inside strings, nested values, and a "Blocks" key given twice (the
    // second spelled with an escape): the last one holds, as in any parse.
    const std::string text = R"({"Name": "x [y], {z}",
      "Blocks": [{"Tag": "old", "Commands": []}],
      "Bl\u006fcks" :
        [ {"Tag": "a,]}", "Name": "say \"]\" \\", "Extra": [[1, 2], {"k": [3]}], "Commands": [
            {"Tag": "command:flow:label", "key": "{["}, {"Tag": "command:flow:label", "key": "\\"}]} ,
          {"Tag": "b", "Commands": [] }
        ],
      "Version": 2})";
    auto result = Deserialize(Files(text, "[]"));
    ASSERT_HAS_VALUE(result);
    EXPECT_EQ(result->Flowchart->Owner().Name(), "x [y], {z}");
    EXPECT_EQ(result->Flowchart->Version(), 2);
    // The two blocks of the last list and the setup block; those of the earlier list must not be
    // built.
    ASSERT_EQ(result->Flowchart->Owner().GetComponents<verdel::Block>().size(), 3u);
    EXPECT_EQ(result->InitialBlock->BlockName(), "say \"]\" \\");
    EXPECT_EQ(result->InitialBlock->CommandList().size(), 2u);
    EXPECT_TRUE(deserializer->TagManager().IsSet("a,]}"));
    EXPECT_TRUE(deserializer->TagManager().IsSet("b"));
    EXPECT_FALSE(deserializer->TagManager().IsSet("old"));

    auto none = Deserialize(Files(R"({"Blocks": null, "Name": "n"})", "[]"));
    ASSERT_HAS_VALUE(none);
    EXPECT_EQ(none->Flowchart->Owner().GetComponents<verdel::Block>().size(), 1u); // only the setup block
    // A null counts as no blocks, while an object in place of the array is an error.
    testing_support::ExpectErrorLine("flowchart.json: Expected an array (at Blocks)");
    EXPECT_FALSE(Deserialize(Files(R"({"Blocks": {"Tag": "c"}})", "[]")));
}

TEST_F(DeserializerTest, DamageInALaterBlockIsFoundBeforeAnyBlockIsBuilt)
{
    // The message is the whole file's: the line and column of the fault in it.
    const std::string text =
        "{\"Blocks\": [\n{\"Tag\": \"a\", \"Commands\": []},\n{\"Tag\": \"b\" \"Commands\": []}]}";
    std::string message;
    // Parsing the whole text here yields the parser's own message, which the deserializer must
    // repeat. The comma is missing after "b" on the third line, and a position counted within that
    // block alone would not match.
    try
    {
        (void)engine::JsonValue::Parse(text);
    }
    catch (const engine::ReadError& error)
    {
        message = error.what();
    }
    ASSERT_NE(message.find("line 3"), std::string::npos) << message;
    testing_support::ExpectErrorLine("flowchart.json: " + message);
    EXPECT_FALSE(Deserialize(Files(text, "[]")));
    EXPECT_TRUE(reports.empty()); // not even the top level was read
    EXPECT_FALSE(deserializer->TagManager().IsSet("a"));
    RunFrames(1);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(true).empty());
}

TEST_F(DeserializerTest, ABundleWithoutAManifestFailsBeforeBuildingAnything)
{
    // Set before Files is called, which would otherwise make the usual bundle with a manifest.
    bundle = Bundle({{"pic", "x"}}, "plain.bytes");
    testing_support::ExpectErrorLine("Can't find '__manifest' asset in asset bundle.");
    testing_support::ExpectErrorLine("Couldn't load asset");
    EXPECT_FALSE(Deserialize(Files()));
    // No frame runs before this check, since the failure must come before a flowchart is made.
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(true).empty());
}

TEST_F(DeserializerTest, BlocksAreBuiltInSlicesOfAMillisecondAFrame)
{
    std::string blocks;
    for (int i = 0; i < 7; ++i)
        blocks += std::string(i ? "," : "") + R"({"Tag": "b)" + std::to_string(i) + R"(", "ItemId": )" +
                  std::to_string(i) + R"(, "Commands": [{"Tag": "command:flow:label"}]})";
    double now = 0;
    // Each reading is 0.4 ms after the last, so 0.4, 0.8 and 1.2 ms have passed after the first
    // three blocks, and the third one ends the slice. Seven blocks thus fall into 3, 3 and 1.
    deserializer->SetSliceClock([&] { return now += 0.4; });
    std::vector<std::int64_t> frames;
    std::optional<DeserializationResult> result;
    bool done = false;
    host->StartRoutine(
        Finish(deserializer->Deserialize(
                   Files(R"({"FirstBlockId": 3, "Blocks": [)" + blocks + "]}", "[]"),
                   [&](DeserializationResult r) { result = std::move(r); }, {},
                   engine::Progress<float>([&](float) { frames.push_back(engine::Time::FrameCount()); })),
               &done));
    RunUntil([&] { return done; });
    ASSERT_HAS_VALUE(result);
    // Chosen by item id: this is the fourth block, not the first as with -1.
    EXPECT_EQ(result->InitialBlock->ItemId(), 3);
    // 0.15 and 0.25 and three blocks in the first frame, three in the next, the last one and the end after.
    ASSERT_EQ(frames.size(), 2u + 7u + 4u);
    // After the two opening reports, indexes 2 to 4 are the first three blocks, 5 to 7 the next
    // three and 8 the last.
    EXPECT_EQ(frames[4], frames[0]);
    EXPECT_EQ(frames[5], frames[0] + 1);
    EXPECT_EQ(frames[7], frames[0] + 1);
    EXPECT_EQ(frames[8], frames[0] + 2);
}

TEST_F(DeserializerTest, CancellingWhileBuildingCallsNothingBack)
{
    std::string blocks;
    for (int i = 0; i < 5; ++i)
        blocks += std::string(i ? "," : "") + R"({"Tag": "b)" + std::to_string(i) + R"(", "Commands": []})";
    double now = 0;
    // At 2 ms a reading one block uses up the slice, so the run is still building when it is
    // cancelled.
    deserializer->SetSliceClock([&] { return now += 2; });
    engine::CancellationSource cancel;
    bool called = false;
    host->StartRoutine(deserializer->Deserialize(
        Files(R"({"Blocks": [)" + blocks + "]}", "[]"), [&](const DeserializationResult&) { called = true; },
        cancel.Token()));
    cancel.Cancel();
    testing_support::ExpectErrorLine("cancelled");
    RunFrames(3);
    EXPECT_FALSE(called);
    // At one block a frame, five blocks would not be done by now anyway, so it is this line that
    // tells a cancelled run from an unfinished one.
    EXPECT_TRUE(testing_support::Logged("[Deserializer.DeserializeFlowchart] Deserialization cancelled."));
}

TEST_F(DeserializerTest, LaterChunksResolveReferencesToEarlierOnesAndBack)
{
    // The first chunk refers to a block that only the second chunk defines.
    auto first = Deserialize(Files(R"({"Blocks": [{"Tag": "one", "Commands": [
        {"Tag": "call", "__TaggedProperties": {"targetBlock": "two"}}]}]})",
                                   "[]"));
    ASSERT_HAS_VALUE(first);
    auto* call = dynamic_cast<verdel::Call*>(first->InitialBlock->CommandList()[0]);
    ASSERT_NE(call, nullptr);
    // An unknown target is not an error: the field stays null and the reference waits in the
    // deserializer until a chunk brings the tag.
    EXPECT_EQ(call->targetBlock, nullptr);
    auto second = Deserialize(Files(R"({"Blocks": [{"Tag": "two", "Name": "Two", "Commands": []}]})", "[]"));
    ASSERT_HAS_VALUE(second);
    EXPECT_EQ(call->targetBlock, second->InitialBlock);
}

TEST(CommandTags, FallbackTagsFollowTheSlugRule)
{
    using C = quillmere::CommandReaderConverter;
    EXPECT_EQ(C::GetCommandTag("Flow", "Else If"), "command:flow:else_if");
    // An empty category drops its part together with the colon.
    EXPECT_EQ(C::GetCommandTag("", "Say"), "command:say");
    EXPECT_EQ(C::GetCommandTag("Vesk/Inventory", "Drop item"), "command:veskinventory:drop_item");
    // The hyphen is dropped, but the spaces on both sides of it each become an underscore and are
    // not merged.
    EXPECT_EQ(C::GetCommandTag("Vesk", "Outfit choice - Switchable Characters"),
              "command:vesk:outfit_choice__switchable_characters");
    // Trimmed before spaces turn into underscores, or a row of them would be left.
    EXPECT_EQ(C::ToSlug("  \t "), "");
    // Letters outside ASCII are dropped, yet the wide space U+3000 still counts as a space and
    // gives an underscore.
    EXPECT_EQ(C::ToSlug("Ünïcode\u3000Wide"), "ncode_wide");
}

} // namespace
} // namespace flowchart_tests
