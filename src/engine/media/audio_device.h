#pragma once

namespace engine
{

// The one sound output of the process, opened on first use. When no device can be opened the app runs
// silently: one info line is logged, and every source goes on keeping its own time. Main thread only.
class AudioDevice
{
public:
    // Opens the device if it is not yet open (or tried); answers whether sound is heard.
    static bool Open();
    static bool IsSilent();
    // Closes the device; sources made earlier go silent and keep their time. The next Open tries again.
    static void Close();
    // Changes with every open and close, so that sound objects can tell that theirs are gone.
    static unsigned Generation();
};

} // namespace engine
