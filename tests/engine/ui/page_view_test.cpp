/*
 * Drives a carousel of four pages, each as large as its 1000 x 500 view, through direct calls and
 * through simulated touches. Page n is shown when the content sits at x = -1000 * n, so the tests
 * compare that offset, the current page and the list of reported page changes. Gestures are given
 * in window pixels, and one pixel is two canvas units.
 */
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "ui_fixture.h"

namespace engine::testing_ui
{
namespace
{

class PageViewTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RectTransform& view = Make("carousel", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 500});
        view.Owner().AddComponent<UiImage>();
        view.Owner().AddComponent<RectMask>();
        pages = &view.Owner().AddComponent<PageView>();
        // The handler writes to `changed` through `this`, so the subscription is kept as a member
        // beside the list it fills.
        changes = pages->PageChanged.Subscribe([this](int page) { changed.push_back(page); });
        for (int i = 0; i < 4; ++i)
        {
            auto& page = GameObject::CreateWith<RectTransform>("page" + std::to_string(i));
            page.AddComponent<UiImage>();
            pages->AddPage(page);
        }
        RunFrames(1);
    }
    float ContentX() { return pages->Content().AnchoredPosition().x; }
    glm::vec2 Centre() const { return Pixel({540, 960}); }

    PageView* pages = nullptr;
    std::vector<int> changed;
    Subscription changes;
};

TEST_F(PageViewTest, PagesLieSideBySideAndCallsMoveBetweenThem)
{
    ASSERT_EQ(pages->PageCount(), 4);
    auto& third = pages->Content().Owner().Child(2);
    EXPECT_EQ(static_cast<RectTransform&>(third.GetTransform()).Rect().size, glm::vec2(1000, 500));
    // The third page's pivot is at its middle: two pages of 1000 plus half a page.
    EXPECT_EQ(static_cast<RectTransform&>(third.GetTransform()).AnchoredPosition().x, 2500);

    pages->NextPage();
    // The current page changes at once, while the content needs time to glide there.
    EXPECT_EQ(pages->CurrentPage(), 1);
    RunSeconds(1);
    EXPECT_EQ(ContentX(), -1000);
    pages->GoToPage(3, true);
    // With true as second argument the content jumps, so no frame is needed before the check.
    EXPECT_EQ(ContentX(), -3000);
    pages->GoToPage(9);
    // Page 9 does not exist and adds no change event; page 3, the last one, was already current.
    EXPECT_EQ(changed, (std::vector<int>{1, 3}));

    auto removed = pages->RemoveAllPages();
    EXPECT_EQ(removed.size(), 4u);
    EXPECT_EQ(pages->PageCount(), 0);
    EXPECT_EQ(pages->CurrentPage(), 0);
    // Removed pages stay usable. page2 goes in first, then page0 is inserted at index 0 ahead of
    // it.
    pages->AddPage(*removed[2]);
    pages->AddPage(*removed[0], 0);
    EXPECT_EQ(pages->Content().Owner().Child(0).Name(), "page0");
    EXPECT_EQ(pages->PageCount(), 2);
}

TEST_F(PageViewTest, ASwipeSnapsByItsSpeedAndASlowDragToTheNearestPage)
{
    // A quick flick of 150 units to the left: to the next page.
    Drag(Centre(), Centre() + glm::vec2(-75, 0), 3);
    // 150 units are far less than half of a 1000-unit page, so the speed decides here, not the
    // distance.
    EXPECT_EQ(pages->CurrentPage(), 1);
    RunSeconds(1);
    EXPECT_EQ(ContentX(), -1000);

    // Slowly a third of a page, then held still: back to where it was.
    Press(Centre());
    for (int i = 1; i <= 30; ++i)
        MoveTo(Centre() + glm::vec2(-166.0f * static_cast<float>(i) / 30, 0));
    // Holding still lets the drag speed fade before the release, so the distance decides: 166
    // pixels are 332 units, short of the 500 that make half a page.
    RunFrames(20);
    Release(Centre() + glm::vec2(-166, 0));
    RunSeconds(1);
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_EQ(ContentX(), -1000);

    // Slowly past half a page: the next one.
    Press(Centre());
    for (int i = 1; i <= 30; ++i)
        MoveTo(Centre() + glm::vec2(-300.0f * static_cast<float>(i) / 30, 0));
    RunFrames(20);
    Release(Centre() + glm::vec2(-300, 0));
    RunSeconds(1);
    EXPECT_EQ(pages->CurrentPage(), 2);
    // Snapping back to page 1 reported nothing, since the page did not change.
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));
    long drawn = Engine().FramesDrawn();
    RunFrames(60);
    EXPECT_EQ(Engine().FramesDrawn(), drawn);
}

TEST_F(PageViewTest, ATapOnAPageStillClicks)
{
    auto& button = pages->Content().Owner().Child(0).AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.OnClick.Subscribe([&] { ++clicks; });
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    // The press lands on the button again, but 200 units of movement turn it into a drag, so the
    // count must stay at 1.
    Drag(Centre(), Centre() + glm::vec2(-100, 0), 4);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine::testing_ui
