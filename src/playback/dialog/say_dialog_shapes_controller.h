#pragma once

#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

namespace engine
{
class RectTransform;
}

namespace quillmere
{

// The speech bubble's outline: its top edge stays put and its bottom edge follows the line's height, eased
// (cubic in and out) over a quarter second when a new line is laid out. `padding` is the room kept around
// the text.
class SayDialogShapesController : public engine::Component
{
public:
    // Starts easing from the current height to `height` (canvas units of text) over `seconds`.
    void SetHeight(float height, float seconds);
    // Places the bottom edge at once.
    void SetPoints(float height);
    float CurrentHeight() const { return currentHeight_; }
    bool IsAnimating() const { return isAnimating_; }

    engine::Handle<engine::RectTransform> bubble;
    float padding = 0;
    float minimumHeight = 0;

    void Start() override;
    void Update() override;

    static void Describe(engine::Type<SayDialogShapesController>& type);

private:
    bool isAnimating_ = false;
    float targetHeight_ = 0;
    float startHeight_ = 0;
    double startTime_ = 0;
    float duration_ = 0;
    float currentHeight_ = 0;
};

} // namespace quillmere
