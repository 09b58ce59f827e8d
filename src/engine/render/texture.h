#pragma once

#include "engine/render/image.h"
#include "engine/render/rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class TextureFormat
{
    Rgba8,
    // ETC1 data, uploaded as ETC2 RGB (a superset): 4 bits a pixel, opaque, read-only.
    Etc1
};

enum class TextureFilter
{
    Linear,
    Nearest
};

enum class TextureWrap
{
    Clamp,
    Repeat
};

enum class ChannelOrder
{
    Rgba,
    // Bytes B, G, R, A: the native order of 32-bit raster surfaces on little-endian machines.
    Bgra
};

// A picture made ready for upload: premultiplied, with what is known of its pixels. Preparing is the slow
// part of showing a picture and is plain CPU work, so it may run on any thread; only Texture::FromPrepared
// needs the main thread.
struct PreparedPicture
{
    Image image;
    bool opaque = true;
    Rect contentUv{{0.0f, 0.0f}, {0.0f, 0.0f}};
};

// Premultiplies a straight image (a premultiplied one is taken as it is) and measures it. Thread-safe.
PreparedPicture PreparePicture(Image image);

// A GL texture. Colour textures hold premultiplied alpha; the first pixel row is the top (texture coordinate
// v = 0). Made, changed and destroyed on the main thread, with the window's context alive; a texture that
// outlives the context is forgotten, not deleted. Shared by the sprites that show it.
class Texture
{
public:
    // A transparent RGBA texture.
    static std::shared_ptr<Texture> Create(glm::ivec2 size);
    // Uploads an image, premultiplying a straight one.
    static std::shared_ptr<Texture> FromImage(const Image& image);
    // Uploads a prepared picture as it is.
    static std::shared_ptr<Texture> FromPrepared(const PreparedPicture& picture);
    // Uploads premultiplied pixels, rows `rowBytes` apart, into a new texture, which counts as partly
    // transparent everywhere. No pixels, or rows shorter than the width, log an error and answer null.
    static std::shared_ptr<Texture> FromPixels(glm::ivec2 size, const std::uint8_t* pixels, int rowBytes,
                                               ChannelOrder order = ChannelOrder::Rgba);
    // Decodes a PNG or JPEG and uploads it; damaged data logs an error naming `nameForErrors`, answers null.
    static std::shared_ptr<Texture> FromEncoded(std::span<const std::uint8_t> bytes,
                                                std::string_view nameForErrors);
    // The same with the decoding and premultiplying on a worker thread: `done` gets the texture, or null, on
    // the main thread in a later frame's I/O stage.
    static void FromEncodedAsync(std::vector<std::uint8_t> bytes, std::string nameForErrors,
                                 std::function<void(std::shared_ptr<Texture>)> done);
    // Uploads ETC1 blocks of a size × size picture as they are, without decoding. Data shorter than
    // Etc1DataSize logs an error naming `nameForErrors` and answers null; longer data uses its first bytes.
    static std::shared_ptr<Texture> FromEtc1(std::span<const std::uint8_t> blocks, glm::ivec2 size,
                                             std::string_view nameForErrors);
    // Bytes of ETC1 data for a picture of this size: 8 a block of 4 × 4 pixels, partial blocks included.
    static std::size_t Etc1DataSize(glm::ivec2 size);
    // The pixel bytes of every texture alive (what the GPU holds for them, mipmaps and padding aside).
    static std::size_t BytesHeld();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    glm::ivec2 Size() const { return size_; }
    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    TextureFormat Format() const { return format_; }
    unsigned GlName() const { return name_; }

    // What is known of the pixels, so that drawing can skip what shows nothing: whether every pixel is
    // opaque, and the texture coordinates outside which every pixel is wholly transparent (grown by a pixel,
    // so that filtering at its edges is kept). Known for uploaded pictures and ETC1 data; a texture that is
    // drawn into or updated counts as partly transparent everywhere.
    bool IsOpaque() const { return opaque_; }
    const Rect& ContentUv() const { return contentUv_; }

    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);

    // Replaces a rectangle of an RGBA texture with premultiplied pixels, `rowBytes` apart. A rectangle
    // outside the texture, or an ETC1 texture, logs an error and changes nothing. The renderer may still be
    // drawing earlier frames that sample this texture, and the write waits for them all: a picture that
    // changes as a whole goes into a new texture (FromPixels) instead.
    bool Update(glm::ivec2 offset, glm::ivec2 size, const std::uint8_t* pixels, int rowBytes,
                ChannelOrder order = ChannelOrder::Rgba);
    bool Update(glm::ivec2 offset, const Image& image);

    // The texture's pixels, premultiplied; an ETC1 texture is decoded by drawing it.
    Image ReadPixels() const;

private:
    Texture(unsigned name, glm::ivec2 size, TextureFormat format);

    unsigned name_;
    unsigned generation_;
    glm::ivec2 size_;
    TextureFormat format_;
    bool opaque_ = false;
    Rect contentUv_{{0.0f, 0.0f}, {1.0f, 1.0f}};
};

} // namespace engine
