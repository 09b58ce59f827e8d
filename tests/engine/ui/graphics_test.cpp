/*
 * Checks what the UI hands to its painter: the size and shape of images, the opacity of groups,
 * and which parts of the tree are painted at all. Most tests build a small tree, call
 * UiSystem::Paint with a RecordingPainter, and read the entries or the returned count. Layout is
 * in canvas units, while the recorded positions are window pixels at half that size.
 */
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

#include <functional>
#include <vector>

namespace engine::testing_ui
{
namespace
{

using GraphicsTest = UiTest;

// Fills in the rectangle, density and border, which are what these tests vary; the other fields
// keep their defaults.
std::shared_ptr<const Sprite> MakeSprite(glm::vec2 size, float pixelsPerUnit = 100, SpriteBorder border = {})
{
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {{0, 0}, size};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    return sprite;
}

TEST_F(GraphicsTest, ImagesSizeToTheirSpriteAndKeepItsShape)
{
    auto& image = MakeImage("poster", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    image.SetSprite(MakeSprite({200, 100}, 50)); // 400 x 200 canvas units
    // At 50 pixels per unit the sprite measures 4 x 2 units, and each unit counts for 100 canvas
    // units.
    EXPECT_EQ(image.PreferredWidth(), 400);
    EXPECT_EQ(image.PreferredHeight(), 200);

    // The square rectangle stays as it is; the picture is fitted inside it at 2:1.
    image.SetPreserveAspect(true);
    RecordingPainter painter;
    UiSystem::Paint(painter);
    ASSERT_EQ(painter.entries.size(), 1u);
    // Pixels at a scale of 0.5: 200 wide, 100 tall, centred on (270, 480).
    EXPECT_EQ(painter.entries[0].positions[0], glm::vec2(170, 430));
    // Positions 0 and 2 are opposite corners, here (270 + 100, 480 + 50).
    EXPECT_EQ(painter.entries[0].positions[2], glm::vec2(370, 530));

    // Unlike preserving the aspect, this changes the rectangle itself.
    image.SetNativeSize();
    EXPECT_EQ(image.Rect().Rect().size, glm::vec2(400, 200));
}

TEST_F(GraphicsTest, SlicedSpritesAndGroupOpacityReachThePainter)
{
    auto& card = MakeImage("card", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 300});
    card.SetSprite(MakeSprite({64, 64}, 100, {16, 16, 16, 16}));
    card.SetType(UiImage::Type::Sliced);
    card.SetColour({1, 1, 1, 0.8f});
    auto& outer = card.Owner().AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    RecordingPainter painter;
    UiSystem::Paint(painter);
    // A sliced sprite still reaches the painter as a single entry.
    ASSERT_EQ(painter.entries.size(), 1u);
    EXPECT_EQ(painter.entries[0].kind, "sprite");
    // The image's own alpha is multiplied by the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(painter.entries[0].colour.a, 0.4f);
    // At half scale the card is 300 x 150 pixels around (270, 480), so this corner is (270 - 150,
    // 480 - 75).
    EXPECT_EQ(painter.entries[0].positions[0], glm::vec2(120, 405));
}

// Painting passes over a subtree that lies wholly off the screen; it must still find whatever under it
// reaches the screen, after each kind of change that moves it there or away.
TEST_F(GraphicsTest, WhatReachesTheScreenFromAnOffScreenParentIsPainted)
{
    using Step = std::function<void(RectTransform & away, RectTransform & middle, UiImage & image)>;
    // One row of the test below: setUp runs before the first count, and change between the first
    // and the second.
    struct Case
    {
        const char* name;
        Step setUp, change;
        int before, after; // graphics painted
    };
    const Step nothing = [](RectTransform&, RectTransform&, UiImage&) {};
    // The parent sits at 3000, so an image at -3000 under it is back in the middle of the screen.
    // In the stretched case both descendants take on the height of 7000 and reach down to 3000 -
    // 3500 = -500, which is on the screen.
    const std::vector<Case> cases = {
        {"a child sticking out of its parent onto the screen",
         [](RectTransform&, RectTransform&, UiImage& image) { image.Rect().SetAnchoredPosition({0, -3000}); },
         nothing, 1, 1},
        {"a grandchild moved onto the screen", nothing, [](RectTransform&, RectTransform&, UiImage& image)
         { image.Rect().SetAnchoredPosition({0, -3000}); }, 0, 1},
        {"stretched children grown with their parent",
         [](RectTransform&, RectTransform& middle, UiImage& image)
         {
             middle.Stretch();
             image.Rect().Stretch();
         },
         [](RectTransform& away, RectTransform&, UiImage&) { away.SetSizeDelta({100, 7000}); }, 0, 1},
        {"a child taken to a parent on the screen", nothing,
         [this](RectTransform&, RectTransform&, UiImage& image)
         { image.Owner().SetParent(&canvas->Owner()); }, 0, 1},
        {"the parent moved off the screen",
         [](RectTransform& away, RectTransform&, UiImage&) { away.SetAnchoredPosition({0, 0}); },
         [](RectTransform& away, RectTransform&, UiImage&) { away.SetAnchoredPosition({0, 9000}); }, 1, 0},
    };
    auto painted = []
    {
        RecordingPainter painter;
        return UiSystem::Paint(painter);
    };
    for (const Case& c : cases)
    {
        // A parent far above the screen (which spans 960 units either side of the middle), and an image two
        // levels below it.
        RectTransform& away = Make("away", nullptr, {0.5f, 0.5f}, {0, 3000});
        RectTransform& middle = Make("middle", &away);
        UiImage& image = MakeImage("image", &middle);
        c.setUp(away, middle, image);
        RunFrames(1);
        EXPECT_EQ(painted(), c.before) << c.name;
        c.change(away, middle, image);
        RunFrames(1);
        EXPECT_EQ(painted(), c.after) << c.name;
        // Destroyed on its own, because one case moves the image under the canvas, where it would
        // outlive away. It goes first, since in the other cases destroying away would take it
        // along and leave this reference dangling.
        GameObject::Destroy(image.Owner());
        GameObject::Destroy(away.Owner());
        RunFrames(1);
    }
}

TEST_F(GraphicsTest, CanvasGroupsCombineDownTheTree)
{
    RectTransform& top = Make("top");
    RectTransform& middle = Make("middle", &top);
    RectTransform& leaf = Make("leaf", &middle);
    auto& a = top.Owner().AddComponent<CanvasGroup>();
    auto& b = middle.Owner().AddComponent<CanvasGroup>();
    a.SetAlpha(0.5f);
    b.SetAlpha(0.5f);
    a.SetInteractable(false);
    a.SetBlocksRaycasts(false);
    // Alphas multiply down the tree, 0.5 * 0.5. For interaction and raycasts, one refusing group
    // above the leaf is enough.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf.Owner()), 0.25f);
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(leaf.Owner()));
    EXPECT_FALSE(CanvasGroup::GroupsAllowRaycasts(leaf.Owner()));

    // Cuts the middle group off from the one above, so the 0.5 is its own alpha and the top
    // group's refusals no longer reach the leaf.
    b.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf.Owner()), 0.5f);
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(leaf.Owner()));
    EXPECT_TRUE(CanvasGroup::GroupsAllowRaycasts(leaf.Owner()));
    // A disabled group is passed over together with its ignore flag. The 0.5 now comes from the
    // top group, so the alpha looks the same, and it is the raycast check that shows the change.
    b.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf.Owner()), 0.5f);
    EXPECT_FALSE(CanvasGroup::GroupsAllowRaycasts(leaf.Owner()));
}

} // namespace
} // namespace engine::testing_ui
