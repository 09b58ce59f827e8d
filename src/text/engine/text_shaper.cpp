#include "text/engine/text_shaper.h"

#include "text/engine/typeface_internals.h"

#include <stdexcept>

namespace quillmere
{

struct TextShaper::Buffer
{
    hb_buffer_t* buffer = hb_buffer_create();
    ~Buffer() { hb_buffer_destroy(buffer); }
};

TextShaper::TextShaper(std::shared_ptr<Typeface> typeface) : typeface_(std::move(typeface))
{
    if (!typeface_)
        throw std::invalid_argument("typeface");
    buffer_ = std::make_unique<Buffer>();
}

TextShaper::~TextShaper() = default;

ShapeResult TextShaper::Shape(std::string_view utf8, float startX, float startY, const TextPaint& paint)
{
    ShapeResult result;
    Shape(utf8, startX, startY, paint, result);
    return result;
}

void TextShaper::Shape(std::string_view utf8, float startX, float startY, const TextPaint& paint,
                       ShapeResult& result)
{
    result.glyphs.clear();
    result.clusters.clear();
    result.points.clear();
    result.advances.clear();
    result.length = 0;
    result.direction = TextDirection::Invalid;
    if (utf8.empty())
        return;

    hb_buffer_t* buffer = buffer_->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(typeface_->Internals().hbFont, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    result.glyphs.resize(count);
    result.clusters.resize(count);
    result.points.resize(count);
    result.advances.resize(count);

    float s = paint.textSize / static_cast<float>(FontSizeScale);
    float sh = s * paint.textScaleX;
    float x = startX, y = startY;
    for (unsigned i = 0; i < count; ++i)
    {
        const auto& p = positions[i];
        result.glyphs[i] = static_cast<std::uint16_t>(infos[i].codepoint);
        result.clusters[i] = infos[i].cluster;
        result.points[i] = {x + sh * static_cast<float>(p.x_offset), y - s * static_cast<float>(p.y_offset)};
        result.advances[i] = sh * static_cast<float>(p.x_advance);
        x += sh * static_cast<float>(p.x_advance);
        y += s * static_cast<float>(p.y_advance);
    }
    result.length = x;
    result.direction = static_cast<TextDirection>(hb_buffer_get_direction(buffer));
}

std::optional<std::pair<ShapeResult, ShapeResult>> ShapeResult::Split(std::size_t index,
                                                                      TextSplitMethod method) const
{
    std::size_t secondStart = 0, firstEnd = 0;
    switch (method)
    {
    case TextSplitMethod::IncludeIndexInFirst:
        secondStart = index + 1;
        firstEnd = index + 1;
        break;
    case TextSplitMethod::IncludeIndexInSecond:
        secondStart = index;
        firstEnd = index;
        break;
    case TextSplitMethod::DoNotIncludeIndex:
        secondStart = index + 1;
        firstEnd = index;
        break;
    default:
        return std::nullopt;
    }
    if (secondStart >= glyphs.size() || firstEnd > glyphs.size())
        return std::nullopt;
    float cut = points[secondStart].x;

    std::pair<ShapeResult, ShapeResult> parts;
    auto& [first, second] = parts;
    auto take = [](auto& to, const auto& from, std::size_t begin, std::size_t end)
    {
        to.assign(from.begin() + static_cast<std::ptrdiff_t>(begin),
                  from.begin() + static_cast<std::ptrdiff_t>(end));
    };
    take(first.glyphs, glyphs, 0, firstEnd);
    take(first.clusters, clusters, 0, firstEnd);
    take(first.points, points, 0, firstEnd);
    take(first.advances, advances, 0, firstEnd);
    first.length = cut;
    first.direction = direction;

    take(second.glyphs, glyphs, secondStart, glyphs.size());
    take(second.clusters, clusters, secondStart, glyphs.size());
    take(second.points, points, secondStart, glyphs.size());
    take(second.advances, advances, secondStart, glyphs.size());
    for (auto& point : second.points)
        point.x -= cut;
    second.length = length - cut;
    second.direction = direction;
    return parts;
}

} // namespace quillmere
