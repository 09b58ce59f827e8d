/*
 * Turns the calls that show and hide the connectivity popups into flags that a test can read.
 */
#pragma once

#include "core/ports/connectivity_popups.h"

namespace testing_support
{

// Remembers what is on screen.
class FakeConnectivityPopups final : public quillmere::ConnectivityPopups
{
public:
    int activated = 0;
    bool warning = false;
    bool fatal = false;
    // Goes up on every call, even while the warning is already showing, and hiding does not reset
    // it.
    int warningShows = 0;

    void Activate() override { ++activated; }
    void ShowWarning() override
    {
        warning = true;
        ++warningShows;
    }
    void HideWarning() override { warning = false; }
    void ShowFatal() override { fatal = true; }
    void HideFatal() override { fatal = false; }
};

} // namespace testing_support
