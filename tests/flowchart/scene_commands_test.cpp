/*
 * Reads camera, sprite, tween, UI, vector and transform commands from their JSON form, runs them
 * in blocks and checks what they did to a small scene. Read wraps block text in a whole flowchart,
 * drives the deserializer over frames and then runs the deferred link actions that fill in the
 * commands' targets; only after that may a block be executed. The fixture's fakes stand behind the
 * engine ports and supply the linked objects by id. The table test shares one flowchart and one
 * scene between its cases, so their order matters. TransformPropertyTest skips the JSON and sets
 * the command fields itself.
 */
#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "episode_fixture.h"
#include "flowchart/episode/filler_command.h"
#include "flowchart/ports/linked_objects.h"
#include "flowchart/ports/sprite_background_tween.h"
#include "flowchart/runtime/camera/camera_manager.h"
#include "flowchart/runtime/camera/view.h"
#include "flowchart/runtime/commands/camera_commands.h"
#include "flowchart/runtime/commands/vector_commands.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart_fixture.h"
#include "support/log_watch.h"

#include <functional>
#include <map>

using namespace verdel;

namespace flowchart_tests
{
namespace
{

// Looks objects up by the ids used in the JSON and keeps the deferred actions without running
// them. Read calls them once deserializing is over, and until then a command's links are not
// filled.
class FakeLinked : public quillmere::LinkedObjects
{
public:
    engine::GameObject* GetLinkedObject(std::string_view id) override
    {
        // The map's default comparison takes no string_view, so the id is copied into a string. An
        // unknown id gives null.
        auto found = objects.find(std::string(id));
        return found == objects.end() ? nullptr : found->second;
    }
    void AddDeferredAction(std::function<void()> action) override { actions.push_back(std::move(action)); }
    std::map<std::string, engine::GameObject*> objects;
    std::vector<std::function<void()>> actions;
};

// Remembers the last value it was given, so a test can tell whether a command told the background
// to slide.
class FakeSpriteDialog : public quillmere::SpriteBackgroundTween
{
public:
    void SetTweenBackGround(bool tween) override { flag = tween; }
    bool flag = false;
};

// One block per case, each read from its JSON form; the scene holds a camera, two views, a box to tween
// and a hero sprite with a shadow beneath it.
class SceneCommandsTest : public EpisodeTest
{
protected:
    // ViewA is at (10, 0) with size 2 and ViewB at (-10, 4) with size 4, so halfway between them
    // is (0, 2) with size 3, the figures the swipe checks expect. The shadow is a child of the
    // hero and has no link id of its own: a command can reach it only through the hero.
    void SetUp() override
    {
        EpisodeTest::SetUp();
        engine::Port<quillmere::LinkedObjects>::Connect(&linked);
        engine::Port<quillmere::SpriteBackgroundTween>::Connect(&dialog);
        engine::Port<quillmere::BackgroundBlocks>::Connect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Connect(&progress);
        camera = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        View& a = engine::GameObject::Create("ViewA").AddComponent<View>();
        a.Owner().GetTransform().SetLocalPosition({10, 0, 0});
        a.SetViewSize(2);
        View& b = engine::GameObject::Create("ViewB").AddComponent<View>();
        b.Owner().GetTransform().SetLocalPosition({-10, 4, 0});
        b.SetViewSize(4);
        box = &engine::GameObject::Create("Box");
        hero = &engine::GameObject::Create("Hero").AddComponent<engine::SpriteRenderer>();
        shadow = &engine::GameObject::Create("Shadow", &hero->Owner()).AddComponent<engine::SpriteRenderer>();
        image =
            &engine::GameObject::CreateWith<engine::RectTransform>("Panel").AddComponent<engine::UiImage>();
        linked.objects = {{"camera", &camera->Owner()}, {"viewA", &a.Owner()},
                          {"viewB", &b.Owner()},        {"box", box},
                          {"hero", &hero->Owner()},     {"panel", &image->Owner()}};
    }
    void TearDown() override
    {
        // The ports hold the addresses of the fixture's fakes and must drop them before those are
        // destroyed.
        engine::Port<quillmere::LinkedObjects>::Disconnect(&linked);
        engine::Port<quillmere::SpriteBackgroundTween>::Disconnect(&dialog);
        engine::Port<quillmere::BackgroundBlocks>::Disconnect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Disconnect(&progress);
        // Sorting layers are shared static state, so a layer named by a case, such as Front, is
        // cleared here and does not carry over to the next test.
        engine::SortingLayers::Reset();
        EpisodeTest::TearDown();
    }

    // Takes the inside of the Blocks array as text, one or more block objects separated by commas,
    // and returns the finished flowchart, or null when the deserializer gave no result. Each
    // flowchart has an integer variable "count" that starts at 0.
    Flowchart* Read(const std::string& blocks)
    {
        quillmere::Deserializer deserializer(EpisodeTypes());
        // The manifest maps the key "pic" to an asset path, and the sprite commands name their
        // picture by that key.
        auto bundle = Bundle({{"__manifest", R"({"pic": "Assets/pic.png"})"}, {"pic", "picture bytes"}});
        const std::string flowchart =
            R"({"Name": "Scene", "FirstBlockId": -1, "Variables": [{"Key": "count", "Type": "integer", "Value": 0}],
                "Blocks": [)" +
            blocks + "]}";
        std::optional<quillmere::DeserializationResult> result;
        bool done = false;
        auto& host = engine::GameObject::Create("Host").AddComponent<engine::Component>();
        // The callback and Finish both write to locals of this function, so frames are run until
        // done is set before it returns.
        host.StartRoutine(Finish(deserializer.Deserialize({flowchart, "[]", R"({"Mapping": {}})", {}, bundle},
                                                          [&](quillmere::DeserializationResult r)
                                                          { result = std::move(r); }),
                                 &done));
        RunUntil([&] { return done; });
        if (result) // a failed read is undone, with the objects its links would fill
            for (auto& action : linked.actions)
                action();
        // Emptied after a failed read too, so that a later Read does not run the actions of this
        // one.
        linked.actions.clear();
        return result ? result->Flowchart : nullptr;
    }
    // Wraps the deserializer's routine to raise a flag at its end, which tells a read that
    // finished without a result from one still under way.
    static engine::Routine Finish(engine::Routine work, bool* done)
    {
        co_await std::move(work);
        *done = true;
    }
    glm::vec3 At(const engine::GameObject& object) const { return object.GetTransform().Position(); }

    FakeLinked linked;
    FakeSpriteDialog dialog;
    FakeBackground background;
    FakeProgressBar progress;
    engine::Camera* camera = nullptr;
    engine::GameObject* box = nullptr;
    engine::SpriteRenderer* hero = nullptr;
    engine::SpriteRenderer* shadow = nullptr;
    engine::UiImage* image = nullptr;
};

// Allows 0.001 on each axis, as positions that come out of tweens, rotations and projections need
// not be exact.
void ExpectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

// The block must hold at least one command and the first must be a T, since the cast result is
// dereferenced directly.
template <class T>
T& Only(Block& block)
{
    return *dynamic_cast<T*>(block.CommandList().front());
}

// The cases become blocks of one flowchart and run in table order on one scene. The loop resets
// the box, the camera and the background flag between them; screen fade, sprite colours and
// swiping carry over from one case to the next.
TEST_F(SceneCommandsTest, EachCommandReadByItsTagActsOnTheSceneAndContinues)
{
    struct Case
    {
        // Also the block's name and part of its tag, so it must be unique. The loop reads meaning
        // from it too: a name that starts with "tween" is expected to raise the background flag,
        // and any other name is expected not to.
        std::string name;
        // May hold several commands separated by commas, as tween-stop and children do.
        std::string commands;
        bool waits;     // still running in the frame it started
        // Must outlast the commands. The ping-pong case, for example, takes 0.5 seconds out and
        // 0.5 back, so 1.1 is enough and the box ends where it began.
        double seconds; // then run this long; the block has ended
        // Gets the block so that the vector cases can read the result off the command itself
        // through Only. Division goes axis by axis: (1, 2, 3) by (2, 4, 0.5) gives (0.5, 0.5, 6).
        // Normalising (0, 3, 4), whose length is 5, gives (0, 0.6, 0.8).
        std::function<void(Block&)> check;
        std::function<void()> meanwhile = {}; // a few frames in
    };
    // Some expected values follow from the box starting at the origin with scale 1. Looking in 2D
    // at (0, 5, 0) turns it 90 degrees about z, and a "From" scale tween ends at the scale the box
    // already had, 1, not at the given 3. In view-missing the link leads to the box, which has no
    // View, so the command goes on without moving the camera. In order, the box is listed beside
    // the hero though it has no sprite renderer, and the hero must still get its 7.
    const std::vector<Case> cases{
        {"tween-move",
         R"({"Tag": "command:tween:move", "_toPosition": {"vector3Val": [3, 4, 0]}, "easeType": "linear",
            "__LinkedObjects": {"_targetObject": "box"}})",
         true, 1.1, [&](Block&) { ExpectNear(At(*box), {3, 4, 0}); }},
        {"tween-additive",
         R"({"Tag": "command:tween:move", "_duration": {"floatVal": 0.5}, "waitUntilFinished": false,
            "_toPosition": {"vector3Val": [1, 0, 0]}, "_absAdd": "Additive", "easeType": 18, "loopType": "once",
            "__LinkedObjects": {"_targetObject": "box"}})",
         false, 0.6, [&](Block&) { ExpectNear(At(*box), {1, 0, 0}); }},
        {"tween-pingpong",
         R"({"Tag": "command:tween:move", "_duration": {"floatVal": 0.5}, "loopType": "pingPong",
            "repeats": 2, "_toPosition": {"vector3Val": [2, 0, 0]}, "__LinkedObjects": {"_targetObject": "box"}})",
         true, 1.1, [&](Block&) { ExpectNear(At(*box), {0, 0, 0}); }},
        {"tween-nothing", R"({"Tag": "command:tween:move", "_toPosition": {"vector3Val": [9, 9, 9]}})", false,
         0.1, [&](Block&) { ExpectNear(At(*box), {0, 0, 0}); }},
        {"tween-rotate",
         R"({"Tag": "command:tween:rotate", "rotateMode": "LookAt2D", "_toRotation": {"vector3Val": [0, 5, 0]},
            "__LinkedObjects": {"_targetObject": "box"}})",
         true, 1.1, [&](Block&) { ExpectNear(box->GetTransform().LocalEulerAngles(), {0, 0, 90}); }},
        {"tween-scale",
         R"({"Tag": "command:tween:scale", "_toFrom": "From", "_toScale": {"vector3Val": [3, 3, 3]},
            "__LinkedObjects": {"_targetObject": "box", "_toTransform": "viewA"}})",
         true, 1.1, [&](Block&) { ExpectNear(box->GetTransform().LocalScale(), {1, 1, 1}); }},
        {"tween-stop",
         R"({"Tag": "command:tween:move", "_toPosition": {"vector3Val": [5, 0, 0]}, "waitUntilFinished": false,
            "__LinkedObjects": {"_targetObject": "box"}},
           {"Tag": "command:tween:stoptweens", "__LinkedObjects": {"_targetObject": "box"}})",
         false, 1.1, [&](Block&) { ExpectNear(At(*box), {0, 0, 0}); }},
        {"fade-screen", R"({"Tag": "command:camera:fade_screen", "duration": 0.5, "fadeColor": "#102030"})",
         true, 0.6, [&](Block&) { EXPECT_FLOAT_EQ(Cameras()->ScreenFadeAlpha(), 1); }},
        {"move-to-view",
         R"({"Tag": "command:camera:move_to_view", "__LinkedObjects": {"targetView": "viewA"}})", true, 1.1,
         [&](Block&)
         {
             // ViewA's position and size; the loop had put the camera at the origin with size 5,
             // so both must have changed.
             ExpectNear(At(camera->Owner()), {10, 0, 0});
             EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2);
         }},
        {"fade-to-view",
         R"({"Tag": "command:camera:fade_to_view", "__LinkedObjects": {"targetView": "viewB"}})", true, 1.1,
         [&](Block&)
         {
             ExpectNear(At(camera->Owner()), {-10, 4, 0});
             // The fade-screen case ended with alpha 1 and the loop does not reset it, so 0 here
             // shows that this command cleared the screen by its end.
             EXPECT_FLOAT_EQ(Cameras()->ScreenFadeAlpha(), 0);
         }},
        {"view-missing",
         R"({"Tag": "command:camera:move_to_view", "__LinkedObjects": {"targetView": "box"}})", false, 0.1,
         [&](Block&) { ExpectNear(At(camera->Owner()), {0, 0, 0}); }},
        {"shake", R"({"Tag": "command:camera:shake_camera", "waitUntilFinished": true, "amount": [2, 2]})",
         true, 0.6, [&](Block&) { ExpectNear(At(camera->Owner()), {0, 0, 0}); },
         [&]
         {
             // Sampled three frames in, while the shake is still running. The offset must be more
             // than nothing and stay within the given amount of 2 on each axis; the case's final
             // check wants the camera back at the origin.
             const glm::vec3 at = At(camera->Owner());
             EXPECT_GT(glm::abs(at.x) + glm::abs(at.y), 0.01f) << "shaken";
             EXPECT_LE(glm::abs(at.x), 2.0f);
             EXPECT_LE(glm::abs(at.y), 2.0f);
         }},
        {"swipe", R"({"Tag": "command:camera:start_swipe", "duration": 0,
            "__LinkedObjects": {"viewA": "viewA", "viewB": "viewB"}})",
         false, 0.1,
         [&](Block&)
         {
             // The block has ended but swiping goes on until the stop-swipe case, which therefore
             // has to stay after this one. The camera starts halfway between the views: x (10 -
             // 10) / 2 = 0, y (0 + 4) / 2 = 2, size (2 + 4) / 2 = 3.
             EXPECT_TRUE(Cameras()->IsSwiping());
             ExpectNear(At(camera->Owner()), {0, 2, 0});
             EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3);
         }},
        {"stop-swipe", R"({"Tag": "command:camera:stop_swipe"})", false, 0.1,
         [&](Block&) { EXPECT_FALSE(Cameras()->IsSwiping()); }},
        {"fullscreen", R"({"Tag": "command:camera:fullscreen", "fullscreenMode": "Fullscreen"})", false, 0.1,
         [&](Block&) {}},
        {"show", R"({"Tag": "command:sprite:show_sprite", "_visible": {"booleanVal": false},
            "__LinkedObjects": {"spriteRenderer": "hero"}})",
         false, 0.1,
         [&](Block&)
         {
             // Hiding sets the alpha to 0, and the child shadow follows although only the hero is
             // linked.
             EXPECT_EQ(hero->GetColour().a, 0);
             EXPECT_EQ(shadow->GetColour().a, 0);
         }},
        {"fade-sprite",
         R"({"Tag": "command:sprite:fade_sprite", "_duration": {"floatVal": 0.5}, "_targetColor": {"colorVal": "#FF000080"},
            "__LinkedObjects": {"spriteRenderer": "hero"}})",
         true, 0.6,
         [&](Block&)
         {
             // The colour text is red, green, blue, alpha in hex, so the last pair, 80, is 128 of
             // 255, about 0.502. The show case had left the alpha at 0, so the fade has to raise
             // it.
             EXPECT_NEAR(hero->GetColour().r, 1, 1e-3);
             EXPECT_NEAR(hero->GetColour().g, 0, 1e-3);
             EXPECT_NEAR(hero->GetColour().a, 128 / 255.f, 1e-3);
         }},
        {"set-sprite", R"({"Tag": "command:sprite:set_sprite", "sprite": "pic", "spriteRenderers": [{}],
            "__LinkedElements": {"spriteRenderers": {"0": "hero"}}})",
         false, 0.1, [&](Block&) { EXPECT_NE(hero->GetSprite(), nullptr); }},
        {"ui-image", R"({"Tag": "command:ui:set_ui_image", "sprite": "pic", "images": [null],
            "__LinkedElements": {"images": {"0": "panel"}}})",
         false, 0.1, [&](Block&) { EXPECT_NE(image->GetSprite(), nullptr); }},
        {"order",
         R"({"Tag": "command:sprite:set_sprite_order", "orderInLayer": {"integerVal": 7}, "targetSprites": [{}, {}],
            "__LinkedElements": {"targetSprites": {"0": "hero", "1": "box"}}})",
         false, 0.1, [&](Block&) { EXPECT_EQ(hero->SortingOrder(), 7); }},
        {"layer", R"({"Tag": "command:sprite:set_sorting_layer", "sortingLayer": "Front",
            "__LinkedObjects": {"targetObject": "hero"}})",
         false, 0.1,
         [&](Block&)
         {
             // The layer reaches the child's renderer as well as the linked one.
             EXPECT_EQ(hero->SortingLayerName(), "Front");
             EXPECT_EQ(shadow->SortingLayerName(), "Front");
         }},
        {"cursor", R"({"Tag": "command:sprite:set_mouse_cursor", "hotSpot": [2, 3]})", false, 0.1,
         [&](Block&) {}},
        {"children", R"({"Tag": "command:transform:property", "property": "ChildCount", "inOutVar": "count",
            "__LinkedObjects": {"transformData": "hero"}},
           {"Tag": "command:transform:property", "getOrSet": "Set", "property": "ChildCount", "inOutVar": "count",
            "__LinkedObjects": {"transformData": "hero"}})",
         false, 0.1,
         [&](Block& block)
         {
             // The hero has one child, its shadow, and "count" started at 0, so the 1 was written
             // by the first command. The second tries to write the child count back and only
             // leaves a line in the log.
             EXPECT_EQ(block.GetFlowchart()->GetIntegerVariable("count"), 1);
             EXPECT_TRUE(testing_support::Logged("Cannot Set childCount, it is read only"));
         }},
        {"arithmetic",
         R"({"Tag": "command:vector3:arithmetic", "operation": "Div", "lhs": {"vector3Val": [1, 2, 3]},
            "rhs": {"vector3Val": [2, 4, 0.5]}})",
         false, 0.1,
         [&](Block& block) { ExpectNear(Only<Vector3Arithmetic>(block).output.val, {0.5f, 0.5f, 6}); }},
        {"fields",
         R"({"Tag": "command:vector3:fields", "getOrSet": "Set", "x": {"floatVal": 1}, "y": {"floatVal": 2},
            "z": {"floatVal": 3}})",
         false, 0.1, [&](Block& block) { ExpectNear(Only<Vector3Fields>(block).vec3.val, {1, 2, 3}); }},
        {"normalise", R"({"Tag": "command:vector3:normalise", "vec3In": {"vector3Val": [0, 3, 4]}})", false,
         0.1, [&](Block& block) { ExpectNear(Only<Vector3Normalise>(block).vec3Out.val, {0, 0.6f, 0.8f}); }},
        {"to-2d", R"({"Tag": "command:vector3:tovector2", "vec3": {"vector3Val": [7, 8, 9]}})", false, 0.1,
         [&](Block& block) { EXPECT_EQ(Only<Vector3ToVector2>(block).vec2.val, glm::vec2(7, 8)); }},
    };
    // Gives each case a block with ids from 1, for instance {"Tag": "block:tween-move", "Name":
    // "tween-move", "ItemId": 1, "Commands": [...]}, with a comma before each one but the first.
    std::string blocks;
    for (std::size_t i = 0; i < cases.size(); ++i)
        blocks += std::string(i ? "," : "") + R"({"Tag": "block:)" + cases[i].name + R"(", "Name": ")" +
                  cases[i].name + R"(", "ItemId": )" + std::to_string(i + 1) + R"(, "Commands": [)" +
                  cases[i].commands + "]}";
    Flowchart* flowchart = Read(blocks);
    ASSERT_NE(flowchart, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Block* block = flowchart->FindBlock(c.name);
        ASSERT_NE(block, nullptr);
        // A tag without a reader becomes a filler that merely continues. Without this check a
        // mistyped tag could pass in the cases whose check is empty or expects nothing to change.
        for (Command* command : block->CommandList())
            EXPECT_EQ(dynamic_cast<quillmere::FillerCommand*>(command), nullptr) << "read as a filler";
        // Puts back what the previous case changed, so that each target position, angle and scale
        // is reached from a known start.
        dialog.flag = false;
        box->GetTransform().SetLocalPosition({0, 0, 0});
        box->GetTransform().SetLocalEulerAngles({0, 0, 0});
        box->GetTransform().SetLocalScale({1, 1, 1});
        camera->Owner().GetTransform().SetLocalPosition({0, 0, 0});
        camera->SetOrthographicSize(5);
        ASSERT_TRUE(flowchart->ExecuteBlock(block));
        // Read before a frame has run, so it tells a command that holds the block from one that
        // finishes inside ExecuteBlock.
        EXPECT_EQ(block->IsExecuting(), c.waits);
        if (c.meanwhile)
        {
            RunFrames(3);
            c.meanwhile();
        }
        // Counted after the three frames that a case with a meanwhile step has already used.
        RunSeconds(c.seconds);
        EXPECT_FALSE(block->IsExecuting());
        // Holds for tween-nothing as well, which has no target: the tween commands raise the flag
        // even when there is nothing to move.
        EXPECT_EQ(dialog.flag, c.name.starts_with("tween")) << "the tween commands let the background slide";
        c.check(*block);
    }
}

// Checks that these tags load as fillers in place of failing the read, and that the block runs
// straight through them to a real command at its end.
TEST_F(SceneCommandsTest, CommandsOfTheFamiliesOutsideTheAppReadWithoutAnErrorAndOnlyContinue)
{
    // The spelling matters: "stop_tweens" here is a filler, while "stoptweens" in the table test
    // above is a command that works.
    const std::vector<std::string> tags{
        "command:flow:lua_if",          "command:flow:lua_else_if",     "command:scripting:execute_lua",
        "command:flow:save_point",      "command:tween:look_from",      "command:tween:look_to",
        "command:tween:move_add",       "command:tween:move_from",      "command:tween:move_to",
        "command:tween:punch_position", "command:tween:punch_rotation", "command:tween:punch_scale",
        "command:tween:rotate_add",     "command:tween:rotate_from",    "command:tween:rotate_to",
        "command:tween:scale_add",      "command:tween:scale_from",     "command:tween:scale_to",
        "command:tween:shake_position", "command:tween:shake_rotation", "command:tween:shake_scale",
        "command:tween:stop_tween",     "command:tween:stop_tweens"};
    // Each entry asks for a wait of 2 seconds and names the box. A filler must ignore both, which
    // the end of the test checks by the block ending in the same frame and the box staying put.
    std::string commands;
    for (const std::string& tag : tags)
        commands += R"({"Tag": ")" + tag + R"(", "time": 2, "waitUntilFinished": true,
                       "__LinkedObjects": {"gameObject": "box"}},)";
    // Ends the list without a comma, which the entries before it leave open, and leaves a mark:
    // "count" can become 1 only when the block got past the fillers.
    commands +=
        R"({"Tag": "command:variable:set_variable", "variable": "count", "integerData": {"integerVal": 1}})";
    Flowchart* flowchart =
        Read(R"({"Tag": "block:outside", "Name": "outside", "ItemId": 1, "Commands": [)" + commands + "]}");
    ASSERT_NE(flowchart, nullptr);
    Block* block = flowchart->FindBlock("outside");
    // An exact count shows that no command was dropped or added, and makes the indexing below
    // valid.
    ASSERT_EQ(block->CommandList().size(), tags.size() + 1);
    for (std::size_t i = 0; i < tags.size(); ++i)
        EXPECT_NE(dynamic_cast<quillmere::FillerCommand*>(block->CommandList()[i]), nullptr) << tags[i];

    ASSERT_TRUE(flowchart->ExecuteBlock(block));
    EXPECT_FALSE(block->IsExecuting()) << "each one went on in the same frame";
    EXPECT_EQ(flowchart->GetIntegerVariable("count"), 1);
    ExpectNear(At(*box), {0, 0, 0});
}

// The targets are destroyed after Read has filled the links, so the commands hold references to
// objects that have gone. The tween and the camera move lose theirs while running, the show
// command before it starts.
TEST_F(SceneCommandsTest, ADestroyedTargetOnlyContinuesAndEndsAWaitingTween)
{
    Flowchart* flowchart = Read(
        R"({"Tag": "block:tween", "Name": "tween", "ItemId": 1, "Commands": [{"Tag": "command:tween:move",
             "_toPosition": {"vector3Val": [3, 0, 0]}, "__LinkedObjects": {"_targetObject": "box"}}]},
           {"Tag": "block:camera", "Name": "camera", "ItemId": 3, "Commands": [{"Tag": "command:camera:move_to_view",
             "__LinkedObjects": {"targetView": "viewA"}}]},
           {"Tag": "block:show", "Name": "show", "ItemId": 2, "Commands": [{"Tag": "command:sprite:show_sprite",
             "__LinkedObjects": {"spriteRenderer": "hero"}}]})");
    ASSERT_NE(flowchart, nullptr);
    Block* tween = flowchart->FindBlock("tween");
    ASSERT_TRUE(flowchart->ExecuteBlock(tween));
    RunFrames(2);
    engine::GameObject::Destroy(*box);
    // Four frames are far less than the length of the tween, so the block can have ended here only
    // because the target went.
    RunFrames(4);
    EXPECT_FALSE(tween->IsExecuting()) << "a tween that lost its target no longer holds the block";

    Block* move = flowchart->FindBlock("camera");
    ASSERT_TRUE(flowchart->ExecuteBlock(move));
    RunFrames(2);
    engine::GameObject::Destroy(camera->Owner());
    // Long enough for the default length of the move, which runs out its time with no camera left
    // to move.
    RunSeconds(1.1);
    EXPECT_FALSE(move->IsExecuting()) << "a camera move whose camera went still ends at its time";

    // The hero goes before its block is executed, so the show command finds its target missing at
    // the very start and must not hold the block.
    engine::GameObject::Destroy(hero->Owner());
    RunFrames(2);
    Block* show = flowchart->FindBlock("show");
    ASSERT_TRUE(flowchart->ExecuteBlock(show));
    EXPECT_FALSE(show->IsExecuting());
}

// Drives the swipe through pointer input, one frame at a time. The camera stays on the line from A
// to B, its size changes in step with its position, and it stops at the end of the line.
TEST_F(SceneCommandsTest, SwipingDragsTheCameraAlongTheLineBetweenTheViewsAndNoFurther)
{
    // Takes the views made in SetUp, so the figures below rest on their positions and sizes there.
    View& a = *linked.objects["viewA"]->GetComponent<View>();
    View& b = *linked.objects["viewB"]->GetComponent<View>();
    CameraManager& cameras = *Cameras();
    cameras.StartSwipePan(*camera, a, b, 0, 1);
    ExpectNear(At(camera->Owner()), {0, 2, 0});
    // No window: a 1080 x 1920 screen, 320 pixels a unit at size 3. Dragging the picture a unit right moves
    // the camera a unit left, which is 20 / 416 of the way from A (10, 0) to B (-10, 4).
    engine::Input::FeedPointer(engine::PointerAction::Down, {540, 960});
    // A frame runs between pressing and moving, so the press is taken in on its own and the drag
    // is measured from 540.
    RunFrames(1);
    engine::Input::FeedPointer(engine::PointerAction::Move, {860, 960});
    RunFrames(1);
    // The step (-1, 0) is projected onto the line (-20, 4): the dot product is 20 and the squared
    // length 416, so the share grows by about 0.048 from the middle to 0.548. That puts the camera
    // near (-0.96, 2.19) with size 3.10.
    const float along = 0.5f + 20.f / 416;
    ExpectNear(At(camera->Owner()), {10 - 20 * along, 4 * along, 0});
    EXPECT_NEAR(camera->OrthographicSize(), 2 + 2 * along, 1e-4);

    // A drag far beyond B in one step, with the release in the same frame. The share is held at 1,
    // so the camera lands exactly on B with B's size, and the pointer is up again for the next
    // press.
    engine::Input::FeedPointer(engine::PointerAction::Move, {60000, 960});
    engine::Input::FeedPointer(engine::PointerAction::Up, {60000, 960});
    RunFrames(1);
    ExpectNear(At(camera->Owner()), {-10, 4, 0});
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4);

    // After the stop a drag must do nothing. The picture is dragged left this time, which would
    // take the camera right, back towards A; a drag to the right would prove nothing, as the
    // camera already stands at the end of the line.
    cameras.StopSwipePan();
    engine::Input::FeedPointer(engine::PointerAction::Down, {540, 960});
    engine::Input::FeedPointer(engine::PointerAction::Move, {100, 960});
    RunFrames(1);
    ExpectNear(At(camera->Owner()), {-10, 4, 0});
}

// Builds the property commands in code, so the enum values, the variable and the transform are
// given directly, without a reader or links.
class TransformPropertyTest : public FlowchartTest
{
protected:
    // The one variable serves both ways: Get writes the property into it and Set reads the new
    // value from it.
    TransformProperty& Property(GetSet way, TransformPropertyKind kind, Variable& variable,
                                engine::Transform& of)
    {
        auto& command = Add<TransformProperty>();
        command.getOrSet = way;
        command.property = kind;
        command.inOutVar = &variable;
        command.transformData.SetValue(&of);
        return command;
    }
    // Executes the commands in a new block, named after the next id to keep the names apart. No
    // frame is run, so the tests rely on the commands finishing inside ExecuteBlock.
    void Run(std::vector<Command*> commands)
    {
        flowchart->ExecuteBlock(&MakeBlock("Run" + std::to_string(nextId), std::move(commands)));
    }
};

// A parent that is moved, turned and scaled makes world and local values differ, so mixing them up
// would show in the numbers.
TEST_F(TransformPropertyTest, WorldPropertiesAddTheParentsAndReadOnlyOnesWarnAndStay)
{
    auto& parent = engine::GameObject::Create("Parent").GetTransform();
    auto& child = engine::GameObject::Create("Child", &parent.Owner()).GetTransform();
    parent.SetLocalPosition({1, 2, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 0, 0});
    auto& vector = Add<Vector3Variable>();
    auto& other = Add<TransformVariable>();

    Run({&Property(GetSet::Get, TransformPropertyKind::Position, vector, child)});
    // The child's local (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by
    // the parent's (1, 2), which gives (1, 4).
    ExpectNear(vector.Value(), {1, 4, 0});
    Run({&Property(GetSet::Get, TransformPropertyKind::Right, vector, child)});
    // The child has no turn of its own, so its right is the parent's, turned from (1, 0) to (0,
    // 1).
    ExpectNear(vector.Value(), {0, 1, 0});
    vector.SetValue({0, 0, 0});
    Run({&Property(GetSet::Set, TransformPropertyKind::EulerAngles, vector, child)});
    // A world angle of 0 under a parent turned by 90 needs a local angle of -90.
    ExpectNear(child.LocalEulerAngles(), {0, 0, -90});
    vector.SetValue({5, 5, 0});
    Run({&Property(GetSet::Set, TransformPropertyKind::Position, vector, child)});
    ExpectNear(child.Position(), {5, 5, 0});
    Run({&Property(GetSet::Get, TransformPropertyKind::Root, other, child)});
    // The parent has no parent itself, so it is the root. The variable keeps holding it for the
    // Set further down.
    EXPECT_EQ(other.Value().Get(), &parent);

    // Unlike the real scale of 2, so a write that got through would be seen.
    vector.SetValue({9, 9, 9});
    Run({&Property(GetSet::Set, TransformPropertyKind::LossyScale, vector, child),
         &Property(GetSet::Set, TransformPropertyKind::Root, other, child),
         &Property(GetSet::Set, TransformPropertyKind::HierarchyCount, Add<IntegerVariable>(), child)});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_TRUE(testing_support::Logged("Cannot Set LossyScale, it is read only"));
    EXPECT_TRUE(testing_support::Logged("Cannot Set Root, it is read only"));
    EXPECT_TRUE(testing_support::Logged("Cannot Set HierarchyCount, it is read only"));

    // A null parent detaches the child. Its world position stays (5, 5), so the local position is
    // worked out anew and not kept as it was.
    other.SetValue(engine::Handle<engine::Transform>(nullptr));
    Run({&Property(GetSet::Set, TransformPropertyKind::Parent, other, child)});
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(child.Position(), {5, 5, 0});
}

} // namespace
} // namespace flowchart_tests
