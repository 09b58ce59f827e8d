#include "engine/reflect/value_type.h"

#include <cmath>
#include <limits>

namespace engine::reflect_detail
{

// A double outside the float range has no float value (converting it would be undefined): it saturates to
// an infinity, as the hardware would.
void SetFloat(void* slot, double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    float& target = *static_cast<float*>(slot);
    if (value > largest)
        target = std::numeric_limits<float>::infinity();
    else if (value < -largest)
        target = -std::numeric_limits<float>::infinity();
    else
        target = static_cast<float>(value);
}

} // namespace engine::reflect_detail
