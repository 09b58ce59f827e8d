/*
 * Runs sprite, camera and window commands in a flowchart block on an offscreen display, then
 * checks the pixels, the window state or the cursor they leave behind. The fixture connects the
 * world and the canvases to the screen and builds a white-backed camera and a flowchart whose
 * object also carries the commands. The tests fill in the command fields directly, put the
 * commands in a block, call SetExecutionInfo and only then execute it. Pictures are sampled at
 * fixed points, so the expected coordinates depend on the camera's position and size.
 */
#include "engine/render/cursor.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_system.h"
#include "flowchart/runtime/camera/view.h"
#include "flowchart/runtime/color_data.h"
#include "flowchart/runtime/commands/camera_commands.h"
#include "flowchart/runtime/commands/sprite_commands.h"
#include "flowchart_fixture.h"
#include "support/display_fixture.h"
#include "support/log_watch.h"

using namespace verdel;

namespace flowchart_tests
{
namespace
{

// A white world of 96 pixels a unit (540 x 960), with a red square at the origin, a blue one a unit to the
// right and a green one above it.
class ScenePictureTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because both systems below are connected to its
        // Screen().
        DisplayTest::SetUp();
        VerdelManager::ForgetQuitting();
        // The world first, then the canvases over it, as the app paints them.
        engine::WorldSystem::Connect(Screen());
        engine::UiSystem::Connect(Screen());
        engine::Port<quillmere::BackgroundBlocks>::Connect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Connect(&progress);
        camera = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera->SetBackground({1, 1, 1, 1});
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<Flowchart>();
    }
    void TearDown() override
    {
        // The ports were given the addresses of this fixture's own members, so they must let go of
        // them before the fixture is destroyed.
        engine::Port<quillmere::BackgroundBlocks>::Disconnect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Disconnect(&progress);
        engine::WorldSystem::Disconnect();
        DisplayTest::TearDown();
    }
    engine::GameObject& Square(const char* name, glm::u8vec4 colour, glm::vec3 at)
    {
        auto& renderer = engine::GameObject::Create(name).AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(
            engine::Texture::FromImage(engine::Image::Filled(100, 100, colour)))));
        renderer.Owner().GetTransform().SetLocalPosition(at);
        return renderer.Owner();
    }
    // Puts the command or variable on the flowchart's own object, next to the Flowchart component.
    template <class T>
    T& Add()
    {
        return object->AddComponent<T>();
    }

    FakeBackground background;
    FakeProgressBar progress;
    engine::Camera* camera = nullptr;
    engine::GameObject* object = nullptr;
    Flowchart* flowchart = nullptr;
};

// Adds up the differences in red, green and blue and allows 9 in all, which lets blending round
// off but still catches a wrong colour; alpha is ignored. An actual (127, 63, 64) against an
// expected (128, 64, 64) differs by 2 and passes.
void ExpectColour(const engine::Image& picture, int x, int y, glm::ivec3 expected)
{
    // Converted to ints so that the subtraction can go below zero and a failure prints numbers.
    const glm::ivec3 actual(glm::ivec4(picture.At(x, y)));
    EXPECT_LE(glm::abs(actual.r - expected.r) + glm::abs(actual.g - expected.g) +
                  glm::abs(actual.b - expected.b),
              9)
        << "at (" << x << ", " << y << "): " << actual.r << ", " << actual.g << ", " << actual.b;
}

TEST_F(ScenePictureTest, SpritesFadeAndHideWhileTheCameraMovesBehindAHalfFade)
{
    engine::GameObject& red = Square("Red", {255, 0, 0, 255}, {0, 0, 0});
    Square("Blue", {0, 0, 255, 255}, {1, 0, 0});
    engine::GameObject& green = Square("Green", {0, 255, 0, 255}, {1, 1.5f, 0});
    View& view = engine::GameObject::Create("View").AddComponent<View>();
    view.Owner().GetTransform().SetLocalPosition({0.5f, 0, 0});
    view.SetViewSize(2.5f);
    ExpectColour(Shot("scene-commands-before"), 270, 480, {255, 0, 0});

    auto& hide = Add<ShowSprite>();
    hide.spriteRenderer.SetValue(&green);
    auto& fade = Add<FadeSprite>();
    fade.spriteRenderer.SetValue(&red);
    fade._duration.val = 0.5f;
    // The target colour comes from a colour variable, read when the fade starts.
    auto& tint = Add<ColorVariable>();
    tint.SetKey("tint");
    // The constant is opaque green on purpose: used in place of the variable it would turn the red
    // square black, and the pixel check at the end would fail.
    fade._targetColor.val.rgba = {0, 1, 0, 1};
    fade._targetColor.ref = &tint;
    tint.SetValue(Color{{1, 0, 0, 0.5f}});
    EXPECT_EQ(tint.ToText(), "RGBA(1.000, 0.000, 0.000, 0.500)");
    auto& move = Add<MoveToView>();
    move.targetView.SetValue(&view.Owner());
    move.duration = 0.5f;
    auto& dim = Add<FadeScreen>();
    dim.targetAlpha = 0.5f;
    dim.duration = 0.5f;
    Block& block = flowchart->CreateBlock({0, 0});
    block.SetBlockName("Scene");
    block.CommandList() = {&hide, &fade, &move, &dim};
    // The ids run from 1 to 4 in list order and are set before SetExecutionInfo is called.
    for (int i = 0; i < 4; ++i)
        block.CommandList()[i]->SetItemId(i + 1);
    block.SetExecutionInfo();
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    RunSeconds(2);
    EXPECT_FALSE(block.IsExecuting());

    // 192 pixels a unit now, centred half a unit right of the red square.
    const engine::Image picture = Shot("scene-commands-after");
    // The camera now stands at x 0.5, so the red square at 0 lies half a unit, 96 pixels, left of
    // the middle column 270. Half-transparent red over white is (255, 128, 128), and the
    // half-black screen fade halves that to (128, 64, 64).
    ExpectColour(picture, 270 - 96, 480, {128, 64, 64});         // half red over white, under half black
    ExpectColour(picture, 270 + 96, 480, {0, 0, 128});           // blue under half black
    // The green square stood 1.5 units up, which is 288 pixels at this scale, and picture rows
    // count downwards. With it hidden, the white background shows through, halved to 128.
    ExpectColour(picture, 270 + 96, 480 - 288, {128, 128, 128}); // the hidden green square
    // A corner no square reaches, so this is the dimmed background alone.
    ExpectColour(picture, 20, 900, {128, 128, 128});
}

// Either step may be refused by the display, so each accepts two outcomes: the changed state, or
// the logged line saying why not.
TEST_F(ScenePictureTest, TheWindowGoesFullScreenAndBackAndTheCursorTakesThePicture)
{
    engine::Window* window = engine::Window::Current();
    ASSERT_NE(window, nullptr);
    auto& full = Add<Fullscreen>();
    full.fullscreenMode = FullscreenMode::Fullscreen;
    // Its mode is left at the default, which the check below expects to switch full screen off
    // again.
    auto& toggle = Add<Fullscreen>();
    auto& cursor = Add<SetMouseCursor>();
    cursor.cursorTexture = std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(
        engine::Texture::FromImage(engine::Image::Filled(8, 8, {255, 0, 0, 255}))));
    cursor.hotSpot = {2, 3};
    Block& block = flowchart->CreateBlock({0, 0});
    block.SetBlockName("Window");
    block.CommandList() = {&full};
    block.CommandList()[0]->SetItemId(1);
    block.SetExecutionInfo();

    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    // The offscreen display may refuse either; then it says so.
    if (window->IsFullscreen())
    {
        // The same block is reused, so the new list needs its item id and another SetExecutionInfo
        // before it runs.
        block.CommandList() = {&toggle};
        block.CommandList()[0]->SetItemId(2);
        block.SetExecutionInfo();
        ASSERT_TRUE(flowchart->ExecuteBlock(&block));
        EXPECT_FALSE(window->IsFullscreen()) << "toggled back";
    }
    else
        EXPECT_TRUE(testing_support::Logged("Full screen cannot be entered"));

    block.CommandList() = {&cursor};
    block.CommandList()[0]->SetItemId(3);
    block.SetExecutionInfo();
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    if (engine::Cursor::Current())
    {
        EXPECT_EQ(engine::Cursor::Current(), cursor.cursorTexture->texture);
        EXPECT_EQ(engine::Cursor::HotSpot(), glm::ivec2(2, 3));
        // The cursor is static state that would outlast this test, so it is cleared again.
        engine::Cursor::Set(nullptr, {0, 0});
    }
    else
        EXPECT_TRUE(testing_support::Logged("The cursor picture cannot be used"));
}

} // namespace
} // namespace flowchart_tests
