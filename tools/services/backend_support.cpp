#include "backend_support.h"

#include <chrono>
#include <ctime>

namespace quillmere::services::support
{

ApiError BadRequest(std::string name, int code, std::string message)
{
    return ApiError{400, std::move(name), code, std::move(message)};
}
ApiError InvalidParams(std::string message)
{
    return BadRequest("InvalidParams", kInvalidParams, std::move(message));
}

std::string Text(View object, std::string_view key)
{
    View value = object.Find(key);
    return value.IsString() ? std::string(value.AsString()) : std::string();
}
bool Flag(View object, std::string_view key)
{
    View value = object.Find(key);
    return value.Kind() == engine::JsonKind::Bool && value.AsBool();
}
std::optional<std::int64_t> Number(View object, std::string_view key)
{
    View value = object.Find(key);
    if (!value.IsNumber())
        return std::nullopt;
    return static_cast<std::int64_t>(value.AsDouble());
}

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string IsoTime(std::int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &utc);
    return text;
}

} // namespace quillmere::services::support
