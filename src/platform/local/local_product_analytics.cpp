/*
 * Turns analytics calls into JSON records and appends them to one bounded file. Both Track
 * overloads end in the second one, while Initialise and the person setters go through Write and
 * Append. The two routes each check initialised_ themselves before they touch the file.
 */
#include "platform/local/local_product_analytics.h"

#include "engine/base/log.h"

#include <type_traits>

namespace quillmere
{
namespace
{
// Strings, bools and both integer widths keep their own JSON kind. Whatever else AnalyticsValue
// can hold must convert to double, or this does not compile.
engine::JsonValue ToJson(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& v) -> engine::JsonValue
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return engine::JsonValue(std::string_view(v));
            else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>)
                return engine::JsonValue(static_cast<std::int64_t>(v));
            else if constexpr (std::is_same_v<T, bool>)
                return engine::JsonValue(v);
            else
                return engine::JsonValue(static_cast<double>(v));
        },
        value);
}
} // namespace

LocalProductAnalytics::LocalProductAnalytics(const std::filesystem::path& dataFolder, std::int64_t limitBytes)
    : file_(dataFolder / "product-analytics.jsonl", limitBytes)
{
}

void LocalProductAnalytics::Initialise()
{
    // The flag must be set before Write, or Append would drop the initialise record itself.
    initialised_ = true;
    Write("initialise", {}, {});
}

void LocalProductAnalytics::Track(const std::string& name)
{
    // The empty map still sets a "properties" object, so track records share one shape.
    Track(name, {});
}

void LocalProductAnalytics::Track(const std::string& name,
                                  const std::map<std::string, AnalyticsValue>& properties)
{
    auto values = engine::JsonValue::Object();
    for (auto& [key, value] : properties)
        values.Set(key, ToJson(value));
    auto record = engine::JsonValue::Object();
    record.Set("kind", "track");
    record.Set("name", engine::JsonValue(std::string_view(name)));
    record.Set("properties", std::move(values));
    if (initialised_)
        file_.Append(record);
    else
        engine::Log::Warning("[LocalProductAnalytics] \"" + name +
                             "\" was tracked before Initialise; dropped.");
}

void LocalProductAnalytics::SetPersonName(const std::string& name)
{
    Write("personName", "name", engine::JsonValue(std::string_view(name)));
}

void LocalProductAnalytics::SetPersonEmail(const std::string& email)
{
    Write("personEmail", "email", engine::JsonValue(std::string_view(email)));
}

void LocalProductAnalytics::Write(std::string_view kind, std::string_view key, engine::JsonValue value)
{
    auto record = engine::JsonValue::Object();
    record.Set("kind", engine::JsonValue(kind));
    // An empty key means there is no value to add: Initialise writes the kind alone, while
    // SetPersonName writes the kind and "name".
    if (!key.empty())
        record.Set(key, std::move(value));
    Append(record);
}

void LocalProductAnalytics::Append(const engine::JsonValue& record)
{
    // The warning gives the kind but not the value, so a dropped name or email stays out of the
    // log.
    if (initialised_)
        file_.Append(record);
    else
        engine::Log::Warning("[LocalProductAnalytics] A \"" +
                             std::string(record.View().Find("kind").AsString()) +
                             "\" record came before Initialise; dropped.");
}

} // namespace quillmere
