#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine
{

enum class AlphaMode
{
    Straight,
    Premultiplied
};

// A picture in CPU memory: RGBA, 8 bits a channel, rows from top to bottom, tightly packed. Plain data, so
// it may be made and decoded on any thread and uploaded as a texture on the main thread.
struct Image
{
    int width = 0;
    int height = 0;
    AlphaMode alpha = AlphaMode::Straight;
    std::vector<std::uint8_t> pixels;

    static Image Filled(int width, int height, glm::u8vec4 rgba, AlphaMode alpha = AlphaMode::Straight);

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 rgba);

    // Premultiplies a straight image in place; a premultiplied one is left as it is.
    void Premultiply();
    Image ToPremultiplied() const;
    Image ToStraight() const;
};

// Decodes a PNG or a JPEG. Damaged or unknown data logs an error that names `nameForErrors` (the file or the
// asset tag) and answers nothing. Thread-safe.
// The longest side a picture may have; a larger one is refused before it is decoded.
inline constexpr int MaximumPictureSide = 8192;

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view nameForErrors);

// Encodes as PNG with straight alpha (a premultiplied image is converted first). Thread-safe.
std::vector<std::uint8_t> EncodePng(const Image& image);

// Writes a PNG to a temporary name beside `path`, then renames it over `path`: the file is wholly old or
// wholly new. A failure logs an error naming the path and answers false.
bool SavePng(const Image& image, const std::filesystem::path& path);

} // namespace engine
