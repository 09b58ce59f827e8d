/*
 * Draws glyphs with Cairo into a premultiplied ARGB surface and copies the result out as RGBA
 * bytes. The context is scaled once at construction, so glyph sizes and positions are in canvas
 * units while the surface is in pixels. Plain glyphs go straight to the surface; blurred ones pass
 * through a temporary coverage mask, which then lets the paint's colour through.
 */
#include "text/engine/raster_canvas.h"

#include "text/engine/blur_mask.h"
#include "text/engine/typeface_internals.h"

#include <algorithm>
#include <vector>

namespace quillmere
{

struct RasterCanvas::State
{
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    cairo_font_options_t* options = nullptr;
    std::vector<cairo_glyph_t> glyphs;

    ~State()
    {
        if (options)
            cairo_font_options_destroy(options);
        if (cairo)
            cairo_destroy(cairo);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

namespace
{
void SetFont(cairo_t* cairo, const TextPaint& paint, cairo_font_options_t* options)
{
    cairo_set_font_face(cairo, paint.typeface->Internals().CairoFace(paint.fakeBold));
    cairo_matrix_t matrix;
    // Cairo takes the matrix as xx, yx, xy, yy. Text size 20 with scale 1 and skew -0.25 gives 20,
    // 0, -5, 20: y is negative above the baseline, so the tops of the glyphs lean right.
    cairo_matrix_init(&matrix, paint.textSize * paint.textScaleX, 0, paint.skewX * paint.textSize,
                      paint.textSize, 0, 0);
    cairo_set_font_matrix(cairo, &matrix);
    cairo_set_font_options(cairo, options);
}
} // namespace

RasterCanvas::RasterCanvas(glm::ivec2 pixelSize, float scale)
    : state_(std::make_unique<State>()),
      size_(std::max(pixelSize.x, 0), std::max(pixelSize.y, 0)),
      scale_(scale)
{
    state_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size_.x, size_.y);
    state_->cairo = cairo_create(state_->surface);
    cairo_scale(state_->cairo, scale_, scale_);
    state_->options = cairo_font_options_create();
    cairo_font_options_set_antialias(state_->options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(state_->options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(state_->options, CAIRO_HINT_METRICS_OFF);
}

RasterCanvas::~RasterCanvas() = default;

int RasterCanvas::RowBytes() const
{
    return cairo_image_surface_get_stride(state_->surface);
}

const std::uint8_t* RasterCanvas::Pixels()
{
    // Cairo requires a flush before its pixels are read directly, or pending drawing may be
    // absent.
    cairo_surface_flush(state_->surface);
    return cairo_image_surface_get_data(state_->surface);
}

void RasterCanvas::Clear(glm::u8vec4 colour)
{
    cairo_t* cr = state_->cairo;
    cairo_save(cr);
    // The source operator replaces what is there, so a transparent colour erases; the default
    // operator would leave the old pixels showing. The restore brings the default back for the
    // glyphs.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void RasterCanvas::DrawGlyphs(const TextPaint& paint, std::span<const std::uint16_t> glyphs,
                              std::span<const glm::vec2> points, glm::vec2 offset)
{
    // When the two spans differ in length, the surplus entries are ignored.
    std::size_t count = std::min(glyphs.size(), points.size());
    if (count == 0 || !paint.typeface || size_.x == 0 || size_.y == 0)
        return;
    // The list lives in the state so that its memory is reused from one call to the next.
    auto& list = state_->glyphs;
    list.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        list[i] = {glyphs[i], points[i].x + offset.x, points[i].y + offset.y};

    cairo_t* cr = state_->cairo;
    cairo_set_source_rgba(cr, paint.colour.r / 255.0, paint.colour.g / 255.0, paint.colour.b / 255.0,
                          paint.colour.a / 255.0);
    if (paint.blurSigma <= 0)
    {
        SetFont(cr, paint, state_->options);
        cairo_show_glyphs(cr, list.data(), static_cast<int>(count));
        return;
    }

    // Solid blur: the glyphs' coverage, blurred, with the sharp coverage kept inside.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, size_.x, size_.y);
    cairo_t* mc = cairo_create(mask);
    cairo_scale(mc, scale_, scale_);
    SetFont(mc, paint, state_->options);
    cairo_show_glyphs(mc, list.data(), static_cast<int>(count));
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    // The sigma is in canvas units and the mask in pixels: 2 units at scale 1.5 blur by 3 pixels.
    BlurSolid(cairo_image_surface_get_data(mask), size_.x, size_.y, cairo_image_surface_get_stride(mask),
              paint.blurSigma * scale_);
    // Cairo has to be told that the bytes were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // The mask is already in pixels, so the canvas scale must not apply to it a second time. The
    // colour set earlier is still the source.
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

engine::Image RasterCanvas::ToImage()
{
    engine::Image image;
    image.width = size_.x;
    image.height = size_.y;
    image.alpha = engine::AlphaMode::Premultiplied;
    image.pixels.resize(static_cast<std::size_t>(size_.x) * size_.y * 4);
    const std::uint8_t* data = Pixels();
    int stride = RowBytes();
    for (int y = 0; y < size_.y; ++y)
        for (int x = 0; x < size_.x; ++x)
        {
            // Source rows lie `stride` bytes apart, while the image's rows are packed at width *
            // 4.
            const std::uint8_t* p =
                data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4;
            // Cairo keeps a pixel as one native 32-bit word with alpha on top, which a
            // little-endian machine stores as B, G, R, A. The bytes 10 20 40 80 (hexadecimal) make
            // 0x80402010 and leave as 40 20 10 80.
            std::uint32_t argb = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                 static_cast<std::uint32_t>(p[2]) << 16 |
                                 static_cast<std::uint32_t>(p[3]) << 24;
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * size_.x + x) * 4];
            out[0] = static_cast<std::uint8_t>(argb >> 16);
            out[1] = static_cast<std::uint8_t>(argb >> 8);
            out[2] = static_cast<std::uint8_t>(argb);
            out[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    return image;
}

} // namespace quillmere
