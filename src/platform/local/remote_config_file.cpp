/*
 * Reads settings from a JSON file in two steps: Fetch parses them into fetched_, and Activate
 * moves them into active_, which Value searches before the defaults. A fetch changes no answer
 * until Activate runs.
 */
#include "platform/local/remote_config_file.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/reflect/json_value.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace quillmere
{

bool RemoteConfigFile::Fetch()
{
    // An earlier fetch not yet activated is dropped, so Activate after a failed Fetch changes
    // nothing.
    fetched_.reset();
    if (!file_)
    {
        engine::Log::Info("[RemoteConfigFile] No remote configuration file is set; the defaults answer.");
        return false;
    }
    auto text = engine::Files::ReadAll(*file_);
    if (!text)
    {
        engine::Log::Warning("[RemoteConfigFile] " + text.Error() + "; the values in use stay.");
        return false;
    }
    try
    {
        auto document = engine::JsonValue::Parse(*text);
        if (!document.View().IsObject())
            throw std::runtime_error("the document is not a JSON object");
        // Strings are kept without quotes and other values as JSON text, so 5 becomes "5".
        std::map<std::string, std::string> values;
        for (auto member : document.View().Members())
            values[std::string(member.key)] =
                member.value.IsString() ? std::string(member.value.AsString()) : member.value.Dump();
        fetched_ = std::move(values);
        return true;
    }
    catch (const std::exception& fault)
    {
        engine::Log::Error("[RemoteConfigFile] The remote configuration " + file_->filename().string() +
                           " cannot be read: " + fault.what() + "; the values in use stay.");
        return false;
    }
}

void RemoteConfigFile::Activate()
{
    // The new values replace active_ whole: a key gone from the file falls back to its default.
    if (auto fetched = std::exchange(fetched_, std::nullopt))
        active_ = std::move(*fetched);
}

std::string RemoteConfigFile::Value(const std::string& key) const
{
    // An empty active value still counts as found and hides the default.
    if (auto found = active_.find(key); found != active_.end())
        return found->second;
    if (auto found = defaults_.find(key); found != defaults_.end())
        return found->second;
    return {};
}

} // namespace quillmere
