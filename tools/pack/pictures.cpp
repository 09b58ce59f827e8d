/*
 * Turns SVG and PNG files into Picture values, and Picture values into PNG bytes, by way of cairo
 * image surfaces. LoadPicture picks a reader by file extension; both readers check the natural
 * size, draw onto an ARGB32 surface and copy it out with FromSurface. EncodePng goes the other way
 * through ToSurface and collects cairo's output with AppendBytes. Picture rows are tightly packed
 * while cairo's may be padded, so copies between the two go row by row.
 */
#include "pictures.h"

#include "pack_error.h"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>
#include <memory>

namespace quillmere::pack
{
namespace
{
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Pictures larger than this on a side are refused: they are a mistake in a phone app's content.
constexpr int MaxSide = 8192;

// Expects an ARGB32 surface: its native-endian 32-bit pixels with premultiplied colour have the
// layout of Picture, so rows are copied without conversion. The result owns its pixels and
// outlives the surface.
Picture FromSurface(cairo_surface_t* surface)
{
    // Cairo may hold back drawing; the flush completes the pixel data before it is read directly.
    cairo_surface_flush(surface);
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride counts bytes and can exceed width * 4, so row y starts at y * stride in the
    // surface but at y * width in the picture.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)],
                    data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(picture.width) * 4);
    return picture;
}

Surface ToSurface(const Picture& picture)
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height),
                    &cairo_surface_destroy);
    cairo_surface_flush(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    &picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)],
                    static_cast<std::size_t>(picture.width) * 4);
    // Cairo must be told that its pixels were written directly, or it may go on using what it had
    // cached.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void CheckSize(const std::filesystem::path& file, double width, double height)
{
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(width >= 1 && height >= 1))
        throw PackError(file, "the picture has no width and height");
    if (width > MaxSide || height > MaxSide)
        throw PackError(file, "the picture is larger than 8192 pixels on a side");
}

Picture RenderSvg(const std::filesystem::path& file, std::optional<int> width)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle)
    {
        // The message belongs to the error, so it is copied before the error is freed.
        std::string why = error ? error->message : "unknown error";
        if (error)
            g_error_free(error);
        throw PackError(file, "not a readable SVG picture: " + why);
    }
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> owned(handle, &g_object_unref);
    double naturalWidth = 0, naturalHeight = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &naturalWidth, &naturalHeight))
    {
        // Without a width and height the view box's size counts as pixels.
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength ignoredWidth, ignoredHeight;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &ignoredWidth, &hasHeight, &ignoredHeight,
                                             &hasViewBox, &viewBox);
        if (!hasViewBox)
            throw PackError(file, "the SVG picture gives neither a width and height in pixels nor a viewBox");
        naturalWidth = viewBox.width;
        naturalHeight = viewBox.height;
    }
    CheckSize(file, naturalWidth, naturalHeight);
    const int outWidth = width.value_or(static_cast<int>(std::lround(naturalWidth)));
    // 300 x 200 at width 240 gives 200 * 240 / 300 = 160 rows. A very flat picture, such as 1000 x
    // 1 at 240, would round to 0 and is held at one row.
    const int outHeight = std::max(1, static_cast<int>(std::lround(naturalHeight * outWidth / naturalWidth)));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outWidth, outHeight),
                    &cairo_surface_destroy);
    Context cairo(cairo_create(surface.get()), &cairo_destroy);
    const RsvgRectangle viewport{0, 0, static_cast<double>(outWidth), static_cast<double>(outHeight)};
    if (!rsvg_handle_render_document(handle, cairo.get(), &viewport, &error))
    {
        std::string why = error ? error->message : "unknown error";
        if (error)
            g_error_free(error);
        throw PackError(file, "the SVG picture cannot be drawn: " + why);
    }
    return FromSurface(surface.get());
}

Picture ReadPng(const std::filesystem::path& file, std::optional<int> width)
{
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer.
    Surface loaded(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS)
        throw PackError(file, "not a readable PNG picture");
    const int naturalWidth = cairo_image_surface_get_width(loaded.get());
    const int naturalHeight = cairo_image_surface_get_height(loaded.get());
    CheckSize(file, naturalWidth, naturalHeight);
    // Even at its own size the picture is redrawn: a PNG may load in another pixel format, and
    // FromSurface needs four-byte ARGB32 pixels.
    if (!width || *width == naturalWidth)
    {
        Surface copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, naturalWidth, naturalHeight),
                     &cairo_surface_destroy);
        Context cairo(cairo_create(copy.get()), &cairo_destroy);
        cairo_set_source_surface(cairo.get(), loaded.get(), 0, 0);
        cairo_paint(cairo.get());
        return FromSurface(copy.get());
    }
    const double scale = static_cast<double>(*width) / naturalWidth;
    const int outHeight = std::max(1, static_cast<int>(std::lround(naturalHeight * scale)));
    Surface scaled(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, *width, outHeight),
                   &cairo_surface_destroy);
    Context cairo(cairo_create(scaled.get()), &cairo_destroy);
    // The vertical factor comes from the rounded height so that the picture fills the last row:
    // 1000 x 333 at 240 gives 79.92, so 80 rows and a factor of 80 / 333, not 0.24. The scale is
    // set before the source, which takes on the transformation in force at that moment.
    cairo_scale(cairo.get(), scale, static_cast<double>(outHeight) / naturalHeight);
    cairo_set_source_surface(cairo.get(), loaded.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cairo.get());
    return FromSurface(scaled.get());
}

// Cairo hands over the PNG in pieces, in order; `closure` is the string that EncodePng passed in.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

Picture LoadPicture(const std::filesystem::path& file, std::optional<int> width)
{
    const std::string extension = file.extension().string();
    if (extension == ".svg")
        return RenderSvg(file, width);
    if (extension == ".png")
        return ReadPng(file, width);
    throw PackError(file, "a picture is an .svg or a .png file");
}

std::string EncodePng(const Picture& picture)
{
    Surface surface = ToSurface(picture);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface.get(), &AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode a picture as PNG");
    return bytes;
}

// Only the right and bottom edges are clipped, so x and y must be at least 0. Pixels are
// overwritten, not blended with what `into` held.
void Place(Picture& into, const Picture& picture, int x, int y)
{
    for (int row = 0; row < picture.height && y + row < into.height; ++row)
        for (int column = 0; column < picture.width && x + column < into.width; ++column)
        {
            // Premultiplied colour over black is the colour itself.
            const std::uint32_t pixel =
                picture.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(column)];
            // Half-transparent red 0x80400000 becomes 0xff400000: the colour stays and only the
            // alpha is filled.
            into.pixels[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(into.width) +
                        static_cast<std::size_t>(x + column)] = pixel | 0xff000000u;
        }
}

} // namespace quillmere::pack
