/*
 * Moves a strip of equally wide pages sideways under a view. The strip's x is 0 at the first page
 * and falls by one page width for each page after it. Dragging writes that x directly and
 * LateUpdate measures its speed; the release picks a page through GoToPage, and LateUpdate then
 * eases the strip to the target. LayOut places the pages again after they are added or removed and
 * when the view's width changes.
 */
#include "engine/ui/page_view.h"

#include "engine/base/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

RectTransform& PageView::View() const
{
    return static_cast<RectTransform&>(GetTransform());
}

// Created on first use, so pages can be added before Awake, and made again if the handle no longer
// holds. Anchors and pivot tie it to the view's left edge at full height, which lets x alone
// choose the page.
RectTransform& PageView::Content()
{
    if (!content_)
    {
        auto& object = GameObject::CreateWith<RectTransform>("Pages", &Owner());
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        content_ = &rect;
    }
    return *content_;
}

void PageView::Awake()
{
    Content();
}

float PageView::PageWidth() const
{
    return View().Rect().size.x;
}

int PageView::PageCount() const
{
    RectTransform* content = content_.Get();
    if (!content)
        return 0;
    int count = 0;
    GameObject& owner = content->Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        count += owner.Child(i).ActiveSelf() ? 1 : 0;
    return count;
}

float PageView::ContentX() const
{
    return content_ ? content_->AnchoredPosition().x : 0;
}

void PageView::SetContentX(float x)
{
    if (RectTransform* content = content_.Get())
        content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

void PageView::LayOut()
{
    RectTransform& content = Content();
    float width = PageWidth();
    // Remembered so that LateUpdate can notice a resized view; the initial -1 makes the first
    // frame lay out.
    laidOutWidth_ = width;
    GameObject& owner = content.Owner();
    int index = 0;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
    {
        GameObject& page = owner.Child(i);
        auto* rect = dynamic_cast<RectTransform*>(&page.GetTransform());
        if (!rect || !page.ActiveSelf())
            continue;
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({width, 0});
        // The pivot is the page's centre: at width 400, page 2 is centred at 1000 and covers 800
        // to 1200.
        rect->SetAnchoredPosition({(static_cast<float>(index) + 0.5f) * width, 0});
        ++index;
    }
    content.SetSizeDelta({static_cast<float>(index) * width, 0});
    // The inner max keeps the range valid with no pages. A clamp here changes the current page
    // without raising PageChanged.
    current_ = std::clamp(current_, 0, std::max(0, index - 1));
    // A drag in progress keeps its position. Otherwise the strip jumps to the current page, which
    // also ends a running settle.
    if (!dragging_)
    {
        target_ = -static_cast<float>(current_) * width;
        SetContentX(target_);
        settling_ = false;
    }
}

std::vector<GameObject*> PageView::RemoveAllPages()
{
    std::vector<GameObject*> removed;
    GameObject& owner = Content().Owner();
    // Detaching shortens the child list, so taking the first child each time empties it in page
    // order.
    while (owner.ChildCount() > 0)
    {
        GameObject& page = owner.Child(0);
        page.SetActive(false);
        static_cast<RectTransform&>(page.GetTransform()).SetParent(nullptr);
        removed.push_back(&page);
    }
    current_ = 0;
    LayOut();
    return removed;
}

void PageView::AddPage(GameObject& page, int index)
{
    RectTransform& content = Content();
    int count = static_cast<int>(content.Owner().ChildCount());
    // Counted over all children, inactive ones too, whereas page numbers count active pages only.
    // A negative or too large index appends.
    int at = index < 0 || index > count ? count : index;
    if (auto* rect = dynamic_cast<RectTransform*>(&page.GetTransform()))
        rect->SetParent(&content.Owner(), at);
    else
        page.SetParent(&content.Owner());
    page.SetActive(true);
    LayOut();
}

void PageView::SetCurrent(int index)
{
    if (index == current_)
        return;
    // Stored before the event is raised, so a listener that asks for CurrentPage gets the new
    // index.
    current_ = index;
    PageChanged.Raise(index);
}

void PageView::GoToPage(int index, bool immediately)
{
    int count = PageCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    target_ = -static_cast<float>(index) * PageWidth();
    // Raises nothing when the page stays the same, but the settle below still runs; a short drag
    // needs it to spring back.
    SetCurrent(index);
    if (immediately)
    {
        SetContentX(target_);
        settling_ = false;
    }
    else
        settling_ = true;
}

void PageView::NextPage()
{
    GoToPage(current_ + 1);
}
void PageView::PreviousPage()
{
    GoToPage(current_ - 1);
}

void PageView::OnInitializePotentialDrag(PointerEventData&)
{
    velocity_ = 0;
}

void PageView::OnBeginDrag(PointerEventData& event)
{
    dragging_ = true;
    settling_ = false;
    // Measured in the view's space, not the strip's, because the strip moves under the finger.
    pointerStart_ = View().WorldToLocal(event.position).x;
    contentStart_ = ContentX();
    // Starts level with the strip, so the first speed sample holds no jump.
    lastX_ = contentStart_;
    velocity_ = 0;
}

void PageView::OnDrag(PointerEventData& event)
{
    if (!dragging_)
        return;
    // Worked out from the start of the drag each time, so the halving below does not pile up from
    // event to event. With three pages of 400 the lowest x is -800, and a pull to -900 shows as
    // -850.
    float x = contentStart_ + View().WorldToLocal(event.position).x - pointerStart_;
    // Past the first and last pages the pages follow the finger by half.
    float lowest = -static_cast<float>(PageCount() - 1) * PageWidth();
    if (x > 0)
        x *= 0.5f;
    else if (x < lowest)
        x = lowest + (x - lowest) * 0.5f;
    SetContentX(x);
}

void PageView::OnEndDrag(PointerEventData&)
{
    if (!dragging_)
        return;
    dragging_ = false;
    float width = PageWidth();
    if (width <= 0)
        return;
    // A negative speed means the strip moves left, towards the next page. At position 1.2 a fast
    // move left gives floor + 1 = 2, a fast move right ceil - 1 = 1, and a slow release rounds to
    // 1.
    float position = -ContentX() / width;
    int target = static_cast<int>(std::lround(position));
    if (velocity_ < -swipeVelocity_)
        target = static_cast<int>(std::floor(position)) + 1;
    else if (velocity_ > swipeVelocity_)
        target = static_cast<int>(std::ceil(position)) - 1;
    // Keeps a swipe to one page from the current one; GoToPage then clamps to the pages that
    // exist.
    GoToPage(std::clamp(target, current_ - 1, current_ + 1));
}

void PageView::LateUpdate()
{
    if (PageWidth() != laidOutWidth_)
        LayOut();
    float dt = Time::UnscaledDeltaTime();
    if (dragging_)
    {
        if (dt > 0)
        {
            float now = (ContentX() - lastX_) / dt;
            // Smooths the speed over frames: a frame of 0.02 s takes a fifth of the new sample,
            // and the cap at 1 stops long frames overshooting. A finger held still lets the speed
            // fade, so a pause before release is no swipe.
            velocity_ += (now - velocity_) * std::min(1.0f, dt * 10);
        }
        lastX_ = ContentX();
        return;
    }
    if (!settling_)
        return;
    // Exponential approach: about 95 % of the way in the settle time.
    float keep = std::exp(-3.0f * dt / std::max(0.01f, settleTime_));
    float x = target_ + (ContentX() - target_) * keep;
    // The approach never quite reaches the target, so the last half unit is snapped to end the
    // settle.
    if (std::abs(x - target_) < 0.5f)
    {
        x = target_;
        settling_ = false;
    }
    SetContentX(x);
}

} // namespace engine
