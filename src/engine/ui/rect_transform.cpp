/*
 * Turns anchors, pivot, sizeDelta and anchored position into a local rectangle and a transform
 * position. Sizes are worked out on demand from the parent's size and cached under a global
 * generation number, which moves on when a size or parent changes. The setters end in Changed,
 * which makes caches stale, places this rectangle, marks its layout and carries size changes down
 * to the children.
 */
#include "engine/ui/rect_transform.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"

#include <algorithm>

namespace engine
{
namespace
{
// Counts the changes of any rectangle's size or parent; a size worked out under the current count holds.
std::uint64_t sizeGeneration = 1;

// Without rotation or skew in the plane two opposite corners are enough; taking min and max of
// them also covers negative scales. Otherwise all four corners are needed.
UiRect CornersBounds(const glm::mat4& m, const UiRect& r)
{
    if (m[0][1] == 0 && m[1][0] == 0)
    {
        glm::vec2 a(m * glm::vec4(r.Min(), 0, 1)), b(m * glm::vec4(r.Max(), 0, 1));
        return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
    }
    glm::vec2 low{0.0f}, high{0.0f};
    const glm::vec2 corners[4] = {r.Min(), {r.Min().x, r.Max().y}, r.Max(), {r.Max().x, r.Min().y}};
    for (int i = 0; i < 4; ++i)
    {
        glm::vec2 p(m * glm::vec4(corners[i], 0, 1));
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    return UiRect::FromMinMax(low, high);
}

UiRect Union(const UiRect& a, const UiRect& b)
{
    return UiRect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}
} // namespace

RectTransform* RectTransform::Of(const GameObject& object)
{
    Transform& transform = object.GetTransform();
    return transform.IsRect() ? static_cast<RectTransform*>(&transform) : nullptr;
}

RectTransform* RectTransform::ParentRect() const
{
    GameObject* parent = Owner().Parent();
    return parent ? Of(*parent) : nullptr;
}

// Zero without a parent rectangle, so the anchors add nothing and the size is sizeDelta alone.
glm::vec2 RectTransform::ParentSize() const
{
    RectTransform* parent = ParentRect();
    return parent ? parent->Rect().size : glm::vec2(0.0f);
}

// In local space, with the pivot at the origin. In a parent 400 wide, anchors 0.25 to 0.75 and a
// sizeDelta of -20 give 180; a pivot of 0.5 puts the left edge at -90. A stale size asks the
// parent, which may refresh its own first.
UiRect RectTransform::Rect() const
{
    if (sizeGeneration_ != sizeGeneration)
    {
        size_ = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
        sizeGeneration_ = sizeGeneration;
    }
    return {-pivot_ * size_, size_};
}

// In this rectangle's local space: child bounds pass through the child's local matrix before they
// are joined. Inactive children count too.
UiRect RectTransform::SubtreeBounds() const
{
    if (BoundsKnown())
        return subtreeBounds_;
    UiRect bounds = Rect();
    GameObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (RectTransform* child = Of(owner.Child(i)))
            bounds = Union(bounds, CornersBounds(child->LocalMatrix(), child->SubtreeBounds()));
    subtreeBounds_ = bounds;
    const_cast<RectTransform*>(this)->SetBoundsKnown();
    return bounds;
}

void RectTransform::ParentChanged()
{
    // Raised before the base call, so that sizes read during it already use the new parent.
    ++sizeGeneration;
    Transform::ParentChanged();
}

// Distance of the lower left corner from the lower left anchor. Position 10, sizeDelta 40 and
// pivot 0.5 give -10 here and 30 for OffsetMax.
glm::vec2 RectTransform::OffsetMin() const
{
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::OffsetMax() const
{
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// Moves the lower left corner and keeps the opposite one. Going from -10 to 0 in the example above
// makes sizeDelta 30 and the position 15, so OffsetMax is still 30.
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

// An equal value returns early, here and in the setters down to SetSizeDelta, since Changed(true)
// marks layouts and walks the children.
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
// Sets both anchors with one change, so children and layout never see a half-set pair.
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
    // The size stays, but the rectangle shifts around its origin, and the children's anchor points
    // shift with it.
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

// Solves the size formula of Rect for sizeDelta: 300 wide in a parent of 400 with anchors 0 to 1
// needs -100.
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
    // The position is that of the pivot, measured from the edge. Right with inset 10, size 50 and
    // pivot 0.5 gives -35, so the rectangle spans -60 to -10 from that edge.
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
    // Lower left, upper left, upper right, lower right, with y upwards.
    return {at(r.Min().x, r.Min().y), at(r.Min().x, r.Max().y), at(r.Max().x, r.Max().y),
            at(r.Max().x, r.Min().y)};
}

UiRect RectTransform::WorldRect() const
{
    return CornersBounds(WorldMatrix(), Rect());
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const
{
    return glm::vec2(InverseTransformPoint(glm::vec3(world, 0)));
}

void RectTransform::SetParent(GameObject* parent, int siblingIndex)
{
    // Read before the move: afterwards the climb from this rectangle no longer reaches the old
    // parent, which still has to close the gap.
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
        // The point between the anchors that matches the pivot, in the parent's local space. A
        // parent 400 wide with a centred pivot starts at -200, so anchors at 0 with position 10
        // end at -190.
        reference = outer.position + outer.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    }
    glm::vec2 position = reference + anchoredPosition_;
    SetLocalPosition({position, LocalPosition().z});
}

void RectTransform::Changed(bool sizeChanged)
{
    if (sizeChanged)
    {
        // Must come before the children are refreshed, because they read this rectangle's size and
        // would get the cached one.
        ++sizeGeneration;
        BoundsChanged();
    }
    Refresh();
    if (!sizeChanged)
        return;
    Redraw::Request();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
    // Children that stretch change size with this one; the others only move.
    GameObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (auto* child = Of(owner.Child(i)))
        {
            // Anchors that differ on one axis are enough to count as stretching. The refresh alone
            // will do for the others, whose own children see no change.
            if (child->anchorMin_ != child->anchorMax_)
                child->Changed(true);
            else
                child->Refresh();
        }
}

void RectTransform::OnEnable()
{
    Refresh();
    // Layout passes skip inactive children, so the parent has to share out its space again when
    // one comes or goes.
    if (RectTransform* parent = ParentRect())
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void RectTransform::OnDisable()
{
    if (RectTransform* parent = ParentRect(); parent && !parent->Owner().IsDestroyed())
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

} // namespace engine
