/*
 * Plays short stories that stop on a picture to tap, a choice of pictures or a picture to drag,
 * and checks where the story goes after the reader acts. Each test builds blocks from commands,
 * runs them, lets a few frames pass so that the dialog comes up, sends input, and lets more frames
 * pass before reading `trace`. The dialogs are reached through GetInstance and serve several shows
 * within a test, so what one show leaves behind can affect the next. World positions have y
 * pointing up while window input has it pointing down, which the helpers convert.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/sprites/clickable_multi_sprite_dialog.h"
#include "playback/sprites/clickable_sprite_dialog.h"
#include "playback/sprites/draggable_sprite_dialog.h"
#include "playback/sprites/interactive_sprite_commands.h"
#include "playback/sprites/sprite_overlay.h"
#include "playback/sprites/ui_element_dragger.h"
#include "sprite_fixture.h"

using namespace quillmere;

namespace playback_tests
{
namespace
{

class InteractiveSpritesTest : public StoryScreenTest
{
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        // The 160 by 160 of "key" comes back in the tap test as the expected size of the shown
        // picture, so change both together.
        Picture("key", 160, 160, {250, 210, 120, 255}, {200, 140, 60, 255});
        Picture("letter", 200, 140, {240, 240, 230, 255}, {190, 180, 160, 255});
        Picture("door", 300, 500, {120, 80, 60, 255}, {70, 40, 30, 255});
    }
    std::shared_ptr<engine::Sprite> Pic(const std::string& tag)
    {
        return Bundle()->LoadAsset<engine::Sprite>(tag);
    }
    // A tap at the centre of an element, as a finger gives it.
    void TapOn(const engine::GameObject& target)
    {
        const glm::vec2 centre =
            static_cast<engine::RectTransform&>(target.GetTransform()).WorldRect().Centre();
        // Taps are measured from the top of the window and world y from the bottom: in a window
        // 960 high, a centre at y 200 is tapped at 760.
        Tap({centre.x, float(windowSize.y) - centre.y});
    }
    static glm::vec2 Pixel(glm::vec2 world, int height) { return {world.x, float(height) - world.y}; }
    // Counts a dialog as shown only at full alpha, so one partly faded is reported as not shown.
    // The dialog's own object must carry a CanvasGroup, as the pointer is used unchecked.
    static bool Shown(const engine::Component& dialog)
    {
        return dialog.Owner().GetComponent<engine::CanvasGroup>()->Alpha() == 1;
    }
};

TEST_F(InteractiveSpritesTest, ATapOnTheClickablePictureBranchesAndATapBesideItGoesOn)
{
    struct Case
    {
        bool onPicture;
        std::vector<std::string> trace;
    };
    for (const Case& c : {Case{true, {"target"}}, Case{false, {"next"}}})
    {
        SCOPED_TRACE(c.onPicture ? "picture" : "background");
        trace.clear();
        auto& target = MakeBlock("Target", {&M("target")});
        auto& click = Add<ShowClickableSpriteCommand>();
        click.sprite = Pic("key");
        // The branch replaces the rest of the block: after a tap on the picture the trace holds
        // "target" alone, without "next".
        click.onClickTarget = &target;
        Run(MakeBlock("Start", {&click, &M("next")}));
        auto& dialog = ClickableSpriteDialog::GetInstance();
        RunFrames(2);
        EXPECT_TRUE(Shown(dialog));
        EXPECT_TRUE(hint.inMenu);
        EXPECT_EQ(dialog.SpriteImage().Rect().Size(), glm::vec2(160, 160));
        if (c.onPicture)
            TapOn(dialog.SpriteImage().Owner());
        else
            Tap({40, 900});
        RunFrames(3);
        EXPECT_EQ(trace, c.trace);
        EXPECT_FALSE(Shown(dialog));
        EXPECT_FALSE(hint.inMenu);
        // The command must take its handler off on both ways out, also when the tap beside the
        // picture ended the wait. A handler left behind would answer the click of a later show.
        EXPECT_EQ(dialog.SpriteClicked.HandlerCount(), 0u);
    }
}

TEST_F(InteractiveSpritesTest, BadgesFollowTheLayoutAndATapRunsTheBlockOfItsIndex)
{
    auto& first = MakeBlock("First", {&M("first")});
    auto& second = MakeBlock("Second", {&M("second")});
    auto& multi = Add<ShowClickableMultiSpriteCommand>();
    // No positions are given in this mode; each badge gets its place from the number of pictures
    // and its own index.
    multi.type = ShowClickableMultiSpriteCommand::OptType::Auto;
    multi.sprites = {Pic("key"), Pic("letter")};
    // Runs parallel to the sprites: a tap on picture i starts the block at i.
    multi.onClickTargets = {&first, &second};
    Run(MakeBlock("Start", {&multi, &M("next")}));
    auto& dialog = ClickableMultiSpriteDialog::GetInstance();
    RunFrames(3);
    ASSERT_EQ(dialog.ActiveImages().size(), 2u);
    // Anchored positions are in the canvas's own units, so the expected values use its size and
    // not the window's.
    const glm::vec2 canvas = static_cast<engine::RectTransform&>(dialog.Owner().GetTransform()).Size();
    // Yellow at (0.85, 0.5), green at (0.15, 0.5): the badges' centres follow the relative rule.
    for (auto [index, relative] :
         {std::pair{0, glm::vec2(0.85f, 0.5f)}, std::pair{1, glm::vec2(0.15f, 0.5f)}})
    {
        const auto& rect = dialog.ActiveImages()[std::size_t(index)]->Rect();
        // The second term pulls a badge inwards by its own size so that it stays on the canvas.
        // With a canvas 1000 wide and a badge 200 wide, 0.85 gives 850 - 70 = 780; at 0.5 there is
        // no shift, and at 1 the centre lies half a badge inside the edge.
        EXPECT_EQ(rect.AnchoredPosition(), relative * canvas + (glm::vec2(0.5f) - relative) * rect.Size());
        EXPECT_EQ(dialog.ActiveImages()[std::size_t(index)]->Owner().Name(), "Sprite-Parent");
    }
    Tap({40, 900}); // beside the badges: nothing
    RunFrames(2);
    // Unlike the single picture, where a tap beside it goes on with the story, a choice keeps
    // waiting until a badge is tapped.
    EXPECT_TRUE(trace.empty());
    TapOn(dialog.ActiveImages()[1]->Owner());
    RunFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"second"});
    EXPECT_FALSE(hint.inMenu);
    EXPECT_FALSE(Shown(dialog));

    // A second show replaces the first one's pictures, and its indexes start again at 0.
    Run(MakeBlock("Again", {&multi}));
    RunFrames(3);
    ASSERT_EQ(dialog.ActiveImages().size(), 2u);
    TapOn(dialog.ActiveImages()[0]->Owner());
    RunFrames(3);
    // The trace was not cleared between the shows, so "second" is still there from the first one.
    EXPECT_EQ(trace, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(dialog.Owner().ChildCount(), 3u); // the background and the two pictures of the last show
}

TEST_F(InteractiveSpritesTest, BadgePlacesForEveryCount)
{
    using B = ClickableMultiSpriteDialog::Badge;
    struct Case
    {
        std::size_t count, index;
        B badge;
        glm::vec2 position;
    };
    // The place depends on the count as well as the index: index 1 sits at (0.15, 0.5) among two
    // badges but at (0.15, 0.48) among four. Indexes start at 0, so {6, 5} is the last of six.
    for (const Case& c : {Case{1, 0, B::Blue, {0.5f, 0.5f}}, Case{3, 2, B::Blue, {0.85f, 0.7f}},
                          Case{4, 1, B::Green, {0.15f, 0.48f}}, Case{6, 5, B::Red, {0.4f, 0.16f}}})
    {
        const auto place = ClickableMultiSpriteDialog::BadgePlace(c.count, c.index);
        EXPECT_EQ(place.badge, c.badge) << c.count << "/" << c.index;
        EXPECT_EQ(place.position, c.position) << c.count << "/" << c.index;
    }
}

TEST_F(InteractiveSpritesTest, RelativeAndAbsoluteCoordinates)
{
    // From 0 to 1 the value is a fraction, shifted to keep the picture inside: 0 gives 0 + 100 and
    // 1 gives 1080 - 100 = 980. Outside that range it is taken as it stands, so 540 stays 540 and
    // -0.5 stays -0.5.
    struct Case
    {
        float c, expected;
    };
    // A 200-unit picture, pivot at its centre, in a 1080-unit canvas.
    for (const Case& c : {Case{0, 100}, Case{1, 980}, Case{0.5f, 540}, Case{540, 540}, Case{-0.5f, -0.5f}})
        EXPECT_FLOAT_EQ(SpriteOverlay::CalculateCoord(c.c, 200, 0.5f, 1080), c.expected) << c.c;
    // Negative zero compares equal to zero and so still counts as a fraction; the least step above
    // 1 does not.
    EXPECT_TRUE(SpriteOverlay::IsRelative(-0.0f));
    EXPECT_FALSE(SpriteOverlay::IsRelative(1.0001f));
}

class DraggableTest : public InteractiveSpritesTest
{
protected:
    // Builds a drag command whose background picture is placed relative to the target. An
    // inherited Drag would be hidden by this name, so finger drags are called with their full
    // qualification.
    ShowDraggableSpriteCommand& Drag(glm::vec2 start, glm::vec2 target, bool lockHorizontal = false)
    {
        auto& drag = Add<ShowDraggableSpriteCommand>();
        drag.sprite = Pic("key");
        drag.spritePosition = start;
        drag.targetZone = target;
        drag.background = Pic("door");
        drag.relativeBackground = true;
        drag.lockHorizontal = lockHorizontal;
        return drag;
    }
    // Gives the centre where the picture is now, in world units. Tests that need the starting
    // point must take it before they drag.
    glm::vec2 SpriteCentre() const
    {
        return DraggableSpriteDialog::GetWorldRect(DraggableSpriteDialog::GetInstance().SpriteImage().Rect())
            .Centre();
    }
};

TEST_F(DraggableTest, DraggingThePictureOntoTheTargetGoesOnAndAMissPutsItBack)
{
    Run(MakeBlock("Start", {&Drag({0.5f, 0.2f}, {0.5f, 0.7f}), &M("next")}));
    RunFrames(3);
    auto& dialog = DraggableSpriteDialog::GetInstance();
    EXPECT_TRUE(Shown(dialog));
    EXPECT_TRUE(hint.inMenu);
    const glm::vec2 start = SpriteCentre();
    // The background sits on the target.
    EXPECT_EQ(DraggableSpriteDialog::GetWorldRect(dialog.BackgroundImage().Rect()).Centre(),
              dialog.TargetPosition());

    // Ends level with the start, well below the target, so it is a miss: the picture returns and
    // the story does not move on.
    testing_support::DisplayTest::Drag(Pixel(start, windowSize.y),
                                       Pixel(start + glm::vec2(200, 0), windowSize.y));
    RunFrames(2);
    EXPECT_EQ(SpriteCentre(), start);
    EXPECT_TRUE(trace.empty());

    testing_support::DisplayTest::Drag(Pixel(start, windowSize.y),
                                       Pixel(dialog.TargetPosition(), windowSize.y), 20);
    RunFrames(2);
    EXPECT_EQ(trace, std::vector<std::string>{"next"});
    EXPECT_FALSE(Shown(dialog));
    EXPECT_FALSE(hint.inMenu);
}

// A relative target is a fraction of the canvas's world size; an absolute one is a world point, whatever
// the canvas's own units (here 1080 x 1920 over a 540 x 960 window).
TEST_F(DraggableTest, AnAbsoluteTargetIsAWorldPoint)
{
    struct Case
    {
        glm::vec2 target, world;
    };
    const glm::vec2 window(windowSize);
    // Each axis is judged by itself: in a 540 by 960 window {0.25, 0.75} becomes (135, 720), while
    // {0.5, 300} becomes (270, 300) with only x scaled. No shift for the picture's size is
    // applied, unlike in SpriteOverlay::CalculateCoord.
    for (const Case& c : {Case{{0.25f, 0.75f}, {0.25f * window.x, 0.75f * window.y}},
                          Case{{400, 700}, {400, 700}}, Case{{0.5f, 300}, {0.5f * window.x, 300}}})
    {
        Run(MakeBlock("Drag to " + std::to_string(c.target.x), {&Drag({0.5f, 0.2f}, c.target), &M("next")}));
        RunFrames(3);
        auto& dialog = DraggableSpriteDialog::GetInstance();
        ASSERT_TRUE(Shown(dialog));
        EXPECT_EQ(dialog.TargetPosition(), c.world);
        testing_support::DisplayTest::Drag(Pixel(SpriteCentre(), windowSize.y), Pixel(c.world, windowSize.y),
                                           20);
        RunFrames(2);
        EXPECT_EQ(trace, std::vector<std::string>{"next"}) << c.target.x << ", " << c.target.y;
        // The next case expects a trace of just one entry, so this one's must go.
        trace.clear();
    }
}

TEST_F(DraggableTest, ALockedAxisStaysWhereItIs)
{
    Run(MakeBlock("Start", {&Drag({0.5f, 0.2f}, {0.9f, 0.9f}, true)}));
    RunFrames(3);
    const glm::vec2 start = SpriteCentre();
    auto& dialog = DraggableSpriteDialog::GetInstance();
    bool dropped = false;
    // The picture ends where it began, as it would had the drag never started; the event tells the
    // two apart.
    auto watch = dialog.Dragger().Dropped.Subscribe([&](glm::vec3) { dropped = true; });
    const glm::vec2 to = start + glm::vec2(150, 120);
    testing_support::DisplayTest::Drag(Pixel(start, windowSize.y), Pixel(to, windowSize.y));
    RunFrames(1);
    EXPECT_TRUE(dropped);
    // The drop missed (x stayed), so the picture went back; while dragging only y followed the finger.
    EXPECT_EQ(SpriteCentre(), start);
}

// The target point counts as inside from the left and bottom edges up to, but not including, the
// right and top ones. Picture and target begin at the same point, so moving the picture by half
// its size puts the target exactly on an edge.
TEST_F(DraggableTest, TheTargetCountsOnTheLeftAndBottomEdgesOnly)
{
    Run(MakeBlock("Start", {&Drag({0.5f, 0.5f}, {0.5f, 0.5f})}));
    RunFrames(3);
    auto& dialog = DraggableSpriteDialog::GetInstance();
    auto& dragger = dialog.Dragger();
    const engine::UiRect world = DraggableSpriteDialog::GetWorldRect(dialog.SpriteImage().Rect());
    // World units per canvas unit. Dividing by it turns half the world size back into the units of
    // the dragger's position: a 160-unit picture covering 80 world units has scale 0.5, and 40 /
    // 0.5 = 80.
    const glm::vec2 scale = world.size / dialog.SpriteImage().Rect().Size();
    const glm::vec3 home = dragger.Position();
    int dragged = 0;
    auto watch = dialog.SpriteDragged.Subscribe([&] { ++dragged; });
    struct Case
    {
        const char* edge;
        glm::vec2 move; // moves the picture so that the target lies on that edge
        bool succeeds;
    };
    const glm::vec2 half = world.size / 2.0f / scale;
    for (const Case& c : {Case{"right", {-half.x, 0}, false}, Case{"top", {0, -half.y}, false},
                          Case{"left", {half.x, 0}, true}, Case{"bottom", {0, half.y}, true}})
    {
        dragged = 0;
        // Set from home, not from the last position, so that the moves of the cases do not add up.
        dragger.SetPosition(home + glm::vec3(c.move, 0));
        engine::PointerEventData event;
        // Press and release with no movement between them, so the drop is judged at exactly the
        // position set above.
        dragger.OnPointerDown(event);
        dragger.OnPointerUp(event);
        EXPECT_EQ(dragged, c.succeeds ? 1 : 0) << c.edge;
        // The picture was already off home when it was pressed, yet it returns to home: the place
        // to go back to is not taken at the press.
        if (!c.succeeds)
            EXPECT_EQ(dragger.Position(), home) << c.edge;
    }
}

// A save taken while the reader is asked to tap or drag holds the waiting command as the last one; playing
// from there in a new run asks again and goes on as before.
TEST_F(InteractiveSpritesTest, AStoryWaitingForATapOrADragAsksAgainOnResume)
{
    auto& target = MakeBlock("Target", {&M("target")});
    auto& click = Add<ShowClickableSpriteCommand>();
    click.sprite = Pic("letter");
    click.onClickTarget = &target;
    auto& drag = Add<ShowDraggableSpriteCommand>();
    drag.sprite = Pic("key");
    drag.spritePosition = {0.2f, 0.2f};
    drag.targetZone = {0.8f, 0.8f};
    auto& start = MakeBlock("Start", {&M("begin"), &drag, &click, &M("after")});
    // The number is also the index in the command list: 1 is the drag, 2 the tap. Index 0 must not
    // run again on resume.
    for (int waiting : {1, 2})
    {
        SCOPED_TRACE(waiting == 1 ? "drag" : "tap");
        trace.clear();
        Run(start);
        RunFrames(3);
        if (waiting == 2)
        {
            auto& dialog = DraggableSpriteDialog::GetInstance();
            // Raised directly, as only the step past the drag matters here and not the gesture.
            dialog.SpriteDragged.Raise();
            RunFrames(2);
        }
        // Read while the command still waits, before the blocks are stopped, as a save at that
        // moment would see them.
        const int savedBlock = flowchart->LastBlockId;
        const int savedCommand = flowchart->LastCommandId;
        EXPECT_EQ(savedCommand, start.CommandList()[std::size_t(waiting)]->ItemId());
        flowchart->StopAllBlocks();
        RunFrames(1);

        // The new run: its block from the saved command.
        trace.clear();
        // A record knows its block by item id, so the block is looked up by that id and not taken
        // from `start`.
        verdel::Block* block = nullptr;
        for (verdel::Block* candidate : flowchart->GetBlocks())
            if (candidate->ItemId() == savedBlock)
                block = candidate;
        ASSERT_NE(block, nullptr);
        flowchart->ExecuteBlock(block, waiting, {});
        RunFrames(3);
        // Resumed at the drag, the story must ask for it again and then reach the tap by itself.
        if (waiting == 1)
        {
            EXPECT_TRUE(Shown(DraggableSpriteDialog::GetInstance()));
            DraggableSpriteDialog::GetInstance().SpriteDragged.Raise();
            RunFrames(3);
        }
        EXPECT_TRUE(Shown(ClickableSpriteDialog::GetInstance()));
        TapOn(ClickableSpriteDialog::GetInstance().SpriteImage().Owner());
        RunFrames(3);
        // "begin" here would mean that the block restarted from its top, and "after" that the tap
        // did not branch.
        EXPECT_EQ(trace, std::vector<std::string>{"target"});
    }
}

TEST_F(InteractiveSpritesTest, PicturesOfTheBadgesAndTheDrag)
{
    auto& multi = Add<ShowClickableMultiSpriteCommand>();
    multi.type = ShowClickableMultiSpriteCommand::OptType::Auto;
    multi.sprites = {Pic("key"), Pic("letter"), Pic("key"), Pic("letter")};
    // No badge is tapped in this test, so the targets can stay null.
    multi.onClickTargets = {nullptr, nullptr, nullptr, nullptr};
    Run(MakeBlock("Start", {&multi}));
    RunFrames(3);
    const engine::Image badges = Shot("clickable_badges");
    // The red badge, just inside its left edge, level with its centre.
    const engine::UiRect redBadge =
        ClickableMultiSpriteDialog::GetInstance().ActiveImages()[3]->Rect().WorldRect();
    // Twelve units in from the left edge is meant to hit the badge and not the picture on it.
    const glm::vec2 probe = Pixel({redBadge.position.x + 12, redBadge.Centre().y}, windowSize.y);
    const glm::u8vec4 red = badges.At(int(probe.x), int(probe.y));
    // The colours of "letter", the picture at index 3, have green at 240 and 180, so a probe that
    // landed on it would fail the second check.
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 140);
    // No tap ended this show, so the dialog is hidden by hand before the drag is put on screen for
    // its own picture.
    ClickableMultiSpriteDialog::GetInstance().Hide();

    auto& drag = Add<ShowDraggableSpriteCommand>();
    drag.sprite = Pic("key");
    drag.spritePosition = {0.5f, 0.15f};
    drag.targetZone = {0.5f, 0.65f};
    drag.background = Pic("door");
    drag.relativeBackground = true;
    Run(MakeBlock("Drag", {&drag}));
    RunFrames(3);
    Shot("draggable_sprite");
}

} // namespace
} // namespace playback_tests
