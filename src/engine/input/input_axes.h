#pragma once

#include "engine/input/input.h"

#include <optional>
#include <string_view>

namespace engine
{

// Named axes over the keys: "Horizontal" is Right or D (+1) against Left or A (-1), "Vertical" is Up or W
// (+1) against Down or S (-1). The smoothed value moves toward the raw one at `Sensitivity` units a second
// and snaps through 0 when the direction turns, so a tap of a key reads as a short ramp.
class InputAxes
{
public:
    static constexpr float Sensitivity = 3;

    // -1, 0 or 1 from the keys held now; 0 for an unknown name.
    static float GetAxisRaw(std::string_view name);
    // The smoothed value, brought up to date with the frames passed since it was last asked.
    static float GetAxis(std::string_view name);
    static bool IsAxis(std::string_view name);
    // Forgets the smoothed values (tests).
    static void Reset();
};

// A key by its name as stories write it ("LeftArrow", "Space", "A", "Return" ...), ignoring case.
std::optional<Key> KeyFromName(std::string_view name);

} // namespace engine
