// Chunks written by hand from the chunk file formats, read through playback as the content loader hands
// them over: a command of each stock family, enumerations by name and by number, thought lines, tagged
// properties and elements, linked objects, and a chunk with no blocks of its own.
#include "engine/reflect/member_access.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/game_object_data.h"
#include "flowchart/runtime/variable.h"
#include "playback/characters/story_character_classes.h"
#include "playback/controller/linked_object.h"
#include "playback/inventory/inventory_manager.h"
#include "playback_fixture.h"

#include <fmt/format.h>

namespace playback_tests
{
namespace
{

// The entity type tags and the classes they name.
const char* EntityMapping = R"({"Version": "1", "Mapping": {
    "character": "Quillmere.Player.Data.VeskCharacter",
    "switchablecharacter": "Quillmere.Player.Data.SwitchableVeskCharacter",
    "outfititem": "Quillmere.Player.Data.OutfitItem", "outfitset": "Quillmere.Player.Data.OutfitItemSet",
    "mood": "Quillmere.Player.Data.Mood", "moodpalette": "Quillmere.Player.Data.MoodPalette",
    "characterbehaviour": "Quillmere.Player.Data.CharacterBehaviour",
    "inventoryitem": "Quillmere.Mirel.Inventory.InventoryItem", "gemcost": "Quillmere.Player.Data.GemCost",
    "languagestrings": "Quillmere.Player.Data.LanguageStrings"}})";

// References are written as null in the list, with the tag given by index under __TaggedElements:
// "0" fills the first slot. The values also cover an enumeration by name (FocusArea), one by
// number (ForceConversationSide) and a colour without alpha.
const char* Entities = R"([
  {"TypeTag": "outfititem", "EntityTag": "outfititem:ann-hair-long", "Tag": "ann-hair-long", "Label": "Long"},
  {"TypeTag": "outfitset", "EntityTag": "outfitset:ann-hair", "FocusArea": "Face", "OutfitItems": [null],
   "__TaggedElements": {"OutfitItems": {"0": "outfititem:ann-hair-long"}}},
  {"TypeTag": "character", "EntityTag": "character:ann", "NameText": "Ann", "NameColor": "#3366CC",
   "ForceConversationSide": 2, "OutfitSets": [null],
   "__TaggedElements": {"OutfitSets": {"0": "outfitset:ann-hair"}}},
  {"TypeTag": "mood", "EntityTag": "mood:happy", "Tag": "happy", "Label": "Happy"},
  {"TypeTag": "moodpalette", "EntityTag": "moodpalette:default", "Moods": [null],
   "__TaggedElements": {"Moods": {"0": "mood:happy"}}},
  {"TypeTag": "inventoryitem", "EntityTag": "inventoryitem:star", "RawEntityTag": "star", "Label": "A star"}
])";

// A command, the class it must become, and its members (a dotted path of JSON names) as read.
struct Row
{
    // Pasted unchanged into the block's command array, so it must be exactly one JSON object.
    std::string json;
    // Compared with the full registered name of the object's dynamic class, namespace included.
    std::string className;
    // Pairs of path and expected text, the text in the form that ValueAt gives.
    // "_duration.floatVal" steps into the record _duration and reads floatVal there. An empty list
    // checks the class alone.
    std::vector<std::pair<std::string, std::string>> members;
};

// Built on the first call and shared afterwards. The order matters: row i is compared with command
// i of the built block.
const std::vector<Row>& Rows()
{
    // Enumerations are expected under their declared names however the chunk spells them:
    // "pingpong" must read as PingPong, and callMode 1 as Continue. A reference that the chunk
    // leaves out is expected as "none". A row that refers to a new tag also needs that tag in
    // KnownTags.
    static const std::vector<Row> rows = {
        // Flow, with an enumeration by name and by number and a block found by its tag.
        {R"({"Tag": "command:flow:wait", "_duration": {"floatVal": 2.5}})",
         "Verdel.Wait",
         {{"_duration.floatVal", "2.5"}}},
        {R"({"Tag": "command:flow:call", "callMode": "StopThenCall", "__TaggedProperties": {"targetBlock": "b:two"}})",
         "Verdel.Call",
         {{"callMode", "StopThenCall"}, {"targetBlock", "@b:two"}}},
        {R"({"Tag": "command:flow:call", "callMode": 1})", "Verdel.Call", {{"callMode", "Continue"}}},
        {R"({"Tag": "command:variable:set_variable", "variable": "n", "setOperator": "Add",
             "integerData": {"integerVal": 2}})",
         "Verdel.SetVariable",
         {{"variable", "$n"}, {"setOperator", "Add"}, {"integerData.integerVal", "2"}}},
        {R"({"Tag": "command:math:clamp", "mode": "pingpong"})", "Verdel.Clamp", {{"mode", "PingPong"}}},
        {R"({"Tag": "command:audio:play_sound", "volume": 0.5, "waitUntilFinished": true})",
         "Verdel.PlaySound",
         {{"volume", "0.5"}, {"waitUntilFinished", "true"}}},
        {R"({"Tag": "command:narrative:set_language"})", "Verdel.SetLanguage", {}},
        // A scene object linked by its tag.
        {R"({"Tag": "command:scripting:set_active", "activeState": {"booleanVal": true},
             "__LinkedObjects": {"_targetGameObject": "linkedobj:stage"}})",
         "Verdel.SetActive",
         {{"activeState.booleanVal", "true"}, {"_targetGameObject", "Stage"}}},
        {R"({"Tag": "command:scripting:debug_log", "logType": 1})",
         "Verdel.DebugLog",
         {{"logType", "Warning"}}},
        {R"({"Tag": "command:sprite:set_sprite"})", "Verdel.SetSprite", {}},
        {R"({"Tag": "command:tween:move"})", "Verdel.MoveTween", {}},
        {R"({"Tag": "command:camera:fade_screen", "duration": 0.25, "fadeColor": "FF000080"})",
         "Verdel.FadeScreen",
         {{"duration", "0.25"}, {"fadeColor", "FF000080"}}},
        {R"({"Tag": "command:ui:set_text"})", "Verdel.SetText", {}},
        {R"({"Tag": "command:animation:set_anim_trigger"})", "Verdel.SetAnimTrigger", {}},
        {R"({"Tag": "command:input:getkey", "keyQueryType": "Up"})",
         "Verdel.GetKey",
         {{"keyQueryType", "Up"}}},
        {R"({"Tag": "command:rigidbody2d:stopmotion2d", "motionToStop": 2})",
         "Verdel.StopMotionRigidBody2D",
         {{"motionToStop", "AngularAndLinearVelocity"}}},
        {R"({"Tag": "command:vector3:normalise"})", "Verdel.Vector3Normalise", {}},
        {R"({"Tag": "command:transform:property"})", "Verdel.TransformProperty", {}},
        {R"({"Tag": "command:gameobject:instantiate"})", "Verdel.InstantiateObject", {}},
        {R"({"Tag": "command:scene:reload"})", "Verdel.ReloadScene", {}},
        {R"({"Tag": "command:priority_signals:priority_up"})", "Verdel.VerdelPriorityIncrease", {}},
        {R"({"Tag": "command:comment"})", "Verdel.Comment", {}},
        // The app's own commands: thought and speech lines, by the chunk's mapping and by the fallback tag.
        {R"({"Tag": "line", "storyText": "Ann wonders.", "mode": "Thought", "conversationSide": "Right",
             "__TaggedProperties": {"character": "character:ann", "Mood": "mood:happy"}})",
         "Quillmere.Player.Commands.SayCommand",
         {{"storyText", "Ann wonders."},
          {"mode", "Thought"},
          {"conversationSide", "Right"},
          {"character", "@character:ann"},
          {"Mood", "@mood:happy"}}},
        {R"({"Tag": "command:vesk:say", "storyText": "Ann says.", "mode": 0, "conversationSide": 1})",
         "Quillmere.Player.Commands.SayCommand",
         {{"mode", "Normal"}, {"conversationSide", "Left"}, {"character", "none"}}},
        {R"({"Tag": "command:vesk:say", "mode": 1})",
         "Quillmere.Player.Commands.SayCommand",
         {{"mode", "Thought"}}},
        {R"({"Tag": "command:vesk:hide_sprite", "Layer": "AbsoluteForeground"})",
         "Quillmere.Player.Commands.HideSpriteCommand",
         {{"Layer", "AbsoluteForeground"}}},
        {R"({"Tag": "command:vesk:hide_sprite", "Layer": 1})",
         "Quillmere.Player.Commands.HideSpriteCommand",
         {{"Layer", "Foreground"}}},
        {R"({"Tag": "command:vesk:register_a_checkpoint", "CheckpointIndex": 2})",
         "Quillmere.Player.Commands.RegisterProgressCheckpointCommand",
         {{"CheckpointIndex", "2"}}},
        // Tagged elements inside a record member.
        {R"({"Tag": "command:vesk:set_outfit", "outfitAssignments": {
               "__TaggedProperties": {"character": "character:ann"}, "keys": [null],
               "__TaggedElements": {"keys": {"0": "outfitset:ann-hair"}}, "values": ["ann-hair-long"]}})",
         "Quillmere.Player.Commands.SetOutfitCommand",
         {{"outfitAssignments.character", "@character:ann"},
          {"outfitAssignments.keys", "[@outfitset:ann-hair]"},
          {"outfitAssignments.values", "[ann-hair-long]"}}},
        {R"({"Tag": "command:veskinventory:pick_up_item", "__TaggedProperties": {"item": "inventoryitem:star"}})",
         "Quillmere.Mirel.Inventory.PickUpItemCommand",
         {{"item", "@inventoryitem:star"}}},
    };
    return rows;
}

// The tags that references are told by.
const char* const KnownTags[] = {"b:two",
                                 "character:ann",
                                 "mood:happy",
                                 "outfitset:ann-hair",
                                 "outfititem:ann-hair-long",
                                 "inventoryitem:star",
                                 "moodpalette:default"};

// Loads hand-written chunks and turns members of many kinds into text, so that one table of
// strings can check them. ValueAt walks to a member, Text formats it, and Ref finds an entity to
// start from.
class ChunkFormatsTest : public PlaybackTest
{
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        // The temporary stream closes at the end of this statement, so the mapping is complete on
        // disk before a chunk is loaded.
        std::ofstream(Folder() / "entity-mapping.json") << EntityMapping;
        // The object carries the bare tag "stage", while the chunk links to "linkedobj:stage". Its
        // name has a capital S, so the expected "Stage" can only come from the object's name and
        // not from the tag.
        auto& stage = engine::GameObject::Create("Stage").AddComponent<quillmere::LinkedObject>();
        stage.entityTag = "stage";
        // The result is dropped; the call is there so that the instance is in place before the
        // chunks load.
        quillmere::InventoryManager::Instance();
    }

    // Packs the JSON as the loader's result. The small mapping gives the tag "line" its class for
    // this chunk; the rows tagged command:vesk:say have no entry in it and so test the other way
    // to the same class.
    std::shared_ptr<quillmere::EpisodeAssets> Assets(std::string flowchart, std::string entities,
                                                     const std::string& id)
    {
        auto assets = std::make_shared<quillmere::EpisodeAssets>(
            std::move(flowchart),
            R"({"Version": "1", "Mapping": {"line": "Quillmere.Player.Commands.SayCommand"}})",
            std::move(entities), "", quillmere::ChunkInfo{id, "", {1}}, "");
        assets->AssetBundle = Bundle();
        return assets;
    }

    // The value at a dotted path of JSON names, as text: a reference by the tag it was registered under (a
    // variable by "$" and its key, a scene object by its name), a list in brackets, a colour as RRGGBBAA.
    std::string ValueAt(engine::ObjectRef object, const std::string& path)
    {
        engine::ValueRef value;
        std::size_t from = 0;
        while (true)
        {
            // For "_duration.floatVal" the first pass finds the dot at 9 and takes "_duration",
            // and the next starts at 10. There the dot is npos, and substr cuts the oversized
            // count down to the rest, "floatVal".
            const std::size_t dot = path.find('.', from);
            const std::string name = path.substr(from, dot - from);
            const engine::MemberSlot* slot = object.type->Members(engine::MemberSelection::All).Find(name);
            // A wrong path comes back as text and not as a crash, so the comparison fails with the
            // missing name in its message.
            if (!slot)
                return "<no member " + name + ">";
            value = engine::MemberAccess::Member(object, *slot);
            if (dot == std::string::npos)
                return Text(value);
            // The member's own slot becomes the next object. Each name before the last must
            // therefore be a record held by value, of a registered type, and not a reference or a
            // list.
            object = {PlaybackTypes().Find(value.type->id), value.slot};
            from = dot + 1;
        }
    }

    // Calls itself for list elements. The kinds with a general form are handled in the switch; the
    // colour and the scene object are told by their exact type after it.
    std::string Text(engine::ValueRef value)
    {
        const engine::ValueType& type = *value.type;
        switch (type.kind)
        {
        case engine::ValueKind::Bool:
            return *static_cast<bool*>(value.slot) ? "true" : "false";
        case engine::ValueKind::Integer:
            // The bits are taken as a signed 64-bit number before printing.
            return std::to_string(static_cast<std::int64_t>(type.getBits(value.slot)));
        case engine::ValueKind::Float:
            // Prints the shortest text that gives the same double. Expected values should be exact
            // in binary, like 2.5 or 0.25: a float member holding 0.1 would print as
            // 0.10000000149011612 once widened.
            return fmt::format("{}", type.getDouble(value.slot));
        case engine::ValueKind::String:
            return *static_cast<std::string*>(value.slot);
        case engine::ValueKind::Enum:
        {
            // Looking the name up from the stored number makes a chunk's "callMode": 1 and a
            // spelled-out name comparable in the same way.
            const engine::Enumerator* named =
                PlaybackTypes().Find(type.id)->FindEnumerator(type.getBits(value.slot));
            return named ? named->name : "<unnamed>";
        }
        case engine::ValueKind::List:
        {
            // One element gives "[@outfitset:ann-hair]", several are parted by a comma and a
            // space, and an empty list gives "[]".
            std::string text = "[";
            for (std::size_t i = 0; i < type.listSize(value.slot); ++i)
                text += (i ? ", " : "") + Text({type.element, type.listAt(value.slot, i)});
            return text + "]";
        }
        case engine::ValueKind::Reference:
        {
            void* pointee = type.referenceObject(value.slot);
            if (!pointee)
                return "none";
            // Works backwards from object to tag: each known tag is looked up and its object's
            // address compared with the pointee. This needs the gameplay manager to exist and the
            // tags to be registered, so it is for use after loading.
            auto* tags = quillmere::GameplayManager::Instance()->TagManager();
            for (const char* tag : KnownTags)
                if (tags->Get(tag).object == pointee)
                    return std::string("@") + tag;
            // A variable isn't found by tag, so its dynamic class is looked up and cast to the
            // Variable base. The static_cast from void* is valid only because CastTo has already
            // given the address of that base.
            const engine::TypeInfo* exact = PlaybackTypes().Find(type.referenceDynamicId(value.slot));
            if (void* variable =
                    exact ? exact->CastTo(pointee, *PlaybackTypes().Find<verdel::Variable>()) : nullptr)
                return "$" + static_cast<verdel::Variable*>(variable)->Key();
            return "<unknown reference>";
        }
        default:
            break;
        }
        if (type.Is<verdel::Color>())
        {
            // Adding a half makes the int conversion round to nearest. Alpha 80 is 128/255, and if
            // scaling back gave slightly under 128, plain truncation would print 7F.
            const glm::vec4 c = static_cast<verdel::Color*>(value.slot)->rgba * 255.0f + 0.5f;
            return fmt::format("{:02X}{:02X}{:02X}{:02X}", int(c.r), int(c.g), int(c.b), int(c.a));
        }
        if (type.Is<verdel::GameObjectData>())
        {
            // Gives the linked object's name, or "none" when the data resolves to no object.
            engine::GameObject* object = static_cast<verdel::GameObjectData*>(value.slot)->Value();
            return object ? object->Name() : "none";
        }
        // A type without a form of its own yields its name in angle brackets, so a row that stops
        // at such a record shows what it reached.
        return "<" + std::string(type.name) + ">";
    }

    // The result tests false when the tag has no object, which the caller checks before reading
    // members.
    engine::ObjectRef Ref(const std::string& tag)
    {
        return quillmere::GameplayManager::Instance()->TagManager()->Get(tag);
    }

    // Constructed with the fixture, so it exists before SetUp runs and lasts until after TearDown.
    quillmere::StoryCharacterClasses classes{PlaybackTypes()};
};

// Puts the rows into one block of an intro chunk, loads that and then a bare main chunk, and
// compares the built commands with the rows by position. The entities are checked last, through
// their tags.
TEST_F(ChunkFormatsTest, EveryFormOfTheChunkFilesReadsIntoItsClassAndMembers)
{
    std::string commands;
    // JSON allows no trailing comma, so the separator goes before each row except the first.
    for (const Row& row : Rows())
        commands += (commands.empty() ? "" : ",\n") + row.json;
    // The variable types differ in case on purpose of coverage: "INTEGER" and "Boolean" must both
    // be understood. Block b:two stands after the block whose call command targets it, so that
    // reference points forward. Variable n is the one that the set_variable row names by key.
    const std::string flowchart = R"json({"Name": "Formats", "VeskVersion": "1.13.0", "BundlingId": "run-7",
        "FirstBlockId": 1,
        "Variables": [{"Key": "n", "Type": "INTEGER", "Value": 1}, {"Key": "met", "Type": "Boolean", "Value": true}],
        "Blocks": [{"Tag": "b:all", "Name": "All", "ItemId": 1, "IsFirstBlock": true, "Commands": [)json" +
                                  commands + R"json(]},
                   {"Tag": "b:two", "Name": "Two", "ItemId": 2, "PositionX": 40, "PositionY": -8, "Commands": []}]})json";

    auto& manager = NewManager();
    std::string error;
    // Shared by both loads. It writes to the local error, which stays empty as long as neither
    // load reports a failure.
    auto failed = [&](const std::string& text) { error = text; };
    engine::RoutineHandle intro = manager.StartRoutine(manager.InitialiseIntroContent(
        &story, &story.Episodes[0], std::make_shared<quillmere::StoryProgress>(),
        Assets(flowchart, Entities, "intro"), {}, false, {}, failed));
    // The routine also stops when loading fails, so its end proves nothing by itself and the error
    // text is checked next. Both are assertions because the code below uses what was loaded.
    ASSERT_TRUE(RunUntil([&] { return !intro.IsRunning(); }, 600));
    ASSERT_EQ(error, "");
    // A main chunk with no blocks of its own is a flowchart of the setup block alone.
    engine::RoutineHandle main = manager.StartRoutine(manager.InitialiseMainContent(
        Assets("{}", "[]", "main"), {}, false, std::make_shared<quillmere::StoryProgress>(), {}, failed));
    ASSERT_TRUE(RunUntil([&] { return !main.IsRunning(); }, 600));
    ASSERT_EQ(error, "");
    // The flowcharts are kept in loading order: 0 is the intro, 1 the main chunk.
    ASSERT_EQ(manager.ChunkFlowcharts().size(), 2u);
    EXPECT_TRUE(testing_support::Logged("[Vesk Version: 1.13.0]"));
    EXPECT_TRUE(testing_support::Logged("Deserialized flowchart with bundling ID: 'run-7'."));
    verdel::Flowchart& empty = *manager.ChunkFlowcharts()[1];
    // Blocks are components of the flowchart's own object, so counting them there would also
    // reveal an unexpected extra block.
    EXPECT_EQ(empty.Owner().GetComponents<verdel::Block>().size(), 1u);
    EXPECT_TRUE(empty.HasBlock("__InitialBlock"));

    verdel::Flowchart& built = *manager.ChunkFlowcharts()[0];
    EXPECT_EQ(built.GetIntegerVariable("n"), 1);
    EXPECT_TRUE(built.GetBooleanVariable("met"));
    verdel::Block* two = built.FindBlock("Two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Rect().x, 40);
    // The negative position shows that the sign survives the reading.
    EXPECT_EQ(two->Rect().y, -8);
    verdel::Block* all = built.FindBlock("All");
    ASSERT_NE(all, nullptr);
    // Rows and commands are paired by index, so the counts must agree first; one dropped command
    // would shift the comparisons after it.
    ASSERT_EQ(all->CommandList().size(), Rows().size());
    for (std::size_t i = 0; i < Rows().size(); ++i)
    {
        const Row& row = Rows()[i];
        // Adds the row's JSON to a failure message from this pass, since the line number is the
        // same for every row.
        SCOPED_TRACE(row.json);
        verdel::Command* command = all->CommandList()[i];
        // typeid on the dereferenced pointer gives the class that was really created, not the
        // Command base.
        const engine::TypeInfo* type = PlaybackTypes().Find(typeid(*command));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->FullName(), row.className);
        // dynamic_cast to void* gives the start of the complete object, which is what the dynamic
        // class's type info describes. A Command pointer may point further inside when the class
        // has several bases.
        const engine::ObjectRef ref{type, dynamic_cast<void*>(command)};
        for (const auto& [path, expected] : row.members)
            EXPECT_EQ(ValueAt(ref, path), expected) << path;
    }

    // The entities, with their enumerations, colours and tagged elements.
    const std::vector<std::tuple<std::string, std::string, std::string>> entities = {
        {"outfitset:ann-hair", "FocusArea", "Face"},
        {"outfitset:ann-hair", "OutfitItems", "[@outfititem:ann-hair-long]"},
        {"character:ann", "NameColor", "3366CCFF"},
        {"character:ann", "ForceConversationSide", "Right"},
        {"character:ann", "OutfitSets", "[@outfitset:ann-hair]"},
        {"moodpalette:default", "Moods", "[@mood:happy]"},
        {"inventoryitem:star", "RawEntityTag", "star"},
    };
    // The number 2 must read as Right, and "#3366CC", which has no alpha, as the opaque 3366CCFF.
    for (const auto& [tag, path, expected] : entities)
    {
        const engine::ObjectRef entity = Ref(tag);
        ASSERT_TRUE(entity) << tag;
        EXPECT_EQ(ValueAt(entity, path), expected) << tag << " " << path;
    }
}

} // namespace
} // namespace playback_tests
