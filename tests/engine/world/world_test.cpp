/*
 * Checks how a camera turns world units into window pixels and how sprites are sorted, hit and
 * drawn, reading colours back from rendered pictures. The fixture connects the world to the
 * display, adds a camera and undoes the shared state afterwards; tests place coloured squares and
 * compare single pixels of a shot. With the window's centre at (270, 480), a square at x = 0.5
 * covers pixels 270 to 366.
 */
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_system.h"
#include "support/display_fixture.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// At the default 100 pixels the sprite is one world unit wide, which the pixel positions in the
// tests depend on.
std::shared_ptr<const Sprite> Square(glm::u8vec4 colour, int pixels = 100)
{
    return std::make_shared<Sprite>(
        Sprite::FromTexture(Texture::FromImage(Image::Filled(pixels, pixels, colour))));
}

// A camera showing ten units from top to bottom of a 540 x 960 window: 96 pixels a unit.
class WorldTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        WorldSystem::Connect(Screen());
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
    }
    void TearDown() override
    {
        WorldSystem::Disconnect();
        // Sorting layers are global: one added by a test would otherwise still be there in the
        // next.
        SortingLayers::Reset();
        DisplayTest::TearDown();
    }
    SpriteRenderer& Put(const char* name, glm::u8vec4 colour, glm::vec3 at)
    {
        auto& renderer = GameObject::Create(name).AddComponent<SpriteRenderer>();
        renderer.SetSprite(Square(colour));
        renderer.Owner().GetTransform().SetLocalPosition(at);
        return renderer;
    }
    const glm::vec2 screen{540, 960};
    Camera* camera = nullptr;
};

TEST_F(WorldTest, TheCameraMapsWorldUnitsToTheWindowAndBack)
{
    EXPECT_EQ(camera->WorldToScreen({0, 0, 0}, screen), glm::vec2(270, 480));
    EXPECT_EQ(camera->WorldToScreen({0, 5, 0}, screen), glm::vec2(270, 0)) << "world y is up";
    camera->Owner().GetTransform().SetLocalPosition({2, 1, -10});
    // With the camera at (2, 1), pixel 100 is 2 + (100 - 270) / 96, about 0.23, and pixel 700 is 1
    // - 220 / 96, about -1.29.
    const glm::vec2 world = camera->ScreenToWorld({100, 700}, screen);
    const glm::vec2 back = camera->WorldToScreen({world, 0}, screen);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
    EXPECT_NEAR(camera->ScreenToWorld({270, 480}, screen).x, 2, 1e-4);
}

TEST_F(WorldTest, SpritesDrawByLayerThenOrderThenDepth)
{
    SortingLayers::Add("Front");
    auto& red = Put("red", {255, 0, 0, 255}, {0, 0, 0});
    auto& green = Put("green", {0, 255, 0, 255}, {0.5f, 0, 0});
    auto& blue = Put("blue", {0, 0, 255, 255}, {-0.5f, 0, 0});
    red.SetSortingLayerName("Front");
    green.SetSortingOrder(3);
    Image picture = Shot("world-sorting");
    EXPECT_EQ(picture.At(270, 480), glm::u8vec4(255, 0, 0, 255)) << "the front layer covers both";
    EXPECT_EQ(picture.At(270 + 70, 480), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(picture.At(270 - 70, 480), glm::u8vec4(0, 0, 255, 255));
    red.SetSortingLayerName("Default");
    picture = Shot("world-sorting-2");
    // Red covers 222 to 318 and green 270 to 366, so pixel 290 lies in both. Blue ends at 270 and
    // shares pixel 250 with red.
    EXPECT_EQ(picture.At(270 + 20, 480), glm::u8vec4(0, 255, 0, 255)) << "order 3 above order 0";
    blue.Owner().GetTransform().SetLocalPosition({-0.5f, 0, -1});
    picture = Shot("world-sorting-3");
    EXPECT_EQ(picture.At(270 - 20, 480), glm::u8vec4(0, 0, 255, 255)) << "nearer (smaller z) drawn later";
}

TEST_F(WorldTest, HitsFollowTheTurnedAndMirroredQuad)
{
    auto& red = Put("red", {255, 0, 0, 255}, {1, 1, 0});
    EXPECT_TRUE(red.Contains({1.45f, 1.45f}));
    EXPECT_FALSE(red.Contains({1.6f, 1}));
    red.Owner().GetTransform().SetLocalEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the corners reach 0.707 from the centre along the axes, so 0.6 is
    // inside. The offset (0.45, 0.45) is 0.64 long and now points at a side, which is only 0.5
    // away.
    EXPECT_TRUE(red.Contains({1.6f, 1})) << "a diamond reaches further along the axes";
    EXPECT_FALSE(red.Contains({1.45f, 1.45f}));
    red.Owner().GetTransform().SetLocalScale({-2, 1, 1});
    EXPECT_TRUE(red.Contains({1, 1}));
    // The bounds come from the sprite's size, not from its pixels, which are fully transparent
    // here.
    EXPECT_EQ(Put("empty", {0, 0, 0, 0}, {}).WorldBounds().Size(), glm::vec2(1, 1));
}

TEST_F(WorldTest, WithoutACameraTheWorldIsNotDrawn)
{
    Put("red", {255, 0, 0, 255}, {0, 0, 0});
    GameObject::Destroy(camera->Owner());
    const Image picture = Shot("world-no-camera");
    EXPECT_NE(picture.At(270, 480), glm::u8vec4(255, 0, 0, 255));
}

} // namespace
} // namespace engine
