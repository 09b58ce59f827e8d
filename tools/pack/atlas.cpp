/*
 * Packs sprites into pages of at most 2048 pixels a side, encodes each page with the external
 * etc1tool and describes the result in a JSON manifest. `Arrange` decides the positions, then
 * `BuildAtlas` draws each page, writes it as a PNG in the work folder, runs the tool on it and
 * reads the encoded file back. The manifest goes first in the returned list.
 */
#include "atlas.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace quillmere::pack
{
namespace
{
constexpr int BinSide = 2048;

int RoundUp4(int value)
{
    // Integer division drops the remainder: 13 becomes 16, and 12 stays 12. ETC1 encodes blocks of
    // 4 by 4 pixels, so with rounded sizes no two sprites share a block.
    return (value + 3) / 4 * 4;
}

struct Placement
{
    // Index into the list of sprites given to `Arrange`.
    std::size_t sprite;
    int x;
    int y;
};

struct Bin
{
    int width = 0;
    int height = 0;
    std::vector<Placement> placed;
};

// Rows from the left, a new row when a sprite does not fit, a new bin when a row does not.
std::vector<Bin> Arrange(const std::vector<AtlasSprite>& sprites)
{
    std::vector<Bin> bins(1);
    int x = 0, y = 0, rowHeight = 0;
    for (std::size_t i = 0; i < sprites.size(); ++i)
    {
        const int width = RoundUp4(sprites[i].picture.width);
        const int height = RoundUp4(sprites[i].picture.height);
        if (width > BinSide || height > BinSide)
            throw std::runtime_error("an atlas picture is larger than 2048 pixels on a side");
        // With three sprites of 1000 by 500, the third would end at 3000, so it starts a new row
        // at y 500 and the bin becomes 2000 by 1000.
        if (x + width > BinSide)
            x = 0, y += rowHeight, rowHeight = 0;
        if (y + height > BinSide)
        {
            bins.emplace_back();
            x = 0, y = 0, rowHeight = 0;
        }
        // Taken only after a bin may have been added, since growing the vector can move its
        // elements.
        Bin& bin = bins.back();
        bin.placed.push_back({i, x, y});
        bin.width = std::max(bin.width, x + width);
        bin.height = std::max(bin.height, y + height);
        x += width;
        rowHeight = std::max(rowHeight, height);
    }
    return bins;
}

void RunEtc1Tool(const std::filesystem::path& input, const std::filesystem::path& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The argument array needs writable, null-terminated strings, so each argument gets a string
    // that lives until the call is over.
    std::string tool = "etc1tool", in = input.string(), encode = "--encode", flag = "-o",
                out = output.string();
    char* arguments[] = {tool.data(), in.data(), encode.data(), flag.data(), out.data(), nullptr};
    pid_t child = 0;
    // `posix_spawnp` looks the tool up on PATH and returns an error number directly.
    const int started = posix_spawnp(&child, "etc1tool", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        throw std::runtime_error("cannot run etc1tool (is it installed?)");
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("etc1tool failed on " + input.string());
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace

std::vector<ArchiveEntry> BuildAtlas(const std::vector<AtlasSprite>& sprites,
                                     const std::filesystem::path& workFolder)
{
    std::vector<ArchiveEntry> files;
    nlohmann::ordered_json manifest = nlohmann::ordered_json::array();
    std::filesystem::create_directories(workFolder);
    // `Arrange` starts with one bin even for no sprites, which would give a page of 0 by 0; an
    // empty list skips it and yields only a manifest.
    const std::vector<Bin> bins = sprites.empty() ? std::vector<Bin>{} : Arrange(sprites);
    for (std::size_t b = 0; b < bins.size(); ++b)
    {
        const Bin& bin = bins[b];
        Picture page{bin.width, bin.height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(bin.width) *
                                                    static_cast<std::size_t>(bin.height),
                                                0xff000000u)};
        nlohmann::ordered_json rects = nlohmann::ordered_json::array();
        for (const Placement& placed : bin.placed)
        {
            const AtlasSprite& sprite = sprites[placed.sprite];
            Place(page, sprite.picture, placed.x, placed.y);
            // The rectangle keeps the sprite's true size: one 13 pixels wide occupies 16 but is
            // listed as 13.
            rects.push_back({{"id", sprite.id},
                             {"type", sprite.type},
                             {"rect",
                              {{"x", placed.x},
                               {"y", placed.y},
                               {"width", sprite.picture.width},
                               {"height", sprite.picture.height}}}});
        }
        const std::string name = "bin" + std::to_string(b) + ".pkm";
        const auto png = workFolder / ("bin" + std::to_string(b) + ".png");
        // The temporary stream is closed at the end of this statement, so the PNG is flushed
        // before the tool opens it.
        std::ofstream(png, std::ios::binary) << EncodePng(page);
        RunEtc1Tool(png, workFolder / name);
        files.emplace_back(name, ReadFile(workFolder / name));
        manifest.push_back({{"id", "bin" + std::to_string(b)},
                            {"filename", name},
                            {"width", bin.width},
                            {"height", bin.height},
                            {"rects", rects}});
    }
    files.insert(files.begin(), ArchiveEntry{"manifest.json", manifest.dump(2) + "\n"});
    return files;
}

} // namespace quillmere::pack
