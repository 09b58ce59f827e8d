#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::pack
{

// A picture in memory: rows from the top, each pixel 0xAARRGGBB with premultiplied colour.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads an SVG (rasterised) or PNG file; with `width`, scaled to that width keeping its proportions.
// Throws PackError naming the file.
Picture LoadPicture(const std::filesystem::path& file, std::optional<int> width = std::nullopt);
// The picture as PNG bytes; the same picture always gives the same bytes.
std::string EncodePng(const Picture& picture);
// Copies `picture` into `into` with its top left corner at (x, y), dropping opacity onto black.
void Place(Picture& into, const Picture& picture, int x, int y);

} // namespace quillmere::pack
