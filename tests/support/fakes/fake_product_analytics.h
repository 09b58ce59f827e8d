/*
 * Keeps product-analytics events in one list, in the order they were tracked, whichever overload
 * was used.
 */
#pragma once

#include "platform/product_analytics.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support
{

// Records the product-analytics calls; an event tracked by name alone has no properties.
class FakeProductAnalytics : public quillmere::ProductAnalytics
{
public:
    struct Tracked
    {
        std::string name;
        // Empty only for the overload without properties; a call that passes an empty map is
        // stored as a map with no entries, so the two can be told apart.
        std::optional<std::map<std::string, quillmere::AnalyticsValue>> properties;
    };

    void Initialise() override { ++initialisations; }
    void Track(const std::string& name) override { tracked.push_back({name, std::nullopt}); }
    void Track(const std::string& name,
               const std::map<std::string, quillmere::AnalyticsValue>& properties) override
    {
        tracked.push_back({name, properties});
    }
    // Only the latest name is kept, as with the email below.
    void SetPersonName(const std::string& name) override { personName = name; }
    void SetPersonEmail(const std::string& email) override { personEmail = email; }

    int initialisations = 0;
    std::vector<Tracked> tracked;
    std::string personName;
    std::string personEmail;
};

} // namespace testing_support
