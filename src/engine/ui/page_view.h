#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

#include <vector>

namespace engine
{

class RectTransform;

// Pages side by side, each as wide as the view, swiped one at a time. On release it settles on the page the
// swipe points to when the release was fast, else on the nearest one. The view's object should carry a
// RectMask. Page changes (by swipe or by call) raise PageChanged with the new index once it is chosen.
class PageView : public Component,
                 public PotentialDragHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler
{
public:
    int PageCount() const;
    int CurrentPage() const { return current_; }
    // Takes every page out of the view (they become roots of the scene, inactive) and answers them in order.
    std::vector<GameObject*> RemoveAllPages();
    // Puts an object in as the page at `index` (clamped), sized to the view.
    void AddPage(GameObject& page, int index = -1);
    void NextPage();
    void PreviousPage();
    // Moves to a page (animated; at once when `immediately`).
    void GoToPage(int index, bool immediately = false);

    // Units per second of release speed that count as a swipe to the next page.
    void SetSwipeVelocity(float unitsPerSecond) { swipeVelocity_ = unitsPerSecond; }
    // Seconds to settle on a page (about 95 % of the way).
    void SetSettleTime(float seconds) { settleTime_ = seconds; }
    RectTransform& Content();

    Event<int> PageChanged;

    void Awake() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    RectTransform& View() const;
    float PageWidth() const;
    void LayOut();
    void SetCurrent(int index);
    float ContentX() const;
    void SetContentX(float x);

    Handle<RectTransform> content_;
    int current_ = 0;
    bool dragging_ = false;
    bool settling_ = false;
    float target_ = 0;
    float pointerStart_ = 0, contentStart_ = 0;
    float velocity_ = 0, lastX_ = 0;
    float laidOutWidth_ = -1;
    float swipeVelocity_ = 600;
    float settleTime_ = 0.25f;
};

} // namespace engine
