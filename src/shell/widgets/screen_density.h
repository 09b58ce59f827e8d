#pragma once

#include <optional>

namespace quillmere
{

// The screen's dots per inch. The window stands for a phone whose 1080-unit-wide canvas spans 2.57 inches
// (a 420 dpi phone), so a window of 540 pixels across counts 210 dpi.
float ScreenDpi();
// Pins the density (a test's phone); none returns to the window's.
void SetScreenDpi(std::optional<float> dpi);

} // namespace quillmere
