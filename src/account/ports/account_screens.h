#pragma once

#include <functional>

namespace quillmere
{

// What the login needs of the shell's screens: the loading overlay that reloads the scene, and the homepage.
class AccountScreens
{
public:
    virtual ~AccountScreens() = default;
    // Puts the overlay up and reloads the current scene; `completion` runs once the reload has finished,
    // which waits for Hide.
    virtual void ShowAndReload(double maximumSeconds, bool hideOnReload,
                               std::function<void()> completion) = 0;
    virtual void HideOverlay() = 0;
    // Opens the page "homepage" at once and shows the homepage manager's view; false when there is none.
    virtual bool OpenHomepage() = 0;
};

// Whether the start-up's connectivity test has ended; the splash loader serves it.
class StartupProgress
{
public:
    virtual ~StartupProgress() = default;
    virtual bool InternetAvailabilityTested() const = 0;
};

} // namespace quillmere
