#pragma once

#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace engine
{

// The root of a UI tree, drawn over the whole window (screen space). Canvases draw in sort order, then in the
// order they were enabled; a canvas inside another is a part of it. Its rectangle is the window in canvas
// units: the window size divided by the scale factor (the scaler's, else 1).
class Canvas : public Component
{
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale);
    bool IsRoot() const;

    void OnEnable() override;
    void OnDisable() override;

    // Sizes the root rectangle to the window; called by the UI's layout stage.
    void FitScreen(glm::vec2 screen);

private:
    int sortOrder_ = 0;
    float scaleFactor_ = 1;
};

// Scales a canvas with the window from a reference resolution. Expand (the default) keeps the whole reference
// area inside the window, so a 1080 x 1920 design holds from 9:16 to 9:21 (the canvas grows taller) and in
// wider windows (it grows wider). MatchWidthOrHeight blends the two ratios logarithmically by `match`
// (0 = width, 1 = height); Shrink fills the window with the reference area and lets it overflow.
class CanvasScaler : public Component
{
public:
    enum class Mode
    {
        Expand,
        Shrink,
        MatchWidthOrHeight
    };

    glm::vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 reference) { reference_ = reference; }
    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode, float match = 0)
    {
        mode_ = mode;
        match_ = match;
    }
    float ScaleFor(glm::vec2 screen) const;

private:
    glm::vec2 reference_{1080.0f, 1920.0f};
    Mode mode_ = Mode::Expand;
    float match_ = 0;
};

// Clips what its object's children draw to its rectangle, with rounded corners, and lets no pointer through
// to them outside it. Everything wholly outside is not drawn at all.
class RectMask : public Component
{
public:
    RectMask() { SetUiRole(UiRole::RectMask); }
    float CornerRadius() const { return radius_; }
    void SetCornerRadius(float radius);
    void OnEnable() override;
    void OnDisable() override;

private:
    float radius_ = 0;
};

} // namespace engine
