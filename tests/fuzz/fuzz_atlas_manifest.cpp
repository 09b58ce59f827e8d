#include "content/atlas/texture_loader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The atlas manifest parser: refuses, never crashes; every accepted file name stays in the directory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto bins = quillmere::TextureLoader::ParseManifest(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (bins)
        for (const auto& bin : *bins)
            if (!quillmere::TextureLoader::IsSafeFileName(bin.filename) || bin.width <= 0 || bin.height <= 0)
                __builtin_trap();
    return 0;
}
