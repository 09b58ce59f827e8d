#pragma once

// The libraries' objects behind a Typeface: included only by the text engine's own .cpp files.

#include "text/engine/typeface.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>
#include <vector>

namespace quillmere
{

struct TypefaceInternals
{
    std::vector<std::uint8_t> bytes;
    int faceIndex = 0;
    FT_Face ftFace = nullptr;
    // A second FreeType face over the same bytes, emboldened when drawn (fake bold).
    FT_Face ftBoldFace = nullptr;
    hb_face_t* hbFace = nullptr;
    // Scaled to 512 × 512 with the built-in OpenType functions; shared by every shaper of the typeface.
    hb_font_t* hbFont = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    cairo_font_face_t* cairoBoldFace = nullptr;

    cairo_font_face_t* CairoFace(bool bold);
    ~TypefaceInternals();
};

} // namespace quillmere
