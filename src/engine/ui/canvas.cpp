/*
 * Requests a redraw when a canvas or mask setting really changes, and keeps enabled canvases
 * registered with UiSystem. FitScreen takes the scale from an enabled CanvasScaler on the same
 * object, then sizes the root rectangle with it. The scale must be settled first, because the size
 * is divided by it.
 */
#include "engine/ui/canvas.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Canvas::SetSortOrder(int order)
{
    if (order == sortOrder_)
        return;
    sortOrder_ = order;
    Redraw::Request();
}

void Canvas::SetScaleFactor(float scale)
{
    // Zero and negative scales are ignored, since FitScreen divides by this value.
    if (scale <= 0 || scale == scaleFactor_)
        return;
    scaleFactor_ = scale;
    Redraw::Request();
}

bool Canvas::IsRoot() const
{
    for (GameObject* at = Owner().Parent(); at; at = at->Parent())
        if (at->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::OnEnable()
{
    UiSystem::Register(*this);
}

void Canvas::OnDisable()
{
    UiSystem::Unregister(*this);
}

void Canvas::FitScreen(glm::vec2 screen)
{
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        SetScaleFactor(scaler->ScaleFor(screen));
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect)
        return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // The local scale below multiplies this back to window size: a 540 x 960 window at scale 0.5
    // gets a 1080 x 1920 rectangle.
    rect->SetSizeDelta(screen / scaleFactor_);
    rect->SetAnchoredPosition(screen * 0.5f);
    rect->SetLocalScale({scaleFactor_, scaleFactor_, 1});
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const
{
    // A window without area gives 1, which keeps zero ratios out of the logarithms and the scale.
    if (screen.x <= 0 || screen.y <= 0)
        return 1;
    glm::vec2 ratio = screen / reference_;
    switch (mode_)
    {
    case Mode::Expand:
        return std::min(ratio.x, ratio.y);
    case Mode::Shrink:
        return std::max(ratio.x, ratio.y);
    case Mode::MatchWidthOrHeight:
        break;
    }
    // Blending logarithms lets doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 give
    // logs 1 and -1, a blend of 0 and so a scale of 1.
    float logWidth = std::log2(ratio.x), logHeight = std::log2(ratio.y);
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match_, 0.0f, 1.0f));
}

void RectMask::SetCornerRadius(float radius)
{
    if (radius == radius_)
        return;
    radius_ = radius;
    Redraw::Request();
}

void RectMask::OnEnable()
{
    Redraw::Request();
}
void RectMask::OnDisable()
{
    Redraw::Request();
}

} // namespace engine
