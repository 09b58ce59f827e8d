/*
 * Translates loop names and stored numbers into loop types, answering nothing for input it does
 * not know.
 */
#include "engine/tween/loop_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine
{

std::optional<LoopType> LoopTypeFromName(std::string_view name)
{
    // Entries must be lower case, since only the caller's text is lowered before the comparison.
    static constexpr std::array<std::pair<std::string_view, LoopType>, 8> known{{
        {"once", LoopType::Once},
        {"none", LoopType::Once},
        {"clamp", LoopType::Restart},
        {"loop", LoopType::Restart},
        {"restart", LoopType::Restart},
        {"pingpong", LoopType::PingPong},
        {"yoyo", LoopType::PingPong},
        {"incremental", LoopType::Incremental},
    }};
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (auto& [text, type] : known)
        if (text == lowered)
            return type;
    return std::nullopt;
}

std::optional<LoopType> LoopTypeFromCode(int code)
{
    // Incremental has no number here and can only be reached by name. The neighbours 34 and 38 are
    // easings, so a stored number names either an easing or a loop type.
    switch (code)
    {
    case 35:
        return LoopType::Once;
    case 36:
        return LoopType::Restart;
    case 37:
        return LoopType::PingPong;
    default:
        return std::nullopt;
    }
}

} // namespace engine
