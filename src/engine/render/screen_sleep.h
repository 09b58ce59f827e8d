#pragma once

namespace engine
{

// Whether the screen may dim and lock while the app shows something the reader watches without touching
// it. The system decides again once it is allowed.
class ScreenSleep
{
public:
    static void SetNeverSleep(bool neverSleep);
    static bool NeverSleep() { return neverSleep_; }

private:
    static inline bool neverSleep_ = false;
};

} // namespace engine
