// text_line_ms: parse, shape, break and rasterise a 200-character Devanagari line 900 units wide, fonts warm.
#include "support/figures.h"
#include "text/engine/raster_canvas.h"
#include "text/engine/text_formatter.h"

#include <string>

int main()
{
    using namespace quillmere;
    auto typeface = Typeface::FromFile("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf");
    if (!typeface)
        return 1;
    std::string line;
    const std::string words[] = {"क्षत्रिय", "राष्ट्र", "में",  "श्री",  "{b}कहानी{/b}",
                                 "पढ़ते",    "हैं",     "और", "द्वार", "खुलता"};
    // The limit is in bytes: Devanagari letters and signs take three each in UTF-8, spaces and tag
    // characters one, so 560 bytes come to about 200 characters.
    for (std::size_t i = 0; line.size() < 560; ++i)
        line += words[i % 10] + " ";
    auto once = [&]
    {
        auto shaping = TextFormatter::Shape(line, typeface, 44, {0, 0, 0, 1}, DisplayMode::None, true);
        auto result = TextFormatter::Format(shaping, {900, 1, TextAlignment::Left, false});
        // Half scale: 900 units become 450 pixels, and a height of 61 gives 30 + 1 = 31 rows, so a
        // fraction of a row still has room.
        RasterCanvas canvas({450, static_cast<int>(result.height * 0.5f) + 1}, 0.5f);
        TextFormatter::Draw(result, canvas, DisplayMode::None, {1, 1, 1, 1});
        canvas.Pixels();
    };
    // Untimed runs, so that first-use work stays out of the samples.
    for (int i = 0; i < 20; ++i)
        once();
    std::vector<double> samples;
    samples.reserve(200);
    for (int i = 0; i < 200; ++i)
        samples.push_back(bench::Milliseconds(once));
    bench::Figure("text_line_ms", bench::Median(samples));
}
