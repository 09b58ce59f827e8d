#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine
{
class CanvasGroup;
}

namespace quillmere
{

// The splash cover: while enabled it fades its canvas group out over `duration` (revealing the splash), or,
// once reversed, back in; then it disables itself and reports IsFinished. The first frame only notes the
// time.
class Fader : public engine::Component
{
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float duration = 0.5f;

    void Update() override;
    // Fades the cover in over `duration` from the next frame on, from transparent.
    void Reverse();
    bool IsFinished() const { return isFinished_; }
    bool IsReversed() const { return isReversed_; }

private:
    bool isReversed_ = false;
    double startTime_ = -1;
    bool isFinished_ = false;
};

} // namespace quillmere
