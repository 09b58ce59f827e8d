// Asset bundles (ZIP files) from hostile bytes: the bundle opens and every entry reads, or it fails cleanly.
#include "engine/io/asset_bundle.h"
#include "harness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    static const auto path =
        std::filesystem::temp_directory_path() / ("fuzz-bundle-" + std::to_string(getpid()) + ".zip");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    if (bundle)
    {
        for (auto& name : (*bundle)->Names())
            (*bundle)->ReadBytes(name);
        (*bundle)->Unload(true);
    }
    std::filesystem::remove(path);
    return 0;
}
