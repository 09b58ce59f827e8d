#pragma once

#include "engine/render/image.h"
#include "text/engine/text_paint.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>

namespace quillmere
{

// A raster surface with direct access to its pixels: 32 bits a pixel, premultiplied, in the machine's
// native order (bytes B, G, R, A on little-endian machines), rows from the top. Drawing takes canvas units,
// which `scale` maps to pixels, so text drawn into a surface sized in window pixels stays sharp.
class RasterCanvas
{
public:
    RasterCanvas(glm::ivec2 pixelSize, float scale);
    ~RasterCanvas();
    RasterCanvas(const RasterCanvas&) = delete;
    RasterCanvas& operator=(const RasterCanvas&) = delete;

    glm::ivec2 Size() const { return size_; }
    float Scale() const { return scale_; }
    int RowBytes() const;
    // The pixels after every drawing so far; RowBytes() × height bytes.
    const std::uint8_t* Pixels();

    // Fills the whole surface with a straight RGBA colour (transparent clears).
    void Clear(glm::u8vec4 colour);
    // Draws glyphs by id at their origins (canvas units, y down), shifted by `offset`.
    void DrawGlyphs(const TextPaint& paint, std::span<const std::uint16_t> glyphs,
                    std::span<const glm::vec2> points, glm::vec2 offset = {0, 0});

    // A copy as a straight-ordered premultiplied RGBA image (tests and pictures).
    engine::Image ToImage();

private:
    struct State;
    std::unique_ptr<State> state_;
    glm::ivec2 size_;
    float scale_;
};

} // namespace quillmere
