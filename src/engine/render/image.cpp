/*
 * Turns PNG and JPEG bytes into tightly packed RGBA pixels, converts those between straight and
 * premultiplied alpha, and writes them back out as PNG. Decoding recognises the format, checks the
 * size the header claims, and only then lets the codec allocate and decode. Encoding goes through
 * a memory stream into a vector, and saving hands that vector to a temporary file that replaces
 * the target by a rename. Failures inside the codecs come back as an empty result with a logged
 * reason, not as exceptions.
 */
#include "engine/render/image.h"

#include "engine/base/log.h"
#include "engine/io/io_result.h"

#include <SDL.h>
#include <SDL_image.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <jpeglib.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace engine
{
namespace
{

// Decoding and encoding both call this first and may do so from several threads; call_once makes
// the others wait until the one initialisation has finished.
void InitialiseCodecs()
{
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends everything written to a vector.
SDL_RWops* OpenVectorWriter(std::vector<std::uint8_t>& out)
{
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops)
        return nullptr;
    ops->type = SDL_RWOPS_UNKNOWN;
    // The stream only points at the vector, so the vector must outlive it and stay where it is.
    ops->hidden.unknown.data1 = &out;
    ops->size = [](SDL_RWops* self) -> Sint64
    {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Writing can only append, so a seek moves nothing and answers the end of the data, whatever
    // offset was asked for.
    ops->seek = [](SDL_RWops* self, Sint64, int) -> Sint64
    {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t
    {
        auto* buffer = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        buffer->insert(buffer->end(), bytes, bytes + size * count);
        // SDL counts objects, not bytes, so a full write answers count; any smaller number would
        // be taken as a failure.
        return count;
    };
    // Closing frees the stream alone; the vector and its bytes stay with the caller.
    ops->close = [](SDL_RWops* self) -> int
    {
        SDL_FreeRW(self);
        return 0;
    };
    return ops;
}

std::uint8_t Multiply(std::uint8_t channel, std::uint8_t alpha)
{
    // Adding 127 rounds to the nearest value instead of down: 200 at alpha 128 is (25600 + 127) /
    // 255 = 100. An alpha of 255 leaves the channel unchanged, and the product is computed as int,
    // so it cannot overflow a byte.
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// The size a PNG header claims, read before decoding so that a hostile header cannot make the decoder ask
// for gigabytes. Nothing when the bytes are too short to hold one.
std::optional<glm::ivec2> ClaimedPngSize(std::span<const std::uint8_t> bytes)
{
    // The 8-byte signature and the 8 bytes of chunk length and type put the width at offset 16 and
    // the height at 20, each 4 bytes long, so 24 bytes are needed.
    if (bytes.size() < 24)
        return std::nullopt;
    auto big32 = [&](std::size_t at)
    {
        return (std::int64_t(bytes[at]) << 24) | (std::int64_t(bytes[at + 1]) << 16) |
               (std::int64_t(bytes[at + 2]) << 8) | std::int64_t(bytes[at + 3]);
    };
    std::int64_t width = big32(16);
    std::int64_t height = big32(20);
    // Four bytes can hold up to 4294967295, which does not fit an int; the largest int stands in
    // for it and still fails the caller's limit.
    if (width > INT32_MAX || height > INT32_MAX)
        return glm::ivec2{INT32_MAX, INT32_MAX};
    return glm::ivec2{static_cast<int>(width), static_cast<int>(height)};
}

struct JpegErrors
{
    // This has to stay the first member: the error callback gets a pointer to the manager and
    // casts it to the whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf escape{};
    char message[JMSG_LENGTH_MAX] = {};
};

// The size the JPEG decoder itself reads from the header (skipping fill bytes and stray markers as it
// does), so that no walk of our own can disagree with the frame it goes on to allocate. A header it cannot
// read is an error, as the decoding would be.
IoResult<glm::ivec2> ClaimedJpegSize(std::span<const std::uint8_t> bytes)
{
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    // The library expects error_exit not to return. The text is formatted into the struct before
    // the jump, because the jump abandons the library's call.
    errors.manager.error_exit = [](j_common_ptr common)
    {
        auto* owner = reinterpret_cast<JpegErrors*>(common->err);
        common->err->format_message(common, owner->message);
        std::longjmp(owner->escape, 1);
    };
    // Silences the library's own printing to stderr.
    errors.manager.output_message = [](j_common_ptr) {};
    // Nothing with a destructor lives between here and the jump back.
    if (setjmp(errors.escape) != 0)
    {
        // The jump can come from any call below, even from the creation; info starts zeroed, so
        // destroying it is valid then too.
        jpeg_destroy_decompress(&info);
        return IoResult<glm::ivec2>::Failure(errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    glm::ivec2 size{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    jpeg_destroy_decompress(&info);
    return size;
}

} // namespace

Image Image::Filled(int width, int height, glm::u8vec4 rgba, AlphaMode alpha)
{
    Image image{width, height, alpha, {}};
    // Widening before the multiplication keeps the whole product in size_t instead of int.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        std::memcpy(&image.pixels[i], &rgba[0], 4);
    return image;
}

glm::u8vec4 Image::At(int x, int y) const
{
    // The coordinates are not checked: x must lie in 0 to width - 1 and y in 0 to height - 1. In a
    // picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    auto* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 rgba)
{
    std::memcpy(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], &rgba[0], 4);
}

void Image::Premultiply()
{
    // Without this test a second call would multiply by alpha again and darken the picture.
    if (alpha == AlphaMode::Premultiplied)
        return;
    alpha = AlphaMode::Premultiplied;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = Multiply(pixels[i + c], pixels[i + 3]);
}

Image Image::ToPremultiplied() const
{
    Image result = *this;
    result.Premultiply();
    return result;
}

Image Image::ToStraight() const
{
    if (alpha == AlphaMode::Straight)
        return *this;
    Image result = *this;
    result.alpha = AlphaMode::Straight;
    for (std::size_t i = 0; i < result.pixels.size(); i += 4)
    {
        // Full transparency has no colour to recover and would divide by zero, so it becomes
        // black. Otherwise the division rounds to nearest: 100 at alpha 128 gives (25500 + 64) /
        // 128 = 199, so a 200 that was premultiplied to 100 does not come back exactly. A channel
        // larger than its alpha would pass 255 and is capped there.
        int a = result.pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            result.pixels[i + c] =
                a == 0 ? 0
                       : static_cast<std::uint8_t>(std::min(255, (result.pixels[i + c] * 255 + a / 2) / a));
    }
    return result;
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view nameForErrors)
{
    InitialiseCodecs();
    auto fail = [&](std::string_view reason)
    {
        Log::Error(fmt::format("The picture '{}' cannot be decoded: {}", nameForErrors, reason));
        return std::nullopt;
    };
    if (bytes.empty())
        return fail("it is empty");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source)
        return fail(SDL_GetError());
    // Both probes put the stream back where it was, so the second probe and the decoder start from
    // the first byte.
    bool png = IMG_isPNG(source) != 0;
    bool jpeg = !png && IMG_isJPG(source) != 0;
    if (!png && !jpeg)
    {
        SDL_RWclose(source);
        return fail("it is neither a PNG nor a JPEG");
    }
    std::optional<glm::ivec2> size;
    if (png)
        size = ClaimedPngSize(bytes);
    else if (auto read = ClaimedJpegSize(bytes))
        size = *read;
    else
    {
        SDL_RWclose(source);
        return fail(read.Error());
    }
    // The size is absent only for a PNG too short to hold one, which goes on to the decoder. A
    // side of exactly 8192 is accepted.
    if (size && (size->x > MaximumPictureSide || size->y > MaximumPictureSide))
    {
        SDL_RWclose(source);
        return fail(fmt::format("it claims {} x {} pixels, more than {} a side", size->x, size->y,
                                MaximumPictureSide));
    }
    // The 1 hands the stream over: SDL_image closes it on success and on failure, so no path below
    // closes it again.
    SurfacePtr decoded(IMG_LoadTyped_RW(source, 1, png ? "PNG" : "JPG"));
    if (!decoded)
        return fail(IMG_GetError());
    // RGBA32 means the byte order R, G, B, A on any machine, the order Image stores.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return fail(SDL_GetError());

    Image image{rgba->w, rgba->h, AlphaMode::Straight, {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba.get());
    // Surface rows may be padded, so each row starts at a multiple of pitch in the source but of
    // width * 4 in the copy.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    SDL_UnlockSurface(rgba.get());
    return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image)
{
    InitialiseCodecs();
    std::vector<std::uint8_t> out;
    if (image.Empty())
        return out;
    // The surface borrows these pixels. Being declared later, it is destroyed before them.
    Image straight = image.ToStraight();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(straight.pixels.data(), straight.width,
                                                          straight.height, 32, straight.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    // Without a surface no stream is opened, so nothing is left to close; otherwise the save call
    // closes the stream itself.
    SDL_RWops* sink = surface ? OpenVectorWriter(out) : nullptr;
    if (!sink || IMG_SavePNG_RW(surface.get(), sink, 1) != 0)
    {
        Log::Error(fmt::format("A picture of {} x {} cannot be encoded as PNG: {}", image.width, image.height,
                               SDL_GetError()));
        // A failed encoding may have written part of a file already; callers recognise failure by
        // the empty vector.
        out.clear();
    }
    return out;
}

bool SavePng(const Image& image, const std::filesystem::path& path)
{
    auto bytes = EncodePng(image);
    // Empty bytes mean an empty picture or a failed encoding; either way the existing file is left
    // untouched.
    if (bytes.empty())
        return false;
    auto temporary = path;
    // Added after the extension, so a.png is written as a.png.partial in the same folder, where a
    // rename can replace the target in one step.
    temporary += ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The data is forced to disk before the rename, so that after a crash the final name does not
    // stand for contents that were never stored.
    written = file && std::fflush(file) == 0 && fsync(fileno(file)) == 0 && written;
    if (file)
        std::fclose(file);
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, path, error);
    if (!written || error)
    {
        std::filesystem::remove(temporary, error);
        Log::Error(fmt::format("The picture '{}' cannot be written", path.string()));
        return false;
    }
    return true;
}

} // namespace engine
