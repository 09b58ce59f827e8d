/*
 * Feeds pointer events at world positions to check that colliders test points by their shape and
 * that clicking and dragging act on that shape. The fixture sets up a camera and one object with a
 * 2 x 2 box collider at the origin; a test adds the component it needs, then sends presses, moves
 * and releases. A frame runs after each event, so its effect can be checked straight away.
 */
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/clickable_sprite.h"
#include "engine/world/collider.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// The main camera shows ten units from top to bottom of a 540 x 960 window: 96 pixels a unit, the world's
// origin at the window's centre.
class ClickableSpriteTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        UiSystem::SetScreenSize({540, 960});
        GameObject::Create("Camera").AddComponent<Camera>();
        thing = &GameObject::Create("Thing");
        thing->AddComponent<BoxCollider2D>().size = {2, 2};
    }
    // Flips y, since world y points up and window y down: (0.5, 0.5) becomes (318, 432).
    static glm::vec2 Pixel(glm::vec2 world) { return {270 + world.x * 96, 480 - world.y * 96}; }
    void Pointer(PointerAction action, glm::vec2 world)
    {
        Input::FeedPointer(action, Pixel(world));
        RunFrames(1);
    }
    GameObject* thing = nullptr;
};

TEST_F(ClickableSpriteTest, ShapesTakeThePointOnlyWhileSwitchedOn)
{
    auto& circle = GameObject::Create("Ball").AddComponent<CircleCollider2D>();
    circle.GetTransform().SetLocalPosition({3, 0, 0});
    circle.radius = 1;
    auto& box = GameObject::Create("Crate").AddComponent<BoxCollider>();
    box.GetTransform().SetLocalScale({2, 2, 2});
    // The circle's centre is (3, 0): 0.7 on both axes is 0.99 away, inside radius 1, while 0.8 on
    // both is 1.13 away.
    EXPECT_TRUE(circle.OverlapPoint({3.7f, 0.7f}));
    EXPECT_FALSE(circle.OverlapPoint({3.8f, 0.8f})) << "inside its box, outside the circle";
    EXPECT_TRUE(box.OverlapPoint({0.9f, -0.9f})) << "the object's scale grows the shape";
    box.SetEnabled(false);
    EXPECT_FALSE(box.OverlapPoint({0, 0}));
}

TEST_F(ClickableSpriteTest, APressAndReleaseOnTheShapeClickOnceAndNotWhileOff)
{
    auto& clickable = thing->AddComponent<ClickableSprite>();
    int clicks = 0;
    auto counting = clickable.OnClicked.Subscribe([&] { ++clicks; });
    // Press and release may be at different points, as long as both are within the box, which
    // reaches 1 from the centre on each axis.
    Pointer(PointerAction::Down, {0.5f, 0.5f});
    Pointer(PointerAction::Up, {-0.5f, 0.5f});
    EXPECT_EQ(clicks, 1);
    Pointer(PointerAction::Down, {0.5f, 0.5f});
    Pointer(PointerAction::Up, {3, 3});
    Pointer(PointerAction::Down, {3, 3});
    Pointer(PointerAction::Up, {0, 0});
    EXPECT_EQ(clicks, 1) << "press or release off the shape";
    clickable.SetClickEnabled(false);
    Pointer(PointerAction::Down, {0, 0});
    Pointer(PointerAction::Up, {0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickableSpriteTest, ADragKeepsItsGrabOffsetAndStopsWhenSwitchedOff)
{
    auto& draggable = thing->AddComponent<DraggableSprite>();
    Pointer(PointerAction::Down, {0.5f, 0});
    ASSERT_TRUE(draggable.IsDragging());
    // Grabbed 0.5 to the right of its centre, the object stays 0.5 to the left of the pointer: 2.5
    // gives 2. The release at 3.5 moves it once more, to 3.
    Pointer(PointerAction::Move, {2.5f, 1});
    EXPECT_NEAR(thing->GetTransform().Position().x, 2, 1e-3);
    EXPECT_NEAR(thing->GetTransform().Position().y, 1, 1e-3);
    Pointer(PointerAction::Up, {3.5f, 1});
    EXPECT_FALSE(draggable.IsDragging());
    EXPECT_NEAR(thing->GetTransform().Position().x, 3, 1e-3);

    draggable.SetDragEnabled(false);
    // The press is exactly on the object's centre, so only the switch can keep the drag from
    // starting.
    Pointer(PointerAction::Down, {3, 1});
    Pointer(PointerAction::Move, {0, 0});
    EXPECT_FALSE(draggable.IsDragging());
    EXPECT_NEAR(thing->GetTransform().Position().x, 3, 1e-3);
}

} // namespace
} // namespace engine
