#pragma once

#include "platform/product_analytics.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmere
{

// An event's parameters in the order the caller gave them.
using AnalyticsBody = std::vector<std::pair<std::string, AnalyticsValue>>;

// The name of a value's kind, for messages about kinds a destination does not take.
const char* AnalyticsKindName(const AnalyticsValue& value);

// A text, a whole number or a floating number in its text form; none for any other kind.
std::optional<std::string> AnalyticsText(const AnalyticsValue& value);

} // namespace quillmere
