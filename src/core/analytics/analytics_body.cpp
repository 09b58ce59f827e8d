/*
 * Finds the name of a value's kind by using the variant's index as a position in a table.
 */
#include "core/analytics/analytics_body.h"

namespace quillmere
{

const char* AnalyticsKindName(const AnalyticsValue& value)
{
    // The order must follow the alternatives of AnalyticsValue, or messages name the wrong kind.
    static constexpr const char* names[] = {"String", "Int32", "Int64", "Single", "Double", "Boolean"};
    return names[value.index()];
}

} // namespace quillmere
