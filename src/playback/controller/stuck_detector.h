#pragma once

namespace quillmere
{

// Counts the reader's taps on a line that does not move on. A tap on a new line only records the line; the
// offer is due on a counted tap beyond the buffer that comes at least the time-out after the first counted
// one.
class StuckDetector
{
public:
    void EnterModal() { tapCounter_ = 0, inSettings_ = true; }
    void ExitModal() { tapCounter_ = 0, inSettings_ = false; }
    void EnterWardrobe() { tapCounter_ = 0, inWardrobe_ = true; }
    void ExitWardrobe() { tapCounter_ = 0, inWardrobe_ = false; }
    void ResetTapCounter() { tapCounter_ = 0; }
    bool IsSuspended(bool inMenu) const { return inSettings_ || inWardrobe_ || inMenu; }
    int TapCounter() const { return tapCounter_; }

    // This frame's taps on the line `lastCommandId`; true when the offer is due (the count then restarts).
    bool Check(int lastCommandId, double gameTime, float timeout, int totalTapBuffer);

private:
    int lastCommandId_ = -1;
    int tapCounter_ = 0;
    double startTime_ = 0;
    bool inSettings_ = false;
    bool inWardrobe_ = false;
};

} // namespace quillmere
