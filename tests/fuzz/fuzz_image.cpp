// PNG and JPEG decoding from hostile bytes: a picture of the size it claims, or an error.
#include "engine/render/image.h"
#include "harness.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    auto image = engine::DecodeImage(std::span<const std::uint8_t>(data, size), "fuzz.png");
    if (image && image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4)
        __builtin_trap();
    return 0;
}
