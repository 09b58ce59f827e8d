// A deployment's settings file and the remote configuration file, from hostile text: the settings read
// whole, with no negative timing or retry count, or are refused; the remote configuration fetches or keeps
// the values in use. Never a crash. The first byte picks the file.
#include "ads/ad_settings.h"
#include "core/settings/settings_values.h"
#include "harness.h"
#include "platform/local/remote_config_file.h"
#include "shell/startup/startup_scenes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The remote configuration is read from a file.
fs::path Written(std::string_view text)
{
    static const fs::path file = fs::temp_directory_path() / ("fuzz-settings-" + std::to_string(getpid()));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

// Each folder reads its own keys from the one file.
void Deployment(std::string_view text)
{
    auto values = quillmere::SettingsValues::Read(text, "settings.json");
    auto startup = quillmere::StartupSettings::Read(text, "settings.json");
    (void)quillmere::AdSettings::Read(text, "settings.json");
    if (values)
    {
        for (float timing : {values->saveProgressInterval, values->fadeDuration, values->tweenTime,
                             values->droppedConnectionDelay})
            if (!(timing >= 0))
                __builtin_trap();
        if (values->maxDownloadRetries < 0)
            __builtin_trap();
    }
    if (startup && !(startup->splashSeconds >= 0 && startup->splashFadeSeconds >= 0))
        __builtin_trap();
}

void RemoteConfiguration(std::string_view text)
{
    quillmere::RemoteConfigFile config(Written(text));
    config.SetDefaults({{"kept", "default"}});
    const bool fetched = config.Fetch();
    config.Activate();
    if (!fetched && config.Value("kept") != "default")
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        Deployment(text);
    else
        RemoteConfiguration(text);
    return 0;
}
