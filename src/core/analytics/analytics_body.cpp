#include "core/analytics/analytics_body.h"

#include <charconv>
#include <type_traits>

namespace quillmere
{
namespace
{
template <class N>
std::string Digits(N number)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}
} // namespace

const char* AnalyticsKindName(const AnalyticsValue& value)
{
    static constexpr const char* names[] = {"String", "Int32", "Int64", "Single", "Double", "Boolean"};
    return names[value.index()];
}

std::optional<std::string> AnalyticsText(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& v) -> std::optional<std::string>
        {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return std::nullopt;
            else
                return Digits(v);
        },
        value);
}

} // namespace quillmere
