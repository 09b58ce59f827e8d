#pragma once

#include <optional>
#include <string>

namespace journeys
{

// The real pointer of an X display, moved and pressed with xdotool, so that the app receives its taps as
// a person's clicks through the window system rather than through its remote control.
class WindowPointer
{
public:
    // Finds the window that the process `pid` has mapped; answers none while it has none.
    static std::optional<WindowPointer> ForProcess(int pid);

    // Moves the pointer to (x, y), in pixels from the window's top left corner, and clicks the first
    // button there; throws std::runtime_error when the tool fails.
    void Click(float x, float y) const;

    const std::string& Window() const { return window_; }

private:
    explicit WindowPointer(std::string window) : window_(std::move(window)) {}
    std::string window_;
};

} // namespace journeys
