#include "app/deployment.h"

#include <cstdio>

#include "engine/io/files.h"
#include "engine/reflect/json.h"
#include "engine/reflect/type.h"

namespace quillmere
{
namespace
{
struct AppKeys
{
    std::optional<std::string> caFile;
    std::optional<std::string> remoteConfigFile;

    static void Describe(engine::Type<AppKeys>& type)
    {
        type.Member("caFile", &AppKeys::caFile).Member("remoteConfigFile", &AppKeys::remoteConfigFile);
    }
};

engine::Registry& AppKeyTypes()
{
    static engine::Registry types;
    static bool registered = (types.Register<AppKeys>("Quillmere.AppKeys"), true);
    (void)registered;
    return types;
}
} // namespace

std::optional<Deployment> ReadDeployment(const std::optional<std::string>& settingsFile)
{
    Deployment deployment;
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
    if (!settings || !keys)
    {
        std::fprintf(stderr, "quillmere: the settings file '%s' cannot be read (run with --verbose for why)\n",
                     settingsFile->c_str());
        return std::nullopt;
    }
    deployment.settings = *settings;
    deployment.caFile = keys->caFile;
    deployment.remoteConfigFile = keys->remoteConfigFile;
    return deployment;
}

} // namespace quillmere
