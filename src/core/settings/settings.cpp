/*
 * Answers reads of deployment values through the live settings component, and reads and compares
 * version numbers. Current looks the component up on each call, while the build number and the
 * supported version are parsed once and kept. MatchesMinimumVersion turns both versions into lists
 * of whole numbers and compares those, never the texts.
 */
#include "core/settings/settings.h"

#include "core/config/data_manager.h"
#include "engine/io/resources.h"
#include "platform/platform.h"
#include "platform/system_services.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace quillmere
{
namespace
{
// Below zero means not read yet. BuildNumber refuses negative numbers, so the mark cannot clash
// with a real one, and a failed read leaves it in place for the next call to try again.
int buildNumber = -1;

std::string_view Trim(std::string_view text)
{
    // The cast matters: std::isspace is undefined for negative char values, which bytes beyond
    // ASCII can have.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

int ParseWhole(std::string_view text, bool& ok)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops quietly at the first character that does not fit, so the end check is
    // what refuses "12a". Overflow is reported through error.
    ok = !text.empty() && error == std::errc() && end == text.data() + text.size();
    return value;
}
} // namespace

const SettingsValues& Settings::Current()
{
    auto* settings = Instance();
    if (!settings)
        throw std::logic_error("[Settings] read before the settings component woke");
    return settings->values_;
}

int Settings::CloudScriptRevision()
{
    auto* data = DataManager::Instance();
    if (!data || !data->Config)
        throw std::logic_error("[Settings.CloudScriptRevision] read before the configuration was loaded");
    return data->Config->PfScriptRevision;
}

int Settings::BuildNumber()
{
    if (buildNumber >= 0)
        return buildNumber;
    auto text = engine::Resources::LoadText("buildNumber");
    if (!text)
        throw std::runtime_error("[Settings.BuildNumber] The resource \"buildNumber\" is missing");
    bool ok = false;
    // Trimming lets a resource that ends in a line break pass: "1234\n" reads as 1234.
    int value = ParseWhole(Trim(*text), ok);
    if (!ok || value < 0)
        throw std::runtime_error("[Settings.BuildNumber] The resource \"buildNumber\" is not a build number");
    buildNumber = value;
    return buildNumber;
}

std::string Settings::Version()
{
    return Platform::System().AppVersion();
}

const std::vector<int>& Settings::CompatibleVeskVersionInts()
{
    static const std::vector<int> parts = VersionStringToInts(CompatibleVeskVersion);
    return parts;
}

std::vector<int> Settings::VersionStringToInts(std::string_view version)
{
    if (Trim(version).empty())
        return {};
    std::string kept;
    // Other characters vanish without splitting, so "1.2b3" gives 1 and 23. A text such as "beta"
    // keeps nothing and is refused below as an empty part.
    for (char c : version)
        if (c == '.' || std::isdigit(static_cast<unsigned char>(c)))
            kept += c;

    std::vector<int> parts;
    std::size_t start = 0;
    while (true)
    {
        std::size_t dot = kept.find('.', start);
        std::string_view part =
            std::string_view(kept).substr(start, dot == std::string::npos ? dot : dot - start);
        bool ok = false;
        int value = ParseWhole(part, ok);
        if (!ok)
            throw std::invalid_argument("Malformed version '" + std::string(version) + "'");
        parts.push_back(value);
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

bool Settings::MatchesMinimumVersion(std::string_view minimumVersion)
{
    const auto given = VersionStringToInts(minimumVersion);
    const auto& supported = CompatibleVeskVersionInts();
    for (std::size_t i = 0; i < given.size(); ++i)
    {
        if (i == supported.size())
            return given[i] <= 0;
        if (given[i] < supported[i])
            return true;
        if (given[i] > supported[i])
            return false;
    }
    return true;
}

} // namespace quillmere
