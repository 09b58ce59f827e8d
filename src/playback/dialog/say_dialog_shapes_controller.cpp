/*
 * Eases the bubble's height towards that of the line. SetHeight only records the start, target and
 * time; Update then moves the edge through SetPoints, which adds the padding and keeps the
 * minimum. A SetHeight during an ease starts from the height reached, so nothing jumps.
 */
#include "playback/dialog/say_dialog_shapes_controller.h"

#include "core/logging/smart_debug.h"
#include "engine/base/redraw.h"
#include "engine/base/time.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace quillmere
{
namespace
{
float EaseInOutCubic(float t)
{
    // Slow at both ends: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
    if (t < 0.5f)
        return 4 * t * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u * u / 2;
}
} // namespace

void SayDialogShapesController::Start()
{
    if (!bubble)
    {
        SmartDebug::LogError("[SayDialogShapesController.Start] The bubble outline is not set.");
        return;
    }
    // Takes off the padding that SetPoints adds, so the first ease starts from the scene's size.
    currentHeight_ = std::max(0.0f, bubble->Size().y - padding);
}

void SayDialogShapesController::SetHeight(float height, float seconds)
{
    targetHeight_ = height;
    startHeight_ = currentHeight_;
    startTime_ = engine::Time::GameTime();
    duration_ = seconds;
    isAnimating_ = true;
}

void SayDialogShapesController::Update()
{
    if (!isAnimating_)
        return;
    // Zero seconds reaches the target on the next update.
    float t = duration_ > 0 ? float((engine::Time::GameTime() - startTime_) / duration_) : 1;
    if (t >= 1)
    {
        t = 1;
        isAnimating_ = false;
    }
    SetPoints(startHeight_ + EaseInOutCubic(t) * (targetHeight_ - startHeight_));
}

void SayDialogShapesController::SetPoints(float height)
{
    currentHeight_ = height;
    if (auto* rect = bubble.Get())
    {
        rect->SetSizeWithCurrentAnchors(1, std::max(minimumHeight, height + padding));
    }
    engine::Redraw::Request();
}

void SayDialogShapesController::Describe(engine::Type<SayDialogShapesController>& type)
{
    type.Member("padding", &SayDialogShapesController::padding)
        .Member("minimumHeight", &SayDialogShapesController::minimumHeight);
}

} // namespace quillmere
