// Markup, shaping and layout from hostile text: whatever the bytes, a layout whose glyphs lie in the text's
// lines, and drawing that stays inside the canvas.
#include "harness.h"
#include "text/engine/raster_canvas.h"
#include "text/engine/rich_text_parser.h"
#include "text/engine/text_formatter.h"

#include <cstdint>
#include <string_view>

// Characters the face lacks are drawn by system fonts: fontconfig's caches live as long as the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillmere;
    fuzzing::SilenceLog();
    static auto typeface =
        Typeface::FromFile("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf");
    if (size < 2 || !typeface)
        return 0;
    // The first byte picks the options; the rest is the label's text.
    std::uint8_t options = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    bool rich = options & 1;
    auto mode = static_cast<DisplayMode>((options >> 1) % 3);
    float width = static_cast<float>((options >> 3) * 8);

    auto segments = RichTextParser::Parse(text, rich);
    if (segments.empty() && text.empty())
        __builtin_trap();
    auto shaping = TextFormatter::Shape(text, typeface, 18, {0, 0, 0, 1}, mode, rich);
    TextFormattingOptions layout{width, 1, static_cast<TextAlignment>(options % 3), (options & 4) != 0};
    auto result = TextFormatter::Format(shaping, layout);
    int glyphs = 0;
    for (const auto& segment : result.segments)
        glyphs += static_cast<int>(segment.glyphs.size());
    if (glyphs != result.length || result.height < 0)
        __builtin_trap();
    if (text.size() < 300)
    {
        RasterCanvas canvas({64, 48}, 0.5f);
        TextFormatter::Draw(result, canvas, mode, {1, 1, 1, 1});
        TextFormatter::DrawPartial(result, canvas, static_cast<float>(options) / 200.0f);
    }
    return 0;
}
