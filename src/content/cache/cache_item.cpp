#include "content/cache/cache_item.h"

#include <charconv>
#include <ctime>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <system_error>

namespace quillmere
{

namespace
{
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

template <class T>
void ReadField(const nlohmann::json& object, const char* name, T& into)
{
    auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return;
    if constexpr (std::is_same_v<T, bool>)
    {
        if (found->is_boolean())
            into = found->get<bool>();
    }
    else if constexpr (std::is_same_v<T, int>)
    {
        if (found->is_number_integer())
            into = found->get<int>();
    }
    else if (found->is_string())
        into = found->get<std::string>();
}

bool ParseNumber(std::string_view text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

CacheItem::CacheItem(std::string key, std::optional<std::string> hash, std::string path)
    : SimplePath(std::move(key)),
      Hash(std::move(hash)),
      CachePath(std::move(path))
{
    CacheTime = AccessTime = Clock::now();
}

bool CacheItem::ExistsLocally() const
{
    std::error_code error;
    if (IsDirectory)
        return std::filesystem::is_directory(CachePath, error);
    return std::filesystem::is_regular_file(CachePath, error);
}

std::string CacheManifest::FormatTime(CacheItem::Clock::time_point time)
{
    auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    auto seconds = ticks / 10000000;
    auto fraction = ticks % 10000000;
    if (fraction < 0)
        fraction += 10000000, --seconds;
    std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&whole, &parts);
    auto text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1,
                            parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    if (fraction != 0)
    {
        auto digits = fmt::format("{:07}", fraction);
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text + "Z";
}

std::optional<CacheItem::Clock::time_point> CacheManifest::ParseTime(std::string_view text)
{
    // yyyy-MM-ddTHH:mm:ss[.fffffff]Z
    if (text.size() < 20 || text.back() != 'Z' || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!ParseNumber(text.substr(0, 4), year) || !ParseNumber(text.substr(5, 2), month) ||
        !ParseNumber(text.substr(8, 2), day) || !ParseNumber(text.substr(11, 2), hour) ||
        !ParseNumber(text.substr(14, 2), minute) || !ParseNumber(text.substr(17, 2), second))
        return std::nullopt;
    std::int64_t fraction = 0;
    auto rest = text.substr(19, text.size() - 20);
    if (!rest.empty())
    {
        if (rest[0] != '.' || rest.size() < 2 || rest.size() > 8)
            return std::nullopt;
        auto digits = std::string(rest.substr(1));
        for (char c : digits)
            if (c < '0' || c > '9')
                return std::nullopt;
        digits.resize(7, '0');
        fraction = std::stoll(digits);
    }
    std::chrono::year_month_day date{std::chrono::year(year),
                                     std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    auto point = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                 std::chrono::seconds(second) + Ticks(fraction);
    // A time the clock cannot hold (year 1, as some writers store "never") reads as its first or last
    // moment, which keeps the order of the entries' times.
    using Point = CacheItem::Clock::time_point;
    if (point <= std::chrono::ceil<Ticks>(Point::min()))
        return Point::min();
    if (point >= std::chrono::floor<Ticks>(Point::max()))
        return Point::max();
    return std::chrono::time_point_cast<CacheItem::Clock::duration>(point);
}

std::string CacheManifest::Write(const Entries& entries)
{
    auto array = nlohmann::json::array();
    for (const auto& [key, item] : entries)
    {
        array.push_back({{"SimplePath", item.SimplePath},
                         {"Hash", item.Hash ? nlohmann::json(*item.Hash) : nlohmann::json(nullptr)},
                         {"CachePath", item.CachePath},
                         {"TextureWidth", item.TextureWidth},
                         {"TextureHeight", item.TextureHeight},
                         {"TextureFormat", item.TextureFormat},
                         {"IsDirectory", item.IsDirectory},
                         {"IsFinalised", item.IsFinalised},
                         {"CacheTime", FormatTime(item.CacheTime)},
                         {"AccessTime", FormatTime(item.AccessTime)}});
    }
    return array.dump();
}

std::optional<CacheManifest::Entries> CacheManifest::Read(std::string_view text)
{
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array())
        return std::nullopt;
    Entries entries;
    for (const auto& object : document)
    {
        if (!object.is_object())
            return std::nullopt;
        CacheItem item;
        ReadField(object, "SimplePath", item.SimplePath);
        if (item.SimplePath.empty())
            continue;
        if (auto hash = object.find("Hash"); hash != object.end() && hash->is_string())
            item.Hash = hash->get<std::string>();
        ReadField(object, "CachePath", item.CachePath);
        ReadField(object, "TextureWidth", item.TextureWidth);
        ReadField(object, "TextureHeight", item.TextureHeight);
        ReadField(object, "TextureFormat", item.TextureFormat);
        ReadField(object, "IsDirectory", item.IsDirectory);
        ReadField(object, "IsFinalised", item.IsFinalised);
        std::string time;
        ReadField(object, "CacheTime", time);
        item.CacheTime = ParseTime(time).value_or(CacheItem::Clock::time_point{});
        time.clear();
        ReadField(object, "AccessTime", time);
        item.AccessTime = ParseTime(time).value_or(CacheItem::Clock::time_point{});
        auto key = item.SimplePath;
        entries[key] = std::move(item);
    }
    return entries;
}

} // namespace quillmere
