#include "engine/ui/rect_transform.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"

#include <algorithm>

namespace engine
{

RectTransform* RectTransform::ParentRect() const
{
    GameObject* parent = Owner().Parent();
    return parent ? dynamic_cast<RectTransform*>(&parent->GetTransform()) : nullptr;
}

glm::vec2 RectTransform::ParentSize() const
{
    RectTransform* parent = ParentRect();
    return parent ? parent->Rect().size : glm::vec2(0.0f);
}

UiRect RectTransform::Rect() const
{
    glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

glm::vec2 RectTransform::OffsetMin() const
{
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::OffsetMax() const
{
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 value)
{
    glm::vec2 offset = value - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    Changed(true);
}

void RectTransform::SetOffsetMax(glm::vec2 value)
{
    glm::vec2 offset = value - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Changed(true);
}

void RectTransform::SetAnchorMin(glm::vec2 value)
{
    if (value == anchorMin_)
        return;
    anchorMin_ = value;
    Changed(true);
}
void RectTransform::SetAnchorMax(glm::vec2 value)
{
    if (value == anchorMax_)
        return;
    anchorMax_ = value;
    Changed(true);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    if (min == anchorMin_ && max == anchorMax_)
        return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}
void RectTransform::SetPivot(glm::vec2 value)
{
    if (value == pivot_)
        return;
    pivot_ = value;
    Changed(true);
}
void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    if (value == anchoredPosition_)
        return;
    anchoredPosition_ = value;
    Changed(false);
}
void RectTransform::SetSizeDelta(glm::vec2 value)
{
    if (value == sizeDelta_)
        return;
    sizeDelta_ = value;
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    glm::vec2 delta = sizeDelta_;
    delta[axis] = size - ParentSize()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    Changed(true);
}

void RectTransform::Stretch()
{
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Changed(true);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const
{
    UiRect r = Rect();
    const glm::mat4& m = WorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.Min().x, r.Min().y), at(r.Min().x, r.Max().y), at(r.Max().x, r.Max().y),
            at(r.Max().x, r.Min().y)};
}

UiRect RectTransform::WorldRect() const
{
    UiRect r = Rect();
    const glm::mat4& m = WorldMatrix();
    if (m[0][1] == 0 && m[1][0] == 0)
    {
        // No rotation: two corners say it all (this runs for every element in every drawn frame).
        glm::vec2 a(m * glm::vec4(r.Min(), 0, 1)), b(m * glm::vec4(r.Max(), 0, 1));
        return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
    }
    auto corners = GetWorldCorners();
    glm::vec2 low(corners[0]), high(corners[0]);
    for (auto& corner : corners)
    {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    return UiRect::FromMinMax(low, high);
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const
{
    return glm::vec2(InverseTransformPoint(glm::vec3(world, 0)));
}

void RectTransform::SetParent(GameObject* parent, int siblingIndex)
{
    RectTransform* oldParent = ParentRect();
    Owner().SetParent(parent);
    if (siblingIndex >= 0)
        Owner().SetSiblingIndex(siblingIndex);
    if (oldParent)
        LayoutRebuilder::MarkLayoutForRebuild(*oldParent);
    Changed(true);
}

void RectTransform::Refresh()
{
    RectTransform* parent = ParentRect();
    glm::vec2 reference{0.0f};
    if (parent)
    {
        UiRect outer = parent->Rect();
        reference = outer.position + outer.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    }
    glm::vec2 position = reference + anchoredPosition_;
    SetLocalPosition({position, LocalPosition().z});
}

void RectTransform::Changed(bool sizeChanged)
{
    Refresh();
    if (!sizeChanged)
        return;
    Redraw::Request();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
    // Children that stretch change size with this one; the others only move.
    GameObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&owner.Child(i).GetTransform()))
        {
            if (child->anchorMin_ != child->anchorMax_)
                child->Changed(true);
            else
                child->Refresh();
        }
}

void RectTransform::OnEnable()
{
    Refresh();
    if (RectTransform* parent = ParentRect())
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void RectTransform::OnDisable()
{
    if (RectTransform* parent = ParentRect(); parent && !parent->Owner().IsDestroyed())
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

} // namespace engine
