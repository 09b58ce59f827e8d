/*
 * Scrolls a column of 2000 rows inside a masked 800 x 1000 view by drag, wheel and direct calls.
 * The layout group and the fitter make the content 300000 units tall, and the scroll rect moves it
 * by its anchored position: y is 0 at the start and grows towards the end. The tests also check
 * that a settled view draws no more frames and that hidden rows are not painted.
 */
#include "engine/base/time.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

#include <cmath>

namespace engine::testing_ui
{
namespace
{

class ScrollViewTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        view = &Make("view", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 1000});
        view->Owner().AddComponent<UiImage>();
        view->Owner().AddComponent<RectMask>();
        content = &Make("content", view, {0, 1}, {0, 0}, {0, 0});
        // The content stretches across the view's width and hangs from its top edge. With the
        // pivot at the top, a change of height leaves the start in place.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        auto& column = content->Owner().AddComponent<VerticalLayoutGroup>();
        column.SetChildForceExpand(true, false);
        // Widths are controlled and heights are not, so each row keeps its own 150 units.
        column.SetChildControlSize(true, false);
        content->Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::Fit::PreferredSize);
        for (int i = 0; i < 2000; ++i)
            MakeImage("row" + std::to_string(i), content, {0.5f, 0.5f}, {0, 0}, {100, 150});
        scroll = &view->Owner().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetAxes(false, true);
        RunFrames(1);
    }
    glm::vec2 Centre() const { return Pixel({540, 960}); }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollViewTest, AFlingGlidesAndDecaysOnTheClock)
{
    // The long content gives the fling room, so the glide is ended by its decay and not by the end
    // of the list.
    ASSERT_EQ(content->Rect().size.y, 2000 * 150);
    Drag(Centre(), Centre() + glm::vec2(0, -200), 4); // 400 units up in 4 frames
    float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 2000);
    float released = content->AnchoredPosition().y;

    RunSeconds(1);
    // After a second the velocity has decayed to the deceleration rate (0.135) of what it was.
    EXPECT_NEAR(scroll->Velocity().y / speed, 0.135f, 0.01f);
    EXPECT_GT(content->AnchoredPosition().y, released + 200);

    RunSeconds(5);
    // Decay alone would leave a tiny remainder, about 0.135 to the sixth power of the first speed,
    // so an exact zero shows that slow motion is cut off.
    EXPECT_EQ(scroll->Velocity().y, 0);
    float stopped = content->AnchoredPosition().y;
    long drawn = Engine().FramesDrawn();
    RunFrames(120);
    EXPECT_EQ(content->AnchoredPosition().y, stopped);
    EXPECT_EQ(Engine().FramesDrawn(), drawn);
}

TEST_F(ScrollViewTest, PastTheStartItStretchesAndSpringsBack)
{
    Drag(Centre(), Centre() + glm::vec2(0, 300), 6); // down: past the start
    // Past the start the content's y is negative, hence the sign.
    float over = -content->AnchoredPosition().y;
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 600); // rubber: less than the finger's 600 units
    RunSeconds(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
    EXPECT_EQ(scroll->Velocity().y, 0);
    long drawn = Engine().FramesDrawn();
    RunFrames(60);
    EXPECT_EQ(Engine().FramesDrawn(), drawn); // settled for good
}

TEST_F(ScrollViewTest, TheWheelAndNormalisedPositionsMoveOnlyTheContent)
{
    int changes = 0;
    auto subscription = scroll->OnValueChanged.Subscribe([&](glm::vec2) { ++changes; });
    // Both feeds are queued before a single frame, so the wheel step and the pointer position over
    // the view arrive in the same input stage and give one change event.
    Feed([] { Input::FeedWheel({0, -2}); });
    Feed([this] { Input::FeedPointer(PointerAction::Move, Centre()); });
    RunFrames(1);
    EXPECT_EQ(content->AnchoredPosition().y, 240);
    EXPECT_EQ(changes, 1);

    scroll->SetVerticalNormalizedPosition(0); // the end
    RunFrames(1);
    // The end is the content height minus the view height, 299000. Floats of that size are 1/32
    // apart, so the tolerance is wider than elsewhere.
    EXPECT_NEAR(content->AnchoredPosition().y, 2000 * 150 - 1000, 0.5);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4);
}

TEST_F(ScrollViewTest, PaintingSkipsWhatTheViewportHides)
{
    RecordingPainter painter;
    int painted = UiSystem::Paint(painter);
    // The viewport, and the 7 rows of 150 units that touch its 1000 units.
    EXPECT_EQ(painted, 1 + 7);
    // The first entry is the viewport's own image; the rows after it must lie inside the one clip
    // that its mask pushes.
    for (auto& entry : painter.entries)
        if (&entry != &painter.entries.front())
            EXPECT_EQ(entry.clipDepth, 1);
}

} // namespace
} // namespace engine::testing_ui
