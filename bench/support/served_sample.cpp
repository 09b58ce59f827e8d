/*
 * Packs the sample catalogue with an external program, starts the local services on it and writes
 * the settings that a launched app reads. PackSample runs inside the member initialiser because
 * the services take their options at construction, so a failed pack throws before any service
 * exists. The settings are written last, since they quote addresses asked of the started services.
 */
#include "support/served_sample.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench
{
namespace
{
namespace fs = std::filesystem;

quillmere::services::ServicesOptions PackSample(const fs::path& work, int port)
{
    const fs::path root = work / "root";
    const std::string pack = std::string(QM_PACK_BINARY) + " '" + QM_SOURCE_DIR + "/sample/catalogue' '" +
                             root.string() + "' --root-uri http://127.0.0.1:" + std::to_string(port) +
                             "/ >/dev/null";
    if (std::system(pack.c_str()) != 0)
        throw std::runtime_error("the sample catalogue cannot be packed");
    quillmere::services::ServicesOptions serving;
    serving.contentRoot = root;
    serving.dataDir = work / "services";
    serving.catalogueFile = root / "data" / "catalogue.json";
    serving.port = port;
    return serving;
}
} // namespace

ServedSample::ServedSample(const fs::path& work, int port)
    : services_(PackSample(work, port)),
      settings_(work / "settings.json")
{
    services_.Start();
    std::string content = services_.ContentUrl();
    // Paths are joined below with their own slash; a content address still ending in "/" would
    // give "//config.json".
    while (!content.empty() && content.back() == '/')
        content.pop_back();
    std::ofstream(settings_) << R"({"configUri": ")" << content << R"(/config.json", "connectionTestUrl": ")"
                             << content << R"(/config.json", "backendUrl": ")" << services_.BackendUrl()
                             << R"(", "titleId": ")" << services_.TitleId() << R"(", "caFile": ")"
                             << services_.CaFile().string()
                             << R"(", "splashSeconds": 0, "splashFadeSeconds": 0})";
}

} // namespace bench
