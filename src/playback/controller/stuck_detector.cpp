/*
 * Judges from one frame's pointer releases whether the reader is stuck, carrying the line, the tap
 * count and the time of the first counted tap between calls.
 */
#include "playback/controller/stuck_detector.h"

#include "engine/input/input.h"

namespace quillmere
{

bool StuckDetector::Check(int lastCommandId, double gameTime, float timeout, int totalTapBuffer)
{
    bool counted = false;
    for (const engine::PointerEvent& event : engine::Input::PointerEvents())
    {
        if (event.action != engine::PointerAction::Up)
            continue;
        if (lastCommandId_ == lastCommandId)
        {
            ++tapCounter_;
            counted = true;
            if (tapCounter_ == 1)
                startTime_ = gameTime;
        }
        else
        {
            tapCounter_ = 0;
            lastCommandId_ = lastCommandId;
        }
    }
    // The time-out alone must not raise the offer: a frame without a counted tap ends here.
    if (!counted)
        return false;
    // With a buffer of 5, the sixth counted tap is the earliest that can qualify; the tap that
    // recorded the line is not among them.
    if (gameTime - startTime_ >= timeout && tapCounter_ > totalTapBuffer)
    {
        tapCounter_ = 0;
        return true;
    }
    return false;
}

} // namespace quillmere
