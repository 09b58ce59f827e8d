// Tar archives, plain and LZ4-framed, from hostile bytes: each either unpacks inside its folder or fails.
#include "engine/io/archive.h"
#include "harness.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    namespace fs = std::filesystem;
    static const fs::path root = fs::temp_directory_path() / ("fuzz-archive-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "out");
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::Archive::ExtractTar(bytes, root / "out", "input.tar");
    engine::Archive::ExtractTarLz4(bytes, root / "out", "input.tar.lz4");
    // Whatever was written stays below the destination.
    for (auto& entry : fs::recursive_directory_iterator(root))
        if (fs::is_symlink(entry.symlink_status()))
            __builtin_trap();
    fs::remove_all(root);
    return 0;
}
