/*
 * Loads the settings file once as text and parses that text four times: for the build settings,
 * for the app's own keys, for the start-up settings and for the ads. The parts go into the
 * Deployment only when all four parses succeed, so a caller never gets a half-filled one.
 */
#include "app/deployment.h"

#include "engine/io/files.h"
#include "engine/reflect/json.h"
#include "engine/reflect/type.h"

#include <cstdio>

namespace quillmere
{
namespace
{
struct AppKeys
{
    // Optional members let a key that the file leaves out be told from one that it sets.
    std::optional<std::string> caFile;
    std::optional<std::string> remoteConfigFile;
    std::optional<std::string> backendUrl;
    std::optional<std::string> titleId;

    static void Describe(engine::Type<AppKeys>& type)
    {
        type.Member("caFile", &AppKeys::caFile)
            .Member("remoteConfigFile", &AppKeys::remoteConfigFile)
            .Member("backendUrl", &AppKeys::backendUrl)
            .Member("titleId", &AppKeys::titleId);
    }
};

engine::Registry& AppKeyTypes()
{
    static engine::Registry types;
    // A static's initialiser runs once, so the type is registered on the first call only; the
    // comma expression registers it and then yields true.
    static bool registered = (types.Register<AppKeys>("Quillmere.AppKeys"), true);
    (void)registered;
    return types;
}
} // namespace

std::optional<Deployment> ReadDeployment(const std::optional<std::string>& settingsFile)
{
    Deployment deployment;
    // Running without a settings file is no failure: the members keep their defaults, such as
    // "QM01" for titleId.
    if (!settingsFile)
        return deployment;
    auto text = engine::Files::ReadAll(*settingsFile);
    if (!text)
    {
        std::fprintf(stderr, "quillmere: %s\n", text.Error().c_str());
        return std::nullopt;
    }
    auto settings = SettingsValues::Read(*text, *settingsFile);
    auto keys = engine::Json::Read<AppKeys>(AppKeyTypes(), *text, *settingsFile);
    auto startup = StartupSettings::Read(*text, *settingsFile);
    auto ads = AdSettings::Read(*text, *settingsFile);
    if (!settings || !keys || !startup || !ads)
    {
        std::fprintf(stderr,
                     "quillmere: the settings file '%s' cannot be read (run with --verbose for why)\n",
                     settingsFile->c_str());
        return std::nullopt;
    }
    deployment.settings = *settings;
    deployment.startup = *startup;
    deployment.ads = *ads;
    deployment.caFile = keys->caFile;
    deployment.remoteConfigFile = keys->remoteConfigFile;
    // A key missing from the file keeps the default that Deployment declares, whereas caFile and
    // remoteConfigFile above simply stay empty.
    deployment.backendUrl = keys->backendUrl.value_or(deployment.backendUrl);
    deployment.titleId = keys->titleId.value_or(deployment.titleId);
    return deployment;
}

} // namespace quillmere
