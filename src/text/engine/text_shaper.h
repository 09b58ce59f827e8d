#pragma once

#include "text/engine/text_paint.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere
{

class Typeface;

// Values as the shaping library reports them.
enum class TextDirection
{
    Invalid = 0,
    LeftToRight = 4,
    RightToLeft = 5,
    TopToBottom = 6,
    BottomToTop = 7
};

// What happens to the glyph at a split position.
enum class TextSplitMethod
{
    IncludeIndexInFirst = 0,
    IncludeIndexInSecond = 1,
    DoNotIncludeIndex = 2
};

// Positioned glyphs of one run, in visual order (reversed for right-to-left text), scaled to the paint's
// size; y grows downwards.
struct ShapeResult
{
    std::vector<std::uint16_t> glyphs;
    // Each glyph's cluster: the byte offset, in the shaped UTF-8 text, of the characters it comes from.
    std::vector<std::uint32_t> clusters;
    // Each glyph's drawing origin: pen position plus the glyph's offset.
    std::vector<glm::vec2> points;
    std::vector<float> advances;
    // The pen's x after the last glyph.
    float length = 0;
    TextDirection direction = TextDirection::Invalid;

    std::size_t Size() const { return glyphs.size(); }
    // Two runs cut at glyph `index`: the second starts at x 0 and the first's length reaches to where the
    // second begins. Nothing when the second part would be empty.
    std::optional<std::pair<ShapeResult, ShapeResult>> Split(std::size_t index, TextSplitMethod method) const;
};

// Shapes runs of one typeface. Direction, script and language are guessed from each run's text; no extra
// features are used. One shaper serves a formatting pass and reuses its buffer for every run. Main thread
// only.
class TextShaper
{
public:
    // The shaping scale in both directions: advances come back in 1/512 of the text size.
    static constexpr int FontSizeScale = 512;

    explicit TextShaper(std::shared_ptr<Typeface> typeface);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    const std::shared_ptr<Typeface>& GetTypeface() const { return typeface_; }

    ShapeResult Shape(std::string_view utf8, const TextPaint& paint) { return Shape(utf8, 0, 0, paint); }
    ShapeResult Shape(std::string_view utf8, float startX, float startY, const TextPaint& paint);
    // Shapes into `result`, reusing its storage.
    void Shape(std::string_view utf8, float startX, float startY, const TextPaint& paint,
               ShapeResult& result);

private:
    std::shared_ptr<Typeface> typeface_;
    struct Buffer;
    std::unique_ptr<Buffer> buffer_;
};

} // namespace quillmere
