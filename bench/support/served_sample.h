#pragma once

#include "services.h"

#include <filesystem>

namespace bench
{

// The sample catalogue packed into `work`/root and served by the local services on loopback at `port`, and
// a settings file (`work`/settings.json) that points the app at them with no splash time; for the figures
// that launch the app as the journeys do. The services stop with it.
class ServedSample
{
public:
    // Throws std::runtime_error when the catalogue cannot be packed or the services cannot start.
    ServedSample(const std::filesystem::path& work, int port);

    const std::filesystem::path& Settings() const { return settings_; }

private:
    quillmere::services::Services services_;
    std::filesystem::path settings_;
};

} // namespace bench
