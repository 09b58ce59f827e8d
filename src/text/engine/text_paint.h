#pragma once

#include <glm/vec4.hpp>
#include <memory>

namespace quillmere
{

class Typeface;

// How a run of glyphs is drawn. Lengths are in canvas units; the canvas maps them to pixels.
struct TextPaint
{
    std::shared_ptr<Typeface> typeface;
    float textSize = 22;
    float textScaleX = 1;
    // Horizontal shear of the glyphs per unit of height; negative leans them right (italic).
    float skewX = 0;
    bool fakeBold = false;
    // Straight RGBA.
    glm::u8vec4 colour{0, 0, 0, 255};
    // Above 0: the glyphs are drawn solid with a blurred halo of this sigma (canvas units).
    float blurSigma = 0;
};

} // namespace quillmere
