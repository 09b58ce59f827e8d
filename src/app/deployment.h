#pragma once

#include "ads/ad_settings.h"
#include "core/settings/settings_values.h"
#include "shell/startup/startup_scenes.h"

#include <optional>
#include <string>

namespace quillmere
{

inline constexpr const char* AppVersionName = "0.1.0";

// What a deployment's settings file sets: the build settings, and the app's own wiring of outside services.
// Each folder reads its own keys from the one file.
struct Deployment
{
    SettingsValues settings;
    // The splash's shortest time and its cover's fade.
    StartupSettings startup;
    // The ad networks' keys.
    AdSettings ads;
    // An extra certificate authority, trusted besides the system's (the local servers make their own).
    std::optional<std::string> caFile;
    // The JSON file that stands for the remote configuration service.
    std::optional<std::string> remoteConfigFile;
    // The game backend: "<backendUrl>/Client/<Call>", and the title the app logs in to.
    std::string backendUrl = "http://127.0.0.1:8470";
    std::string titleId = "QM01";
};

// Reads the settings file when there is one; a file that cannot be read prints one line and answers none.
std::optional<Deployment> ReadDeployment(const std::optional<std::string>& settingsFile);

} // namespace quillmere
