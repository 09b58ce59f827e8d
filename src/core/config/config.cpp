/*
 * Builds download addresses for content resources and picks the quick start that fits the player.
 * An address starts from the root or a given base, gains a compression suffix on its path, then
 * the version hash in its query, and is parsed once more before it is returned escaped. The quick
 * start is chosen from the cached gender and age on first request and stored in the Config, so
 * that data must be in the cache before the first call to have an effect.
 */
#include "core/config/config.h"

#include "core/config/address.h"
#include "core/logging/smart_debug.h"
#include "core/ports/user_data_store.h"
#include "engine/base/port.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quillmere
{

namespace
{
// An empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The stored age is a whole number, or for the oldest group a whole number followed by "+".
std::optional<std::int32_t> ParseAge(std::string text)
{
    if (!text.empty() && text.back() == '+')
        text.pop_back();
    std::int32_t age = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
    // The end check rejects trailing characters: "65+" gives 65, while "12a", "+" and numbers too
    // large for 32 bits give none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return age;
}

const QuickStartInfo& ChooseQuickStart(const Config& config)
{
    if (config.QuickStartFilterGroups.empty())
        return config.DefaultQuickStart;
    auto* store = engine::Port<UserDataStore>::Get();
    const std::string gender = store ? store->GetDataIfInCache("gender", "") : "";
    const std::optional<std::int32_t> age =
        store ? ParseAge(store->GetDataIfInCache("age", "")) : std::nullopt;
    if (gender.empty() || !age)
    {
        SmartDebug::LogError("[Config.GetMatchingQuickStartInfo] Couldn't get player gender/age data.");
        return config.DefaultQuickStart;
    }
    // Any other non-empty gender text is treated as not male.
    const bool male = gender == "male";
    // The first matching group wins, so the order of the groups matters.
    for (const auto& group : config.QuickStartFilterGroups)
        if (group.Filter.Matches(male, *age))
            return group;
    return config.DefaultQuickStart;
}
} // namespace

std::string Config::GetAbsoluteUri(const std::string& relativePath) const
{
    return RootUri + relativePath;
}

std::string Config::GetAbsoluteUri(CacheableUri& resource) const
{
    return GetUri(resource, GetAbsoluteUri(resource.Uri));
}

std::string Config::GetUri(CacheableUri& resource, const std::optional<std::string>& baseAddress)
{
    std::string address = baseAddress ? *baseAddress : resource.Uri;
    const auto parsed = Address::Parse(address);
    if (!parsed)
    {
        SmartDebug::LogError("[Config.GetUri] Malformed URI '" + address + "'");
        return {};
    }
    // The suffix comes before the hash because it belongs to the path: "/a.json?x=1" with gzip and
    // hash "h1" becomes "/a.json.gz?x=1&v=h1".
    if (resource.Compression)
        address = GetCompressedFileUri(address, *resource.Compression, resource);
    if (resource.Hash && !IsBlank(*resource.Hash))
    {
        const auto current = Address::Parse(address);
        std::string query = current ? current->query : "";
        query += IsBlank(query) ? "?" : "&";
        // Rebuilding from the qualified part drops a fragment and user information.
        address = GetQualifiedUri(address) + query + "v=" + *resource.Hash;
    }
    // The compression's suffix or the hash can leave an address that no longer parses.
    const auto qualified = Address::Parse(address);
    if (!qualified)
    {
        SmartDebug::LogError("[Config.GetUri] Malformed URI '" + address + "'");
        return {};
    }
    return qualified->Text();
}

std::string Config::GetCompressedFileUri(const std::string& address, const std::string& compression,
                                         CacheableUri& resource)
{
    if (compression == "gzip")
        return AppendToUriPath(address, ".gz");
    const auto parsed = Address::Parse(address);
    SmartDebug::LogError("[Config.GetUri] Unrecognised compression format '" + compression + "' for URI '" +
                         (parsed ? parsed->Text() : address) + "'");
    if (parsed && parsed->path.find("config-dev") != std::string::npos)
        return AppendToUriPath(address, ".gz");
    // The compression parameter may refer to the string inside resource.Compression, as it does
    // when GetUri calls, so it must not be read after this reset.
    resource.SetUncompressed();
    return address;
}

std::string Config::GetQualifiedUri(const std::string& address)
{
    const auto parsed = Address::Parse(address);
    return parsed ? parsed->Qualified() : address;
}

std::string Config::AppendToUriPath(const std::string& address, const std::string& suffix)
{
    const auto parsed = Address::Parse(address);
    return parsed ? parsed->Qualified() + suffix + parsed->query : address + suffix;
}

const QuickStartInfo& Config::QuickStart() const
{
    // The copy keeps only the QuickStartInfo part of a matching group, without its Filter.
    if (!quickStart_)
        quickStart_ = std::make_shared<const QuickStartInfo>(ChooseQuickStart(*this));
    return *quickStart_;
}

} // namespace quillmere
