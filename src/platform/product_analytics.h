/*
 * Declares the interface that analytics implementations fill in: an event goes out by name alone
 * or with typed properties, and the person's name and email are set separately.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace quillmere
{

using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;

// The product-analytics service: events with properties, and the person's profile.
class ProductAnalytics
{
public:
    // Virtual, so that deleting through a ProductAnalytics pointer runs the implementation's
    // destructor.
    virtual ~ProductAnalytics() = default;
    virtual void Initialise() = 0;
    virtual void Track(const std::string& name) = 0;
    virtual void Track(const std::string& name, const std::map<std::string, AnalyticsValue>& properties) = 0;
    virtual void SetPersonName(const std::string& name) = 0;
    virtual void SetPersonEmail(const std::string& email) = 0;
};

} // namespace quillmere
