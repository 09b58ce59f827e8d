/*
 * Checks how scrollers follow a finger, glide, resist and bounce back, and how a gesture over a
 * row inside a list finds the right one. The tests hand pointer events straight to the handlers,
 * so a drag takes no time; only the frames run afterwards move the content by inertia or bounce. A
 * position of 0 is the start and negative values lie towards the end. The passthrough tests nest a
 * horizontal scroller in a vertical one and send whole gestures to the component that chooses
 * between them.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/shell_fixture.h"
#include "shell/widgets/drag_passthrough.h"
#include "shell/widgets/screen_density.h"
#include "shell/widgets/scroller.h"
#include "text/widgets/part.h"

#include <cmath>

namespace shell_tests
{
namespace
{
using quillmere::DragPassthrough;
using quillmere::Scroller;

// Only the movement is filled in; the other members of the event keep their defaults.
engine::PointerEventData Moved(glm::vec2 delta)
{
    engine::PointerEventData event;
    event.delta = delta;
    return event;
}

class ScrollerTest : public ShellTest
{
protected:
    // A vertical list 1000 units tall holding content of `contentHeight`.
    Scroller& List(float contentHeight)
    {
        auto& view = quillmere::widgets::NewRect("List", Canvas());
        view.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        view.SetSizeDelta({800, 1000});
        auto& content = quillmere::widgets::NewRect("Content", view);
        // Anchored and pivoted at the top edge, so an anchored y of 0 lines the top of the content
        // up with the top of the view.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, contentHeight});
        auto& scroller = view.Owner().AddComponent<Scroller>();
        scroller.content = &content;
        scroller.direction = Scroller::Direction::Vertical;
        // The share of the speed kept from one frame to the next: a glide of 60 units goes on with
        // 54.
        scroller.dampening = 0.9f;
        scroller.minInertiaDelta = 5;
        scroller.inertiaBufferSize = 3;
        return scroller;
    }
    // A finger moving the content by `steps` (positive: towards the end, as a drag up).
    void DragBy(Scroller& scroller, const std::vector<float>& steps)
    {
        auto begin = Moved({0, 0});
        scroller.OnBeginDrag(begin);
        for (float step : steps)
        {
            auto event = Moved({0, step});
            scroller.OnDrag(event);
        }
        auto end = Moved({0, 0});
        scroller.OnEndDrag(end);
    }
};

TEST_F(ScrollerTest, ShortContentIgnoresDragsAndSitsAtTheStart)
{
    auto& scroller = List(600);
    // Moved away from the start on purpose: a final 0 then shows that the content was put back,
    // not merely left alone.
    scroller.content->SetAnchoredPosition({0, 200});
    DragBy(scroller, {50, 50});
    RunFrames(1);
    EXPECT_EQ(scroller.content->AnchoredPosition().y, 0);
}

TEST_F(ScrollerTest, ASlowReleaseStopsAtOnceAndAQuickOneGlides)
{
    auto& scroller = List(3000);
    // A finger moving up (y > 0) scrolls towards the end.
    DragBy(scroller, {2, 2, 2});
    // Three steps of 2 add up to 6, with the sign turned round. Steps this small stay under
    // minInertiaDelta, which is 5, so the release leaves no velocity.
    EXPECT_FLOAT_EQ(scroller.Position(), -6);
    EXPECT_EQ(scroller.Velocity(), 0);
    RunFrames(2);
    EXPECT_FLOAT_EQ(scroller.Position(), -6);
    // Content of 3000 in a view of 1000 has 2000 units to travel, so -500 is far enough from both
    // ends for the glide to meet no resistance.
    scroller.SetPosition(-500);
    DragBy(scroller, {-40, -40, -40});
    EXPECT_FLOAT_EQ(scroller.Position(), -380);
    EXPECT_FLOAT_EQ(scroller.Velocity(), 60);
    RunFrames(1);
    // The first frame moves by the full velocity, -380 + 60 = -320. The next moves by 60 * 0.9 =
    // 54 and reaches -266.
    EXPECT_FLOAT_EQ(scroller.Position(), -320);
    RunFrames(1);
    EXPECT_FLOAT_EQ(scroller.Position(), -266);
}

TEST_F(ScrollerTest, BeyondAnEndTheContentResistsAndBouncesBack)
{
    auto& scroller = List(3000);
    DragBy(scroller, {-60});
    float first = scroller.Position();
    EXPECT_FLOAT_EQ(first, 60);
    // No frame runs between the two drags, so the bounce has not yet pulled the content back from
    // 60.
    DragBy(scroller, {-60});
    float second = scroller.Position() - first;
    EXPECT_LT(second, 60) << "less and less the further past the start";
    // The resistance grows with the distance already past the end: at 60 a step counts for 1 - 60
    // / 150 = 0.6 of its length, so 60 adds 36 and the content stands at 96.
    EXPECT_NEAR(second, 60 * (1 - 60 / 150.0f), 0.01f);
    RunFrames(1);
    scroller.SetPosition(100);
    // A drag that begins and ends without moving leaves no speed behind, so the frames below show
    // the bounce alone.
    scroller.OnBeginDrag(*std::make_unique<engine::PointerEventData>());
    auto end = Moved({0, 0});
    scroller.OnEndDrag(end);
    RunFrames(1);
    float p1 = scroller.Position();
    RunFrames(1);
    float p2 = scroller.Position();
    EXPECT_LT(p1, 100);
    // A frame of 1/60 s against 0.15 s takes off a ninth of the distance, for example from 90 to
    // 80.
    EXPECT_NEAR(p2, p1 * (1 - (1 / 60.0f) / 0.15f), 1.0f);
    // Losing a ninth per frame brings 100 under 1 after about 40 frames, well within these 120,
    // but would never reach 0 exactly without the final snap.
    RunSeconds(2);
    EXPECT_EQ(scroller.Position(), 0) << "snapped once within a unit";
    EXPECT_EQ(scroller.Velocity(), 0);
}

// Builds a list with a row inside it that scrolls sideways. The passthrough sits on the row,
// beside the row's own scroller, and knows both scrollers as its targets.
class PassthroughTest : public ScrollerTest
{
protected:
    void SetUp() override
    {
        ScrollerTest::SetUp();
        quillmere::SetScreenDpi(400); // a dead zone of 20 pixels
        vertical = &List(3000);
        auto& row = quillmere::widgets::NewRect("Row", *vertical->content);
        row.SetAnchors({0, 1}, {1, 1});
        row.SetPivot({0.5f, 1});
        row.SetSizeDelta({0, 400});
        auto& rowContent = quillmere::widgets::NewRect("RowContent", row);
        // Anchored and pivoted at the left edge, the horizontal counterpart of the list's content.
        // At 2400 wide in a row of 800 it has 1600 units to travel.
        rowContent.SetAnchors({0, 0}, {0, 1});
        rowContent.SetPivot({0, 0.5f});
        rowContent.SetSizeDelta({2400, 0});
        horizontal = &row.Owner().AddComponent<Scroller>();
        horizontal->content = &rowContent;
        horizontal->direction = Scroller::Direction::Horizontal;
        passthrough = &row.Owner().AddComponent<DragPassthrough>();
        passthrough->horizontalTarget = horizontal;
        passthrough->SetVerticalTarget(vertical);
    }
    void TearDown() override
    {
        // The density is set through a free function and would outlive this fixture, so the value
        // given in SetUp is withdrawn here.
        quillmere::SetScreenDpi(std::nullopt);
        ScrollerTest::TearDown();
    }
    // The first move travels in the begin event and the others as drags, so `moves` must hold at
    // least one entry.
    void Gesture(std::vector<glm::vec2> moves)
    {
        auto begin = Moved(moves.front());
        passthrough->OnBeginDrag(begin);
        for (std::size_t i = 1; i < moves.size(); ++i)
        {
            auto event = Moved(moves[i]);
            passthrough->OnDrag(event);
        }
        auto end = Moved({0, 0});
        passthrough->OnEndDrag(end);
    }

    Scroller* vertical = nullptr;
    Scroller* horizontal = nullptr;
    DragPassthrough* passthrough = nullptr;
};

TEST_F(PassthroughTest, TheDominantDirectionOfTheHeldBackMovementChoosesTheScroller)
{
    EXPECT_FLOAT_EQ(passthrough->ActualMinDelta(), 20);
    // A slow diagonal: each step inside the dead zone; the sum ties, so the list takes it.
    Gesture({{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {0, -10}});
    EXPECT_FALSE(passthrough->IsHorizontalDrag());
    // The 10 comes from the last step alone. The five held-back steps, {25, 25} in sum, only
    // choose the scroller and are not passed on as movement.
    EXPECT_FLOAT_EQ(vertical->Position(), 10);
    EXPECT_EQ(horizontal->Position(), 0);
    // A quick horizontal swipe goes to the row.
    Gesture({{-60, 4}, {-60, 4}});
    // The gesture is over by now: the chosen direction can still be read, while IsDragging is
    // false again.
    EXPECT_TRUE(passthrough->IsHorizontalDrag());
    EXPECT_LT(horizontal->Position(), 0);
    EXPECT_FALSE(passthrough->IsDragging());
}

TEST_F(PassthroughTest, AGestureThatStaysInTheDeadZoneReachesNoScroller)
{
    // The steps add up to {3, 3}, far below the 20 pixels needed to choose a scroller.
    Gesture({{3, 3}, {3, -3}, {-3, 3}});
    EXPECT_EQ(vertical->Position(), 0);
    EXPECT_EQ(horizontal->Position(), 0);
}

TEST_F(PassthroughTest, ATapReachesTheButtonUnderTheFingerButNotDuringADrag)
{
    auto& tile = quillmere::widgets::NewRect("Tile", *horizontal->content);
    tile.SetAnchors({0, 0}, {0, 1});
    tile.SetPivot({0, 0.5f});
    tile.SetSizeDelta({300, 0});
    tile.Owner().AddComponent<engine::UiImage>();
    auto& button = tile.Owner().AddComponent<engine::Button>();
    int taps = 0;
    auto counting = button.OnClick.Subscribe([&] { ++taps; });
    passthrough->Owner().AddComponent<engine::UiImage>().SetColour({0, 0, 0, 0});
    RunFrames(1);
    auto corners = tile.GetWorldCorners();
    engine::PointerEventData click;
    // Halfway between two opposite corners, which is the middle of the tile.
    click.position = (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
    passthrough->OnPointerClick(click);
    EXPECT_EQ(taps, 1);
    // A movement of 80 is well past the dead zone, and no end event follows, so the drag is still
    // going on when the second click arrives.
    auto begin = Moved({0, 80});
    passthrough->OnBeginDrag(begin);
    passthrough->OnPointerClick(click);
    EXPECT_EQ(taps, 1);
}

TEST_F(PassthroughTest, TheDragThresholdFollowsTheDensityButNeverDrops)
{
    // The threshold belongs to the event system as a whole, so the old value is kept and put back
    // at the end for the tests that follow.
    float before = engine::EventSystem::DragThreshold();
    engine::EventSystem::SetDragThreshold(10);
    quillmere::SetScreenDpi(480);
    engine::GameObject::Create("Threshold").AddComponent<quillmere::DragThresholdDPI>();
    RunFrames(1);
    // At 480 dpi the threshold of 10 becomes 30.
    EXPECT_EQ(engine::EventSystem::DragThreshold(), 30);
    quillmere::SetScreenDpi(100);
    // A second component starts at a lower density and must leave the 30 as it is.
    engine::GameObject::Create("Threshold").AddComponent<quillmere::DragThresholdDPI>();
    RunFrames(1);
    EXPECT_EQ(engine::EventSystem::DragThreshold(), 30);
    engine::EventSystem::SetDragThreshold(before);
}

} // namespace
} // namespace shell_tests
