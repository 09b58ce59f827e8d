#pragma once

#include "engine/scene/transform.h"
#include "engine/ui/ui_rect.h"

#include <array>
#include <cstdint>

namespace engine
{

// The placement of a UI element: a rectangle relative to its parent's rectangle. Inside the UI y grows
// upwards and anchor (0, 0) is the lower-left corner of the parent. The anchors are fractions of the parent's
// rectangle; `sizeDelta` is the size beyond the anchors' span; `anchoredPosition` is the offset of the pivot
// from the anchor reference point. A change moves the transform (a redraw) and marks the layout dirty.
// Reparent UI objects through SetParent below, so that their placement follows the new parent.
class RectTransform : public Transform
{
public:
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    RectTransform() : Transform(true) {}
    // The object's transform as a rectangle, or null when it has a plain one.
    static RectTransform* Of(const GameObject& object);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);

    // The lower-left and upper-right corners relative to the anchors' corners.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // The rectangle in the local space (origin at the pivot).
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().size; }
    // Sets the size along an axis (0 = x, 1 = y), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Places the rectangle at `inset` from a parent edge with `size`, anchoring it to that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent: anchors (0, 0) to (1, 1), no offsets.
    void Stretch();

    // World corners: lower-left, upper-left, upper-right, lower-right. The world of a screen canvas is window
    // pixels with y growing upwards.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The bounds of the world corners.
    UiRect WorldRect() const;
    // A world point into this rectangle's local space.
    glm::vec2 WorldToLocal(glm::vec2 world) const;

    // The UI layer of this object, tested against a raycast's layer mask (bit `layer`).
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    RectTransform* ParentRect() const;
    // Reparents the object (keeping its anchors and offsets) at a sibling index (-1: last).
    void SetParent(GameObject* parent, int siblingIndex = -1);

    // Places this transform in its parent's rectangle again; done by every setter, and by the UI's layout
    // stage when the parent's rectangle changed behind its back.
    void Refresh();

    // The bounds, in this transform's local space, of its rectangle and of every rectangle below it, shown or
    // not: nothing below draws outside them. Kept until a placement or a size changes here or below.
    UiRect SubtreeBounds() const;

    void ParentChanged() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool sizeChanged);
    glm::vec2 ParentSize() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    int layer_ = 0;
    // Rect's size, kept while no rectangle anywhere has changed size or parent since it was worked out.
    mutable glm::vec2 size_{0.0f};
    mutable std::uint64_t sizeGeneration_ = 0;
    mutable UiRect subtreeBounds_;
};

} // namespace engine
