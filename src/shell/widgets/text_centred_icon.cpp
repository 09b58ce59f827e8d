#include "shell/widgets/text_centred_icon.h"

#include "engine/ui/rect_transform.h"
#include "text/engine/i18n_text.h"

#include <cmath>

namespace quillmere
{
namespace
{
// Where the middle of a glyph stands above the baseline, in ems: figures are about 0.71 em tall in the
// app's faces, and an icon font centres its glyphs on a square that stands on the baseline.
constexpr float FigureMiddle = 0.357f;
constexpr float IconMiddle = 0.5f;
} // namespace

float TextCentredIcon::FigureDrop(const I18NText& label, float middleAboveBaseline)
{
    const TextFormatterResult* result = label.FormatterResult();
    if (!result || result->segments.empty() || result->segments.front().points.empty())
        return 0;
    float height = label.Rect().Rect().size.y;
    // The rows of an alignment run upper, middle, lower: the share of the spare height above the text.
    const int row = static_cast<int>(label.GetAlignment()) / 3;
    float share = static_cast<float>(row) * 0.5f;
    float baseline = (height - result->height) * share + result->segments.front().points.front().y;
    float size = label.FontSize() * label.FontScale();
    return baseline - middleAboveBaseline * size - height / 2;
}

void TextCentredIcon::LateUpdate()
{
    auto* glyph = icon.Get();
    auto* beside = text.Get();
    if (!glyph || !beside)
        return;
    float offset = FigureDrop(*glyph, IconMiddle) - FigureDrop(*beside, FigureMiddle);
    auto& rect = glyph->Rect();
    glm::vec2 position = rect.AnchoredPosition();
    if (std::abs(position.y - offset) > 0.01f)
        rect.SetAnchoredPosition({position.x, offset});
}

} // namespace quillmere
