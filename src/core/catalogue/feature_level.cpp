/*
 * Decides whether a required version is met by this build's feature level. Parts turns both
 * versions into number lists, which are compared from the left until a part differs.
 */
#include "core/catalogue/feature_level.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace quillmere
{

namespace
{
constexpr const char* supported = "1.13.3";

// Digits and dots only, split at the dots; none when a part is empty or beyond 32 bits.
std::optional<std::vector<std::int32_t>> Parts(const std::string& text)
{
    std::string filtered;
    // Empty or all-space text gives an empty list, which MatchesFeatureLevel accepts as no
    // requirement. Text such as "abc" is not blank and has no digits, so it gives none.
    bool blank = true;
    for (unsigned char c : text)
    {
        blank = blank && std::isspace(c);
        if (c == '.' || std::isdigit(c))
            filtered += char(c);
    }
    std::vector<std::int32_t> parts;
    if (blank)
        return parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t dot = std::min(filtered.find('.', start), filtered.size());
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(filtered.data() + start, filtered.data() + dot, value);
        // "1.x.2" is filtered to "1..2" and fails on its empty middle part; a trailing dot fails
        // the same way.
        if (dot == start || error != std::errc() || end != filtered.data() + dot)
            return std::nullopt;
        parts.push_back(value);
        if (dot == filtered.size())
            return parts;
        start = dot + 1;
    }
}
} // namespace

std::string SupportedFeatureLevel()
{
    return supported;
}

std::optional<bool> MatchesFeatureLevel(const std::string& minimumVersion)
{
    const auto given = Parts(minimumVersion);
    if (!given)
        return std::nullopt;
    // Dereferenced unchecked, so the constant must stay a version that Parts can read.
    const auto own = *Parts(supported);
    for (std::size_t i = 0; i < given->size(); ++i)
    {
        if (i == own.size())
            return (*given)[i] <= 0;
        // Parts compare as numbers, so "1.9" passes because 9 < 13, and "1.14" fails.
        if ((*given)[i] != own[i])
            return (*given)[i] < own[i];
    }
    return true;
}

} // namespace quillmere
