#pragma once

#include "platform/product_analytics.h"

#include <string>
#include <utility>
#include <vector>

namespace quillmere
{

// An event's parameters in the order the caller gave them.
using AnalyticsBody = std::vector<std::pair<std::string, AnalyticsValue>>;

// The name of a value's kind, for messages about kinds a destination does not take.
const char* AnalyticsKindName(const AnalyticsValue& value);

} // namespace quillmere
