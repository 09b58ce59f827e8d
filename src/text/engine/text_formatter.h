#pragma once

#include "text/engine/text_paint.h"
#include "text/engine/text_segment.h"
#include "text/engine/text_shaper.h"
#include "text/engine/typeface.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere
{

class RasterCanvas;

enum class TextAlignment
{
    Left = 0,
    Centre = 1,
    Right = 2
};

enum class DisplayMode
{
    None = 0,       // transparent canvas
    Background = 1, // canvas filled with the background colour
    Blur = 2        // glyphs blurred, over a copy in the background colour
};

struct ShapedSegment
{
    TextSegment segment;
    std::shared_ptr<const TextPaint> paint;
    ShapeResult run;
};

// What the shaping pass gives: it depends on the text, typeface, size, colour, display mode and markup.
struct TextShapingResult
{
    std::string text;
    float fontSize = 0;
    std::shared_ptr<Typeface> typeface;
    glm::vec4 colour{0, 0, 0, 1};
    std::vector<ShapedSegment> segments;
    FontMetrics metrics;
    // Glyph ids at which lines may break: those of the space and the tab.
    std::vector<std::uint16_t> breakGlyphs;
};

struct LineSegment
{
    std::shared_ptr<const TextPaint> paint;
    ShapeResult run;
    std::size_t sourceOffset = 0;
};

struct TextLine
{
    std::vector<LineSegment> pieces;
    // Which source line (counted from 0) the line was wrapped from.
    int sourceLine = 0;
};

struct TextFormattingOptions
{
    float maxWidth = 0; // 0 or less: no wrapping
    float lineHeight = 1;
    TextAlignment alignment = TextAlignment::Left;
    // Right-aligns right-to-left text and left-aligns any other, in place of `alignment`.
    bool autoAlign = false;
};

// The laid-out text: glyph origins in canvas units, y down, the first line's box at y 0.
struct TextFormatterResult
{
    struct ResultSegment
    {
        std::vector<glm::vec2> points;
        std::vector<std::uint16_t> glyphs;
        std::shared_ptr<const TextPaint> paint;
        // For finding characters: each glyph's cluster and advance, and where its text began in the source.
        std::vector<std::uint32_t> clusters;
        std::vector<float> advances;
        std::size_t sourceOffset = 0;
        int line = 0;
    };
    struct LineBox
    {
        float top = 0;
        float bottom = 0;
        float start = 0;
        float end = 0;
    };

    float width = 0;
    float height = 0;
    std::vector<ResultSegment> segments;
    std::vector<LineBox> lines;
    int length = 0;
    bool isRightToLeft = false;
};

// The pipeline from a label's text to its pixels: parse, shape each segment with its own paint, break into
// lines at spaces and tabs, align and place every glyph, draw. Stateless; main thread only.
class TextFormatter
{
public:
    static TextShapingResult Shape(std::string_view text, const std::shared_ptr<Typeface>& typeface,
                                   float fontSize, glm::vec4 colour, DisplayMode mode, bool richText);
    static std::vector<ShapedSegment> ShapeSegments(const std::vector<TextSegment>& segments,
                                                    TextShaper& shaper, float fontSize, glm::vec4 colour,
                                                    DisplayMode mode);
    static TextPaint PaintForSegment(const TextSegment& segment, std::shared_ptr<Typeface> typeface,
                                     float fontSize, glm::vec4 colour, DisplayMode mode);
    static std::vector<std::uint16_t> BreakGlyphs(const std::shared_ptr<Typeface>& typeface,
                                                  const TextPaint& paint);

    static TextFormatterResult Format(const TextShapingResult& shaping, const TextFormattingOptions& options);
    static std::vector<TextLine> BreakLines(const std::vector<ShapedSegment>& segments, float width,
                                            const std::vector<std::uint16_t>& breakGlyphs);
    // Cuts a run at its last break glyph that fits in `available`; nothing when there is none past the
    // first glyph.
    static std::optional<std::pair<ShapeResult, ShapeResult>>
    SplitShaperResult(const ShapeResult& run, float available, const std::vector<std::uint16_t>& breakGlyphs);

    static void Draw(const TextFormatterResult& result, RasterCanvas& canvas, DisplayMode mode,
                     glm::vec4 background, glm::vec2 offset = {0, 0});
    // Draws the first `fraction` (0 to 1) of the glyphs, in reading order.
    static void DrawPartial(const TextFormatterResult& result, RasterCanvas& canvas, float fraction,
                            glm::vec2 offset = {0, 0});
};

} // namespace quillmere
