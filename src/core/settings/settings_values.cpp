/*
 * Turns a settings file's JSON text into a checked SettingsValues. Describe binds the JSON keys to
 * the fields, the engine's JSON reader fills them, and Read then tests the numbers before it
 * answers. A caller gets a complete set of values or none.
 */
#include "core/settings/settings_values.h"

#include "engine/base/log.h"
#include "engine/reflect/json.h"

#include <string>

namespace quillmere
{

// Each string is a key of the settings file, so renaming one changes the file format even when the
// field keeps its name.
void SettingsValues::Describe(engine::Type<SettingsValues>& type)
{
    type.Member("configUri", &SettingsValues::configUri)
        .Member("saveProgressInterval", &SettingsValues::saveProgressInterval)
        .Member("fadeDuration", &SettingsValues::fadeDuration)
        .Member("tweenTime", &SettingsValues::tweenTime)
        .Member("tweenDistance", &SettingsValues::tweenDistance)
        .Member("maxDownloadRetries", &SettingsValues::maxDownloadRetries)
        .Member("droppedConnectionDelay", &SettingsValues::droppedConnectionDelay)
        .Member("connectionTestUrl", &SettingsValues::connectionTestUrl)
        .Member("autoClickerEnabled", &SettingsValues::autoClickerEnabled)
        .Member("referralLinkHost", &SettingsValues::referralLinkHost)
        .Member("deepLinkHost", &SettingsValues::deepLinkHost)
        .Member("socialGraphHost", &SettingsValues::socialGraphHost);
}

std::optional<SettingsValues> SettingsValues::Read(std::string_view text, std::string_view fileName)
{
    auto values = engine::Json::Read<SettingsValues>(text, fileName);
    if (!values)
        return std::nullopt;

    // Names the first field that fails, because the chain stops there: with saveProgressInterval 0
    // and fadeDuration -1 only saveProgressInterval is logged. The save interval must be above 0,
    // while 0 passes for the other fields tested here.
    const char* negative = nullptr;
    if (values->saveProgressInterval <= 0)
        negative = "saveProgressInterval";
    else if (values->fadeDuration < 0)
        negative = "fadeDuration";
    else if (values->tweenTime < 0)
        negative = "tweenTime";
    else if (values->maxDownloadRetries < 0)
        negative = "maxDownloadRetries";
    else if (values->droppedConnectionDelay < 0)
        negative = "droppedConnectionDelay";
    if (negative)
    {
        engine::Log::Error("[SettingsValues.Read] " + std::string(fileName) + ": " + negative +
                           " is out of range");
        return std::nullopt;
    }
    return values;
}

} // namespace quillmere
