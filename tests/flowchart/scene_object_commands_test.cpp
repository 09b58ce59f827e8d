/*
 * Runs scripting, UI, physics, animation, input and scene commands one at a time and checks the
 * object each one acts on. Run is the centre: it reads a command from JSON by its tag, fills in
 * its links, puts it in a block before a mark and reports whether the mark was reached without a
 * frame passing. Build makes the scene the links and the "target" variable point to, and is called
 * again once a test has destroyed the target. Door stands in for a component with callable methods
 * and records each call in order. Several tables depend on what earlier cases left behind.
 */
#include "engine/animation/animator.h"
#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/json_value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/world/clickable_sprite.h"
#include "engine/world/collider.h"
#include "episode_fixture.h"
#include "flowchart/episode/command_reader_converter.h"
#include "flowchart/episode/pre_read_converter.h"
#include "flowchart/episode/tag_reference_manager.h"
#include "flowchart/episode/value_converters.h"
#include "flowchart/ports/linked_objects.h"
#include "flowchart/runtime/commands/animation_commands.h"
#include "flowchart/runtime/commands/callable_methods.h"
#include "flowchart/runtime/component_data.h"
#include "flowchart/runtime/game_object_data.h"
#include "flowchart/runtime/writer/text_adapter.h"
#include "flowchart/runtime/writer/writer.h"
#include "flowchart_fixture.h"
#include "platform/platform.h"
#include "support/fakes/fake_system_services.h"
#include "support/fakes/fake_text_destination.h"
#include "support/log_watch.h"

#include <map>

using namespace verdel;

namespace flowchart_tests
{
namespace
{

// A text display without a label: what the text commands read and write.
using Caption = testing_support::FakeTextDestination;

// The story-facing methods of a component: what the call and invoke commands may reach.
class Door : public engine::Component
{
public:
    // The calls in the order they came. Tests look at the last entry, and the size serves as the
    // return value of Open.
    std::vector<std::string> calls;
    // Left out of the registration in SetUp, so a "secret" entry would mean that a command reached
    // a method it should not.
    void Secret() { calls.push_back("secret"); }
};

// Answers link ids with the objects Build entered under their names, and null for an id it does
// not have. The deferred actions wait here until Run calls them after the read.
class FakeLinks : public quillmere::LinkedObjects
{
public:
    engine::GameObject* GetLinkedObject(std::string_view id) override
    {
        auto found = objects.find(std::string(id));
        return found == objects.end() ? nullptr : found->second;
    }
    void AddDeferredAction(std::function<void()> action) override { actions.push_back(std::move(action)); }
    std::map<std::string, engine::GameObject*> objects;
    std::vector<std::function<void()>> actions;
};

class SceneObjectCommandsTest : public FlowchartTest
{
protected:
    // The variables are made before Build, which looks up "target" by its key and fills it.
    void SetUp() override
    {
        FlowchartTest::SetUp();
        engine::Port<quillmere::LinkedObjects>::Connect(&links);
        engine::Input::Reset();
        engine::Physics2D::Reset();
        // Without gravity a body moves only as the commands make it, so the velocity checks stay
        // exact.
        engine::Physics2D::SetGravity({0, 0});
        // Joins the arguments to a text, so one string shows both their order and their values: 5
        // and "Mira" give "open:5:Mira". Arguments other than strings and 32-bit integers are
        // passed over. The result is the number of calls so far, this one included.
        CallableMethods::Register<Door>("Tests.Door", "Open",
                                        [](Door& door, std::span<const MethodValue> arguments)
                                        {
                                            std::string text = "open";
                                            for (const MethodValue& value : arguments)
                                                if (auto* s = std::get_if<std::string>(&value))
                                                    text += ":" + *s;
                                                else if (auto* i = std::get_if<std::int32_t>(&value))
                                                    text += ":" + std::to_string(*i);
                                            door.calls.push_back(text);
                                            return MethodResult{std::int32_t(door.calls.size()), {}};
                                        });
        // Has no return value but hands back a routine, which a caller may wait for. The door goes
        // in as a handle, since it can be destroyed before the routine resumes.
        CallableMethods::Register<Door>("Tests.Door", "Swing", [](Door& door, std::span<const MethodValue>)
                                        { return MethodResult{{}, Swing(engine::Handle<Door>(&door))}; });
        Var<GameObjectVariable>("target");
        Var<GameObjectVariable>("spawned");
        Var<FloatVariable>("out");
        Var<BooleanVariable>("flag");
        Var<IntegerVariable>("n");
        // The table reads "s" as "Mira" until its get_text case overwrites it.
        Var<StringVariable>("s").SetValue("Mira");
        Var<StringVariable>("name");
        Build();
    }
    void TearDown() override
    {
        // The port holds the address of a member of this fixture and must release it before that
        // is destroyed.
        engine::Port<quillmere::LinkedObjects>::Disconnect(&links);
        engine::Input::Reset();
        FlowchartTest::TearDown();
        engine::Physics2D::Reset();
    }
    // Records its call only after half a second, so an entry "swung" proves that the routine ran
    // to its end. The handle is tested again after the wait, because the door may have gone
    // meanwhile.
    static engine::Routine Swing(engine::Handle<Door> door)
    {
        co_await engine::WaitSeconds{0.5};
        if (door)
            door->calls.push_back("swung");
    }

    // The scene the commands act on, each piece linked under its name.
    void Build()
    {
        // Overwrites the pointers of an earlier Build, so any pointer copied from them before is
        // out of date after a second call.
        target = &engine::GameObject::Create("Target");
        door = &target->AddComponent<Door>();
        target->AddComponent<engine::BoxCollider2D>();
        target->AddComponent<engine::ClickableSprite>();
        target->AddComponent<engine::DraggableSprite>();
        animator = &target->AddComponent<engine::Animator>();
        // One parameter of each type, as the animation cases set each by its own command.
        animator->AddParameter("open", engine::AnimatorParameterType::Bool);
        animator->AddParameter("speed", engine::AnimatorParameterType::Float);
        animator->AddParameter("count", engine::AnimatorParameterType::Integer);
        animator->AddParameter("hit", engine::AnimatorParameterType::Trigger);
        // The first state is the one the animator starts in, which the refused Play call later
        // checks. The length of 2 on the other matters to the play_anim_state case.
        animator->AddState({.name = "Idle"});
        animator->AddState({.name = "Wave", .length = 2});
        body = &target->AddComponent<engine::Rigidbody2D>();
        caption = &engine::GameObject::Create("Caption").AddComponent<Caption>();
        caption->rich = false;
        speaker = &engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
        // Zero samples make a silent clip, yet one the source can really play.
        speaker->SetClip(engine::AudioClip::FromSamples("hum", 8000, 1, std::vector<std::int16_t>(8000, 0)));
        // Cleared because Build can run twice and the tests count on indexes 0 and 1 being the
        // walls and 2 the other tag.
        fences.clear();
        for (const char* tag : {"Walls", "Walls", "Fences"})
        {
            engine::GameObject& piece = engine::GameObject::Create(std::string(tag) + "Piece");
            piece.SetTag(tag);
            piece.AddComponent<engine::BoxCollider2D>();
            fences.push_back(&piece);
        }
        // The panel carries the image, the slider and the canvas group together, with the toggle
        // on a child of it, so one link serves several of the UI commands.
        ui = &engine::GameObject::CreateWith<engine::RectTransform>("Panel");
        image = &ui->AddComponent<engine::UiImage>();
        slider = &ui->AddComponent<engine::Slider>();
        toggle = &engine::GameObject::CreateWith<engine::RectTransform>("Switch", ui)
                      .AddComponent<engine::Toggle>();
        group = &ui->AddComponent<engine::CanvasGroup>();
        // The JSON uses the object names as link ids, and a second Build replaces the entries of
        // the first. The tagged pieces are left out, since commands find them by tag.
        for (engine::GameObject* linked :
             {target, &caption->Owner(), ui, &toggle->Owner(), &speaker->Owner(), &flowchart->Owner()})
            links.objects[linked->Name()] = linked;
        // The variable must follow the new target as well, or commands that use "target" would
        // still act on the destroyed one.
        flowchart->GetVariable<GameObjectVariable>("target")->SetValue(target);
        RunFrames(1);
    }
    // Adds the variable to the flowchart's list besides giving it a key, so that it can be found
    // by that key when a command's JSON names it.
    template <class V>
    V& Var(std::string key)
    {
        V& variable = Add<V>();
        variable.SetKey(std::move(key));
        flowchart->Variables().push_back(&variable);
        return variable;
    }

    // Reads the command from its JSON form by its tag, links the scene, runs it in a block of its own
    // followed by a mark, and tells whether the block went on within the frame.
    bool Run(const std::string& json)
    {
        // Built anew on each call, so nothing a command read carries over to the next one.
        quillmere::TagReferenceManager tags(EpisodeTypes());
        quillmere::PreReadConverter preRead(tags);
        quillmere::VectorConverter vectors;
        quillmere::ColorConverter colours;
        quillmere::VariableKeyConverter keys(*flowchart);
        quillmere::CommandMapping mapping;
        quillmere::CommandReaderConverter commands(*flowchart, mapping, preRead);
        engine::JsonReader reader(EpisodeTypes(), {&keys, &preRead, &vectors, &colours, &commands});
        Command* command = nullptr;
        // The reader picks the command's class from the tag and leaves the new command in the
        // pointer.
        reader.Read(engine::JsonValue::Parse(json).View(), command);
        // The links must be filled before the block is executed, or the command would find no
        // target.
        for (auto& action : links.actions)
            action();
        links.actions.clear();
        // Lets a test look into the command after it ran; the next Run replaces it.
        last = command;
        // Emptied before the block starts, so a mark left by an earlier Run cannot count for this
        // one.
        trace.clear();
        Block& block = MakeBlock("Run" + std::to_string(nextId), {command, &M("after")});
        flowchart->ExecuteBlock(&block);
        // No frame has passed since ExecuteBlock, so a mark in the trace means that the command
        // went on at once. An empty trace means that it is still holding the block.
        return !trace.empty();
    }
    // The same question asked later, after the test has run frames. It concerns the latest Run,
    // which cleared the trace.
    bool Continued() const { return !trace.empty(); }

    FakeLinks links;
    engine::GameObject* target = nullptr;
    Door* door = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody2D* body = nullptr;
    Caption* caption = nullptr;
    engine::AudioSource* speaker = nullptr;
    std::vector<engine::GameObject*> fences; // two tagged "Walls", one "Fences"
    engine::GameObject* ui = nullptr;
    engine::UiImage* image = nullptr;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::CanvasGroup* group = nullptr;
    Command* last = nullptr;
};

// The cases share one scene without a reset and build on each other, so a new one has to fit the
// state at its place in the list.
TEST_F(SceneObjectCommandsTest, EachCommandReadByItsTagActsOnItsTarget)
{
    struct Case
    {
        std::string json;
        std::function<void()> check;
    };
    // Examples of the order: the target is switched off and on again before it is used, get_text
    // reads back what set_text wrote, the trigger is set, reset and set once more, and the body is
    // pushed and spun before it is stopped. Destroying the target comes last because most of the
    // others need it.
    const std::vector<Case> cases{
        {R"({"Tag": "command:scripting:set_active", "_targetGameObject": {"gameObjectRef": "target"},
             "activeState": {"booleanVal": false}})",
         [&] { EXPECT_FALSE(target->ActiveSelf()); }},
        {R"({"Tag": "command:scripting:set_active", "_targetGameObject": {"gameObjectRef": "target"},
             "activeState": {"booleanVal": true}})",
         [&] { EXPECT_TRUE(target->ActiveSelf()); }},
        {R"({"Tag": "command:scripting:call_method", "methodName": "Open",
             "__LinkedObjects": {"targetObject": "Target"}})",
         [&] { EXPECT_EQ(door->calls.back(), "open"); }},
        {R"({"Tag": "command:scripting:call_method", "methodName": "Secret",
             "__LinkedObjects": {"targetObject": "Target"}})",
         [&] { EXPECT_EQ(door->calls.back(), "open") << "an unregistered method is out of reach"; }},
        {R"({"Tag": "command:scripting:call_method", "methodName": "Play", "__LinkedObjects": {"targetObject": "Speaker"}})",
         [&] { EXPECT_TRUE(speaker->IsPlaying()); }},
        {R"({"Tag": "command:scripting:invoke_method", "targetComponentFullname": "Verdel.Flowchart",
             "targetMethod": "SetStringVariable",
             "methodParameters": [{"objValue": {"typeFullname": "System.String", "stringValue": "name"}},
                                  {"variableKey": "s"}],
             "__LinkedObjects": {"targetObject": "Flowchart"}})",
         [&] { EXPECT_EQ(flowchart->GetStringVariable("name"), "Mira"); }},
        {R"({"Tag": "command:scripting:invoke_event", "invokeType": "DynamicString",
             "stringParameter": {"stringVal": "wide"},
             "stringEvent": {"calls": [{"componentClass": "Tests.Door", "methodName": "Open",
                                        "__LinkedObjects": {"target": "Target"}}]}})",
         [&] { EXPECT_EQ(door->calls.back(), "open:wide"); }},
        {R"({"Tag": "command:scripting:invoke_method", "targetComponentFullname": "Tests.Door",
             "targetMethod": "Open", "saveReturnValue": true, "returnValueVariableKey": "n",
             "methodParameters": [{"objValue": {"typeFullname": "System.Int32", "intValue": 5}},
                                  {"variableKey": "s"}],
             "__LinkedObjects": {"targetObject": "Target"}})",
         [&]
         {
             // An integer literal and a variable arrive in the order they are listed. The return
             // value goes to "n": this is the third recorded call, after "open" and "open:wide",
             // as the refused Secret left no entry, so the value is 3.
             EXPECT_EQ(door->calls.back(), "open:5:Mira");
             EXPECT_EQ(flowchart->GetIntegerVariable("n"), int(door->calls.size()));
         }},
        {R"({"Tag": "command:scripting:debug_log", "logType": "Warning", "logMessage": {"stringVal": "hi {$s}"}})",
         [&] { EXPECT_TRUE(testing_support::Logged("hi Mira")); }},
        {R"({"Tag": "command:scripting:spawn_object", "_sourceObject": {"gameObjectRef": "target"},
             "_spawnPosition": {"vector3Val": [4, 5, 0]}, "_newlySpawnedObject": {"gameObjectRef": "spawned"},
             "__LinkedObjects": {"_parentTransform": "Panel"}})",
         [&]
         {
             // The copy must be an object of its own, placed under the linked parent at the given
             // local position, and must carry the source's components with their contents, here
             // both animator states.
             auto* copy = flowchart->GetVariable<GameObjectVariable>("spawned")->Value();
             ASSERT_NE(copy, nullptr);
             EXPECT_NE(copy, target);
             EXPECT_EQ(copy->Parent(), ui);
             EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(4, 5, 0));
             EXPECT_NE(copy->GetComponent<engine::Animator>(), nullptr);
             EXPECT_EQ(copy->GetComponent<engine::Animator>()->states.size(), 2u);
         }},
        {R"({"Tag": "command:gameobject:instantiate", "_sourceObject": {"gameObjectRef": "target"},
             "_spawnAtSelf": {"booleanVal": true}, "_newlySpawnedObject": {"gameObjectRef": "spawned"}})",
         [&] { EXPECT_NE(flowchart->GetVariable<GameObjectVariable>("spawned")->Value()->Parent(), ui); }},
        {R"({"Tag": "command:ui:set_text", "text": {"stringVal": "Hello {$s}"},
             "__LinkedObjects": {"targetTextObject": "Caption"}})",
         [&] { EXPECT_EQ(caption->text, "Hello Mira"); }},
        {R"({"Tag": "command:ui:get_text", "stringVariable": "s", "__LinkedObjects": {"targetTextObject": "Caption"}})",
         [&] { EXPECT_EQ(flowchart->GetStringVariable("s"), "Hello Mira"); }},
        {R"({"Tag": "command:ui:set_interactable", "interactableState": {"booleanVal": false},
             "__LinkedElements": {"targetObjects": {"0": "Panel"}}, "targetObjects": [null]})",
         [&] { EXPECT_FALSE(slider->Interactable()); }},
        {R"({"Tag": "command:ui:set_slider_value", "value": {"floatVal": 0.25}, "__LinkedObjects": {"slider": "Panel"}})",
         [&] { EXPECT_FLOAT_EQ(slider->Value(), 0.25f); }},
        {R"({"Tag": "command:ui:set_toggle_state", "value": {"booleanVal": true}, "__LinkedObjects": {"toggle": "Switch"}})",
         [&] { EXPECT_TRUE(toggle->IsOn()); }},
        {R"({"Tag": "command:ui:get_toggle_state", "toggleState": "flag", "__LinkedObjects": {"toggle": "Switch"}})",
         [&] { EXPECT_TRUE(flowchart->GetBooleanVariable("flag")); }},
        {R"({"Tag": "command:ui:fade_ui", "duration": {"floatVal": 0}, "targetAlpha": {"floatVal": 0.5},
             "targetObjects": [null], "__LinkedElements": {"targetObjects": {"0": "Panel"}}})",
         [&]
         {
             // With a duration of 0 the fade is complete within the frame. It reaches the canvas
             // group and the image's own colour alike.
             EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
             EXPECT_FLOAT_EQ(image->Colour().a, 0.5f);
         }},
        {R"({"Tag": "command:sprite:set_collider", "activeState": {"booleanVal": false},
             "targetObjects": [null], "__LinkedElements": {"targetObjects": {"0": "Target"}}})",
         [&] { EXPECT_FALSE(target->GetComponent<engine::BoxCollider2D>()->Enabled()); }},
        {R"({"Tag": "command:sprite:set_collider", "activeState": {"booleanVal": false}, "targetTag": "Walls"})",
         [&]
         {
             // The command has only a tag here and no linked objects, so it has to find both walls
             // by itself.
             EXPECT_FALSE(fences[0]->GetComponent<engine::BoxCollider2D>()->Enabled());
             EXPECT_FALSE(fences[1]->GetComponent<engine::BoxCollider2D>()->Enabled());
             EXPECT_TRUE(fences[2]->GetComponent<engine::BoxCollider2D>()->Enabled()) << "another tag";
         }},
        {R"({"Tag": "command:sprite:set_clickable_2d", "activeState": {"booleanVal": false},
             "__LinkedObjects": {"targetClickable2D": "Target"}})",
         [&] { EXPECT_FALSE(target->GetComponent<engine::ClickableSprite>()->ClickEnabled()); }},
        {R"({"Tag": "command:sprite:set_draggable_2d", "activeState": {"booleanVal": false},
             "__LinkedObjects": {"targetDraggable2D": "Target"}})",
         [&] { EXPECT_FALSE(target->GetComponent<engine::DraggableSprite>()->DragEnabled()); }},
        {R"({"Tag": "command:animation:play_anim_state", "stateName": {"stringVal": "Wave"},
             "time": {"floatVal": 0.5}, "__LinkedObjects": {"animator": "Target"}})",
         [&]
         {
             // The time is a share of the state and not seconds: half a second into Wave, which is
             // 2 long, would read 0.25.
             EXPECT_EQ(animator->CurrentState(), "Wave");
             EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
         }},
        {R"({"Tag": "command:animation:set_anim_bool", "_parameterName": {"stringVal": "open"},
             "value": {"booleanVal": true}, "__LinkedObjects": {"_animator": "Target"}})",
         [&] { EXPECT_TRUE(animator->GetBool("open")); }},
        {R"({"Tag": "command:animation:set_anim_float", "_parameterName": {"stringVal": "speed"},
             "value": {"floatVal": 2.5}, "__LinkedObjects": {"_animator": "Target"}})",
         [&] { EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f); }},
        {R"({"Tag": "command:animation:set_anim_integer", "_parameterName": {"stringVal": "count"},
             "value": {"integerVal": 3}, "__LinkedObjects": {"_animator": "Target"}})",
         [&] { EXPECT_EQ(animator->GetInteger("count"), 3); }},
        {R"({"Tag": "command:animation:set_anim_trigger", "_parameterName": {"stringVal": "hit"},
             "__LinkedObjects": {"_animator": "Target"}})",
         [&] { EXPECT_TRUE(animator->GetBool("hit")); }},
        {R"({"Tag": "command:animation:reset_anim_trigger", "_parameterName": {"stringVal": "hit"},
             "__LinkedObjects": {"_animator": "Target"}})",
         [&] { EXPECT_FALSE(animator->GetBool("hit")); }},
        {R"({"Tag": "command:scripting:invoke_event", "invokeType": "DynamicString",
             "stringParameter": {"stringVal": "hit"},
             "stringEvent": {"calls": [{"componentClass": "Engine.Animator", "methodName": "SetTrigger",
                                        "__LinkedObjects": {"target": "Target"}}]}})",
         [&] { EXPECT_TRUE(animator->GetBool("hit")); }},
        {R"({"Tag": "command:rigidbody2d:addforce2d", "forceMode": "Impulse", "force": {"vector2Val": [1, 0]},
             "forceScaleFactor": {"floatVal": 3}, "__LinkedObjects": {"rb": "Target"}})",
         [&] { EXPECT_NEAR(body->Velocity().x, 3 / body->Mass(), 1e-4); }},
        {R"({"Tag": "command:rigidbody2d:addtorque2d", "forceMode": "Impulse", "force": {"floatVal": 1},
             "__LinkedObjects": {"rb": "Target"}})",
         [&] { EXPECT_GT(body->AngularVelocity(), 0); }},
        {R"({"Tag": "command:rigidbody2d:stopmotion2d", "motionToStop": "Velocity", "__LinkedObjects": {"rb": "Target"}})",
         [&]
         {
             // The earlier cases gave the body an impulse of 1 times the factor 3 and then a spin.
             // Naming "Velocity" stops the first alone; the next case leaves the kind out and must
             // stop the spin too.
             EXPECT_EQ(body->Velocity(), glm::vec2(0));
             EXPECT_GT(body->AngularVelocity(), 0) << "only the velocity";
         }},
        {R"({"Tag": "command:rigidbody2d:stopmotion2d", "__LinkedObjects": {"rb": "Target"}})",
         [&] { EXPECT_EQ(body->AngularVelocity(), 0); }},
        {R"({"Tag": "command:input:getaxis", "axisName": {"stringVal": "Horizontal"},
             "axisRaw": {"booleanVal": true}, "outValue": {"floatRef": "out"}})",
         [&] { EXPECT_EQ(flowchart->GetFloatVariable("out"), -1); }},
        {R"({"Tag": "command:input:getkey", "keyCode": "RightArrow", "keyCodeNegative": "LeftArrow", "outValue": "n"})",
         [&] { EXPECT_EQ(flowchart->GetIntegerVariable("n"), -1); }},
        {R"({"Tag": "command:input:getkey", "keyCodeName": {"stringVal": "LeftArrow"}, "keyQueryType": "Down",
             "outValue": "flag"})",
         [&] { EXPECT_TRUE(flowchart->GetBooleanVariable("flag")) << "pressed this frame"; }},
        {R"({"Tag": "command:scripting:destroy", "_targetGameObject": {"gameObjectRef": "target"}})",
         [&] { EXPECT_TRUE(target->IsDestroyed()); }},
    };
    // Fed before the loop, and no frame runs inside it, so the key still counts as pressed in this
    // frame when the input cases come up at the end. Left is the negative side of the axis and of
    // the key pair, hence the -1 they expect.
    engine::Input::FeedKey(engine::Key::Left, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // Each command here finishes without waiting, so a false result means that it held the
        // block.
        EXPECT_TRUE(Run(c.json)) << "continues in the same frame";
        c.check();
    }
}

// First leaves the targets out of the JSON altogether, then uses targets that have been destroyed.
// Both times the block has to go on.
TEST_F(SceneObjectCommandsTest, WithoutATargetEveryCommandOnlyContinues)
{
    const char* tags[] = {"command:scripting:set_active",
                          "command:scripting:destroy",
                          "command:scripting:spawn_object",
                          "command:scripting:call_method",
                          "command:scripting:invoke_method",
                          "command:ui:write",
                          "command:ui:set_text",
                          "command:ui:get_text",
                          "command:ui:set_slider_value",
                          "command:ui:set_toggle_state",
                          "command:ui:get_toggle_state",
                          "command:ui:set_ui_image",
                          "command:ui:fade_ui",
                          "command:ui:set_interactable",
                          "command:sprite:set_collider",
                          "command:sprite:set_clickable_2d",
                          "command:sprite:set_draggable_2d",
                          "command:animation:play_anim_state",
                          "command:animation:set_anim_trigger",
                          "command:rigidbody2d:addforce2d",
                          "command:rigidbody2d:addtorque2d",
                          "command:rigidbody2d:stopmotion2d",
                          "command:scripting:invoke_event",
                          "command:scene:reload"};
    // The JSON holds the tag and nothing else, so the other fields keep their defaults as well.
    for (const char* tag : tags)
        EXPECT_TRUE(Run(std::string(R"({"Tag": ")") + tag + "\"}")) << tag;

    // A destroyed target reads as gone.
    engine::GameObject::Destroy(*target);
    // One command reaches the target through a variable and the next through a link, as the two
    // hold their references differently.
    EXPECT_TRUE(
        Run(R"({"Tag": "command:scripting:set_active", "_targetGameObject": {"gameObjectRef": "target"}})"));
    EXPECT_TRUE(Run(R"({"Tag": "command:animation:set_anim_bool", "_parameterName": {"stringVal": "open"},
                        "__LinkedObjects": {"_animator": "Target"}})"));
    // The links still name the old target, as Build is not called here; a frame passes before the
    // reference is looked at.
    RunFrames(1);
    // The cast relies on the latest Run having read set_anim_bool, so no other Run may come
    // between. The reference it was given must now read as null.
    auto& later = static_cast<AnimatorParameterCommand&>(*last);
    EXPECT_EQ(later._animator.Value(), nullptr);
    EXPECT_TRUE(Run(R"({"Tag": "command:scripting:set_active"})"));
}

// Covers commands whose work takes time: Run returns early, frames pass, and the effect is looked
// for afterwards.
TEST_F(SceneObjectCommandsTest, WaitingCommandsContinueWhenTheirWorkEnds)
{
    struct Case
    {
        std::string json;
        double seconds;
        std::function<void()> check;
    };
    // Captured by reference in the first check and pointed at the current target on each pass, so
    // it follows the new object after a rebuild.
    engine::Handle<engine::GameObject> watched;
    // The seconds leave a little room over the work itself: 1.1 for a delay of 1, 0.6 for a fade
    // or a routine of half a second.
    const std::vector<Case> cases{
        {R"({"Tag": "command:scripting:destroy", "destroyInXSeconds": 1,
             "_targetGameObject": {"gameObjectRef": "target"}})",
         1.1, [&] { EXPECT_FALSE(watched) << "destroyed"; }},
        {R"({"Tag": "command:ui:fade_ui", "duration": {"floatVal": 0.5}, "targetAlpha": {"floatVal": 0},
             "targetObjects": [null], "__LinkedElements": {"targetObjects": {"0": "Panel"}}})",
         0.6, [&] { EXPECT_FLOAT_EQ(group->Alpha(), 0); }},
        {R"({"Tag": "command:ui:write", "text": {"stringVal": "Hi {$s}"},
             "__LinkedObjects": {"textObject": "Caption"}})",
         3, [&] { EXPECT_EQ(caption->text, "Hi Mira"); }},
        {R"({"Tag": "command:scripting:invoke_method", "targetComponentFullname": "Tests.Door",
             "targetMethod": "Swing", "callMode": "WaitUntilFinished", "__LinkedObjects": {"targetObject": "Target"}})",
         0.6, [&] { EXPECT_EQ(door->calls.back(), "swung"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        watched = engine::Handle<engine::GameObject>(target);
        // Found by searching the JSON text, so another case whose text contains "destroy" would be
        // handled as this one is, including the rebuild.
        const bool waitsForDestroy = c.json.find("destroy") != std::string::npos;
        // Run gives true for the delayed destroy, which does not hold the block, and false for the
        // rest.
        EXPECT_EQ(Run(c.json), waitsForDestroy) << "a delayed destroy goes on at once, the others wait";
        EXPECT_TRUE(watched) << "not yet";
        RunSeconds(c.seconds);
        // By now the commands that waited must have let the block reach its mark too.
        EXPECT_TRUE(Continued());
        c.check();
        if (waitsForDestroy)
            Build();
    }
    // Build puts no writer on the caption, so the one found here came with the command.
    EXPECT_NE(caption->Owner().GetComponent<Writer>(), nullptr) << "the write command added a writer";
}

// Two commands are compared. invoke_method names the class and reports a refusal as an error line,
// while call_method knows only the method's name and leaves its line in the log. Neither holds the
// block after a refusal.
TEST_F(SceneObjectCommandsTest, InvokeMethodReachesOnlyRegisteredMethodsAndSaysWhy)
{
    // The four error lines are announced before the calls that cause them.
    testing_support::ExpectErrorLine("Error: Target has no callable method Tests.Door.Secret");
    testing_support::ExpectErrorLine("Error: an argument of type 'System.Type' cannot be passed");
    testing_support::ExpectErrorLine("Error: Flowchart has no callable method Verdel.Flowchart.Reset");
    testing_support::ExpectErrorLine("Error: Engine.Animator.Play takes other arguments");
    EXPECT_TRUE(Run(R"({"Tag": "command:scripting:invoke_method", "targetComponentFullname": "Tests.Door",
                        "targetMethod": "Secret", "__LinkedObjects": {"targetObject": "Target"}})"));
    // Open itself is registered, but one argument that cannot be passed stops the whole call, so
    // the door records nothing.
    EXPECT_TRUE(Run(R"({"Tag": "command:scripting:invoke_method", "targetComponentFullname": "Tests.Door",
                        "targetMethod": "Open", "methodParameters": [{"objValue": {"typeFullname": "System.Type"}}],
                        "__LinkedObjects": {"targetObject": "Target"}})"));
    EXPECT_TRUE(door->calls.empty());

    // The stock classes reach only what they registered, and only with arguments that fit.
    EXPECT_TRUE(
        Run(R"({"Tag": "command:scripting:invoke_method", "targetComponentFullname": "Verdel.Flowchart",
                        "targetMethod": "Reset", "__LinkedObjects": {"targetObject": "Flowchart"}})"));
    // The method is known but does not take an integer, so it is refused and the animator stays in
    // its first state.
    EXPECT_TRUE(
        Run(R"({"Tag": "command:scripting:invoke_method", "targetComponentFullname": "Engine.Animator",
                        "targetMethod": "Play", "methodParameters": [{"objValue": {"typeFullname": "System.Int32"}}],
                        "__LinkedObjects": {"targetObject": "Target"}})"));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // The search by name finds SetTrigger on the target's animator, but call_method passes no
    // arguments and the method needs one. The logged line therefore gives the full name, unlike
    // the one for an unknown method below.
    EXPECT_TRUE(Run(R"({"Tag": "command:scripting:call_method", "methodName": "SetTrigger",
                        "__LinkedObjects": {"targetObject": "Target"}})"));
    EXPECT_TRUE(
        testing_support::Logged("[CallMethod] Target: Engine.Animator.SetTrigger takes other arguments"));
    EXPECT_TRUE(Run(R"({"Tag": "command:scripting:call_method", "methodName": "Secret",
                        "__LinkedObjects": {"targetObject": "Target"}})"));
    EXPECT_TRUE(testing_support::Logged("[CallMethod] Target has no callable method Secret"));
    EXPECT_TRUE(door->calls.empty());
}

// The opener has to get the text of the command in one piece, with the space and the semicolon
// unchanged.
TEST_F(SceneObjectCommandsTest, AnAddressGoesToTheSystemOpenerAsItIs)
{
    // The test keeps its own share of the fake, so the recorded addresses can still be read after
    // the platform has been cleared.
    auto system = std::make_shared<testing_support::FakeSystemServices>();
    quillmere::Platform::Install({.system = system});
    EXPECT_TRUE(Run(
        R"({"Tag": "command:scripting:open_url", "url": {"stringVal": "https://example.org/a b;rm -rf"}})"));
    quillmere::Platform::Clear();
    EXPECT_EQ(system->opened, std::vector<std::string>{"https://example.org/a b;rm -rf"});
}

// A counter in the scene's builder tells a real rebuild from a command that only continues, as the
// name of the active scene is the same either way.
TEST_F(SceneObjectCommandsTest, ReloadBuildsTheActiveSceneAgain)
{
    // Shared with the registered builder, which keeps its own hold on the counter and so does not
    // depend on this test's locals.
    auto builds = std::make_shared<int>(0);
    engine::SceneManager::Register("Stage", [builds](engine::Scene&) { ++*builds; });
    // The flowchart runs the reload command, so it must survive both the load and the reload.
    engine::SceneManager::DontDestroyOnLoad(flowchart->Owner());
    engine::SceneManager::LoadSceneNow("Stage");
    ASSERT_EQ(*builds, 1);
    EXPECT_TRUE(Run(R"({"Tag": "command:scene:reload"})"));
    // The frames give the reload time to take place before the builds are counted again.
    RunFrames(2);
    EXPECT_EQ(*builds, 2);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), "Stage");
}

// Unlike a waiting command, a delayed event lets the block go on at once. The listener is called a
// second later, exactly once, without arguments.
TEST_F(SceneObjectCommandsTest, AnEventWithADelayCallsItsListenersLater)
{
    EXPECT_TRUE(Run(R"({"Tag": "command:scripting:invoke_event", "delay": 1,
                        "staticEvent": {"calls": [{"componentClass": "Tests.Door", "methodName": "Open",
                                                   "__LinkedObjects": {"target": "Target"}}]}})"));
    EXPECT_TRUE(door->calls.empty());
    RunSeconds(1.1);
    EXPECT_EQ(door->calls, std::vector<std::string>{"open"});
}

} // namespace
} // namespace flowchart_tests
