/*
 * Turns images, raw pixels, encoded pictures and ETC1 blocks into GL textures, updates them and
 * reads them back. Each way in checks the size, makes a GL name that stays bound for the upload,
 * and then wraps it in a Texture that owns it. Pictures are also measured on the CPU, to record
 * whether they are opaque and where they show anything; drawing may rely on this, so Update drops
 * it. A shared counter follows the bytes of living textures, and the context generation decides
 * whether a GL name may still be deleted.
 */
#include "engine/render/texture.h"

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/io/worker_pool.h"
#include "engine/render/gpu.h"
#include "engine/render/render_target.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace engine
{
namespace
{

// Leaves the new texture bound, and the callers upload into it without binding it again. The
// filter has to be set: GL's default minifying filter expects mipmaps, and a texture with only its
// first level would be incomplete.
GLuint MakeTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Whether every pixel of premultiplied RGBA data is opaque, and the bounds of those that are not wholly
// transparent, in texture coordinates, grown by a pixel.
struct Coverage
{
    bool opaque = true;
    Rect content{{0.0f, 0.0f}, {0.0f, 0.0f}};
};
Coverage Measure(const Image& image)
{
    Coverage coverage;
    // The bounds start inside out, so the first visible pixel sets them all; `right` still at -1
    // afterwards means that none was found.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    const std::uint8_t* pixels = image.pixels.data();
    for (int y = 0; y < image.height; ++y)
    {
        // Widened before multiplying, so that the offset into a large picture does not overflow an
        // int.
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * image.width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t alpha = row[x * 4 + 3];
            if (alpha != 255)
                coverage.opaque = false;
            if (alpha != 0)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // A row without a visible pixel says nothing about the bounds.
        if (first < 0)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        // Rows are visited downwards, so the latest visible one is the lowest.
        bottom = y;
    }
    if (right < 0)
        return coverage; // wholly transparent: an empty rectangle
    const glm::vec2 size{float(image.width), float(image.height)};
    // The far edge gets 2: one to step past the last pixel, one for the margin. In a picture 100
    // wide with columns 10 to 19 visible, u runs from 9 / 100 = 0.09 to 21 / 100 = 0.21. Clamping
    // keeps the margin inside the texture.
    coverage.content = {glm::max(glm::vec2(float(left - 1), float(top - 1)) / size, glm::vec2(0.0f)),
                        glm::min(glm::vec2(float(right + 2), float(bottom + 2)) / size, glm::vec2(1.0f))};
    return coverage;
}

// Rows `rowBytes` apart, packed tightly in RGBA order.
std::vector<std::uint8_t> Pack(glm::ivec2 size, const std::uint8_t* pixels, int rowBytes, ChannelOrder order)
{
    // Callers rule out empty sizes and rows shorter than the width. Padding at the end of a source
    // row is not copied, because the upload reads rows without gaps.
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y)
    {
        const std::uint8_t* from = pixels + static_cast<std::ptrdiff_t>(y) * rowBytes;
        std::uint8_t* to = &packed[static_cast<std::size_t>(y) * size.x * 4];
        std::memcpy(to, from, static_cast<std::size_t>(size.x) * 4);
        if (order == ChannelOrder::Bgra)
            for (std::size_t x = 0; x < static_cast<std::size_t>(size.x); ++x)
                std::swap(to[x * 4], to[x * 4 + 2]);
    }
    return packed;
}

// Asks GL for its limit, so a context must be current. Zero and negative sizes are refused too,
// which lets callers multiply the sides without further checks.
bool ValidSize(glm::ivec2 size, std::string_view what)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (size.x > 0 && size.y > 0 && size.x <= largest && size.y <= largest)
        return true;
    Log::Error(fmt::format("A texture of {} x {} cannot be made for '{}'", size.x, size.y, what));
    return false;
}

} // namespace

namespace
{
// Raised in the constructor and lowered in the destructor by the same amount, since a texture's
// size and format do not change in between.
std::atomic<std::size_t> bytesHeld{0};

std::size_t BytesOf(glm::ivec2 size, TextureFormat format)
{
    return format == TextureFormat::Etc1 ? Texture::Etc1DataSize(size)
                                         : static_cast<std::size_t>(size.x) * size.y * 4;
}
} // namespace

// Takes over the GL name and notes the context generation it belongs to.
Texture::Texture(unsigned name, glm::ivec2 size, TextureFormat format)
    : name_(name),
      generation_(detail::GpuGeneration()),
      size_(size),
      format_(format)
{
    bytesHeld += BytesOf(size_, format_);
}

std::size_t Texture::BytesHeld()
{
    return bytesHeld.load();
}

Texture::~Texture()
{
    // The count falls even when the GL name below is left alone.
    bytesHeld -= BytesOf(size_, format_);
    // After the context has been replaced, the same number may name another texture, which must
    // not be deleted here.
    if (name_ && detail::GpuContextLive() && generation_ == detail::GpuGeneration())
        glDeleteTextures(1, &name_);
}

std::shared_ptr<Texture> Texture::Create(glm::ivec2 size)
{
    if (!ValidSize(size, "a blank texture"))
        return nullptr;
    GLuint name = MakeTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Storage allocated from a null pointer has undefined contents, so zeros are uploaded; in
    // premultiplied RGBA they are transparent.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    return std::shared_ptr<Texture>(new Texture(name, size, TextureFormat::Rgba8));
}

namespace
{
// Expects premultiplied pixels. They are measured before the image is moved into the result.
PreparedPicture Measured(Image premultiplied)
{
    PreparedPicture picture;
    const Coverage coverage = Measure(premultiplied);
    picture.image = std::move(premultiplied);
    picture.opaque = coverage.opaque;
    picture.contentUv = coverage.content;
    return picture;
}
} // namespace

PreparedPicture PreparePicture(Image image)
{
    image.Premultiply();
    return Measured(std::move(image));
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image)
{
    if (!ValidSize({image.width, image.height}, "a picture"))
        return nullptr;
    // The size was checked first to spare a refused picture the copy and the measuring.
    // FromPrepared checks again because it can also be called directly.
    return FromPrepared(Measured(image.ToPremultiplied()));
}

// The picture's opacity and content bounds are copied without looking at the pixels, so they must
// describe them truly: drawing skips or stops blending by them.
std::shared_ptr<Texture> Texture::FromPrepared(const PreparedPicture& picture)
{
    const Image& image = picture.image;
    if (!ValidSize({image.width, image.height}, "a picture"))
        return nullptr;
    GLuint name = MakeTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    auto texture =
        std::shared_ptr<Texture>(new Texture(name, {image.width, image.height}, TextureFormat::Rgba8));
    texture->opaque_ = picture.opaque;
    texture->contentUv_ = picture.contentUv;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(glm::ivec2 size, const std::uint8_t* pixels, int rowBytes,
                                             ChannelOrder order)
{
    if (!ValidSize(size, "pixels"))
        return nullptr;
    // A negative distance between rows is refused here as well, so bottom-up pixels have to be
    // reordered by the caller.
    if (!pixels || rowBytes < size.x * 4)
    {
        Log::Error(fmt::format("{} x {} pixels {} bytes a row apart cannot make a texture", size.x, size.y,
                               rowBytes));
        return nullptr;
    }
    std::vector<std::uint8_t> packed = Pack(size, pixels, rowBytes, order);
    GLuint name = MakeTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
    // These pixels are not measured; the members keep their defaults, partly transparent over the
    // whole texture.
    return std::shared_ptr<Texture>(new Texture(name, size, TextureFormat::Rgba8));
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const std::uint8_t> bytes,
                                              std::string_view nameForErrors)
{
    auto image = DecodeImage(bytes, nameForErrors);
    return image ? FromImage(*image) : nullptr;
}

void Texture::FromEncodedAsync(std::vector<std::uint8_t> bytes, std::string nameForErrors,
                               std::function<void(std::shared_ptr<Texture>)> done)
{
    // Held by both lambdas, so that the scope lasts from this call, through the worker, until the
    // main thread ends it.
    auto scope = std::make_shared<PendingWork::Scope>();
    // The worker owns the bytes and the name, because the caller's may be gone when it runs. It
    // makes no GL calls; the upload is left to the main thread.
    WorkerPool::Disk().Run(
        [bytes = std::move(bytes), name = std::move(nameForErrors), done = std::move(done), scope]
        {
            auto image = DecodeImage(bytes, name);
            // Shared, so that copying the lambda posted below does not copy the pixels. An empty
            // optional carries a failed decoding across.
            auto prepared = std::make_shared<std::optional<PreparedPicture>>(
                image ? std::optional(PreparePicture(std::move(*image))) : std::nullopt);
            MainThread::Post(
                [prepared, done, scope]
                {
                    // Ended before `done` runs and also when decoding failed, so the scope does
                    // not stay open on either path.
                    scope->End();
                    auto texture = *prepared ? FromPrepared(**prepared) : nullptr;
                    if (done)
                        done(std::move(texture));
                });
        });
}

std::size_t Texture::Etc1DataSize(glm::ivec2 size)
{
    // Sides round up to whole blocks: 5 x 4 pixels take 2 x 1 blocks, 16 bytes.
    return static_cast<std::size_t>((size.x + 3) / 4) * static_cast<std::size_t>((size.y + 3) / 4) * 8;
}

std::shared_ptr<Texture> Texture::FromEtc1(std::span<const std::uint8_t> blocks, glm::ivec2 size,
                                           std::string_view nameForErrors)
{
    if (!ValidSize(size, nameForErrors))
        return nullptr;
    std::size_t needed = Etc1DataSize(size);
    if (blocks.size() < needed)
    {
        Log::Error(fmt::format("The texture '{}' holds {} bytes of ETC1 data where {} x {} needs {}",
                               nameForErrors, blocks.size(), size.x, size.y, needed));
        return nullptr;
    }
    GLuint name = MakeTexture();
    // GL demands exactly the byte count that the size implies, so `needed` is passed and not the
    // length of the data, which may be longer.
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB8_ETC2, size.x, size.y, 0,
                           static_cast<GLsizei>(needed), blocks.data());
    if (glGetError() != GL_NO_ERROR)
    {
        // No Texture owns the name yet, so it has to be deleted by hand.
        glDeleteTextures(1, &name);
        Log::Error(fmt::format("The texture '{}' cannot be uploaded as ETC1", nameForErrors));
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(name, size, TextureFormat::Etc1));
    // The format has no alpha channel, so this holds without measuring.
    texture->opaque_ = true;
    return texture;
}

// The filter belongs to the GL texture, so it changes for every sprite that shows it. Neither
// value uses mipmaps, as only the first level is uploaded. The texture stays bound afterwards.
void Texture::SetFilter(TextureFilter filter)
{
    GLint value = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, value);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, value);
}

void Texture::SetWrap(TextureWrap wrap)
{
    GLint value = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, value);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, value);
}

bool Texture::Update(glm::ivec2 offset, glm::ivec2 size, const std::uint8_t* pixels, int rowBytes,
                     ChannelOrder order)
{
    // Zero sizes pass this test and are treated as success below.
    bool inside = offset.x >= 0 && offset.y >= 0 && size.x >= 0 && size.y >= 0 &&
                  offset.x + size.x <= size_.x && offset.y + size.y <= size_.y && rowBytes >= size.x * 4;
    if (format_ != TextureFormat::Rgba8 || !inside || !pixels)
    {
        Log::Error(fmt::format("A texture of {} x {} cannot take {} x {} pixels at ({}, {})", size_.x,
                               size_.y, size.x, size.y, offset.x, offset.y));
        return false;
    }
    // Returning here keeps what is known of the pixels when nothing changes, and keeps empty sizes
    // away from Pack.
    if (size.x == 0 || size.y == 0)
        return true;
    // The untouched pixels are not at hand to be measured again, so the texture falls back to the
    // cautious answer, even if the new pixels are opaque.
    opaque_ = false;
    contentUv_ = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    std::vector<std::uint8_t> packed = Pack(size, pixels, rowBytes, order);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, offset.x, offset.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    packed.data());
    return true;
}

bool Texture::Update(glm::ivec2 offset, const Image& image)
{
    const Image premultiplied = image.ToPremultiplied();
    // Image rows lie without gaps, so they are width × 4 bytes apart.
    return Update(offset, {image.width, image.height}, premultiplied.pixels.data(), image.width * 4);
}

Image Texture::ReadPixels() const
{
    // Compressed textures cannot be attached to a framebuffer, so this one is drawn into a target
    // that can be read. If no target can be made, the answer is an empty image.
    if (format_ != TextureFormat::Rgba8)
    {
        auto target = RenderTarget::Create(size_);
        if (!target)
            return {};
        target->Blit(*this);
        return target->ReadPixels();
    }
    GLint previous = 0;
    // The caller may be in the middle of drawing, so its framebuffer is remembered and bound again
    // below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    Image image{size_.x, size_.y, AlphaMode::Premultiplied, {}};
    image.pixels.resize(static_cast<std::size_t>(size_.x) * size_.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reading starts at the texture's first row, which is the top of the picture, so no flip is
    // needed.
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return image;
}

} // namespace engine
