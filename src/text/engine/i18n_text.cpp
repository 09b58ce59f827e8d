/*
 * Takes a label from text to quad in stages: shaping picks a typeface and glyphs, formatting
 * places them in lines for the rectangle's width, and rendering draws them into an image. Setters
 * raise the dirty flag of the stage they affect, and LayOut runs the stale stages in order.
 * Update, the layout queries and Paint pick up what is still stale, such as a resized rectangle.
 * The caret and hit-test methods read the last formatting and convert between UTF-8 bytes and
 * character indices.
 */
#include "text/engine/i18n_text.h"

#include "engine/base/port.h"
#include "engine/base/redraw.h"
#include "engine/ui/rect_transform.h"
#include "text/engine/hex_colour.h"
#include "text/engine/rich_text_parser.h"
#include "text/engine/utf8_reader.h"

#include <cmath>
#include <limits>

namespace quillmere
{
namespace
{
// The alignments run row by row with three columns each, so the remainder is the column and the
// quotient the row: value 5 is column 2 of row 1.
TextAlignment Horizontal(engine::Alignment alignment)
{
    return static_cast<TextAlignment>(static_cast<int>(alignment) % 3);
}

float RowShare(engine::Alignment alignment)
{
    int row = static_cast<int>(alignment) / 3;
    return static_cast<float>(row) * 0.5f;
}

// The first character after leading white space, which picks the fallback font.
char32_t FirstVisible(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();)
    {
        auto d = utf8::Next(text, at);
        if (d.codePoint != ' ' && d.codePoint != '\t' && d.codePoint != '\n' && d.codePoint != '\r')
            return d.codePoint;
        at += d.length;
    }
    return 0;
}
} // namespace

UiStrings* I18NText::Strings() const
{
    return engine::Port<UiStrings>::Get();
}

void I18NText::SetText(std::string utf8)
{
    if (utf8 == text_)
        return;
    text_ = std::move(utf8);
    // The base OnLanguageChanged ends in ForceRebuild too, so either way the new text is laid out
    // on return.
    if (reactive_ && Strings())
        OnLanguageChanged(*Strings());
    else
        ForceRebuild();
}

void I18NText::SetFontSize(float size)
{
    if (size == fontSize_)
        return;
    fontSize_ = size;
    shapingDirty_ = true;
    LayOut();
}

void I18NText::SetAlignment(engine::Alignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    formattingDirty_ = true;
    LayOut();
}

void I18NText::SetFont(std::span<const std::uint8_t> fontBytes)
{
    ownFont_ = Typeface::FromBytes(fontBytes);
    // Forgetting the chosen typeface makes the next shaping choose again; a style typeface still
    // wins over this font.
    typeface_.reset();
    shapingDirty_ = true;
    LayOut();
}

void I18NText::SetLineHeightScale(float scale)
{
    lineHeight_ = scale;
    formattingDirty_ = true;
    LayOut();
}

void I18NText::SetAutoAlign(bool autoAlign)
{
    autoAlign_ = autoAlign;
    formattingDirty_ = true;
    LayOut();
}

void I18NText::SetBackgroundColour(glm::vec4 colour)
{
    backgroundColour_ = colour;
    MarkGraphicDirty();
}

void I18NText::SetDisplayMode(DisplayMode mode)
{
    // Nothing is laid out here: the raised flag waits for CheckChanged or Paint, so several such
    // changes in a frame cost one shaping.
    displayMode_ = mode;
    shapingDirty_ = true;
    MarkGraphicDirty();
}

void I18NText::SetTextColour(glm::vec4 colour)
{
    textColour_ = colour;
    shapingDirty_ = true;
    MarkGraphicDirty();
}

void I18NText::SetRichText(bool richText)
{
    richText_ = richText;
    shapingDirty_ = true;
    LayOut();
}

void I18NText::SetStyleTag(std::string tag)
{
    styleTag_ = std::move(tag);
    if (Strings())
        OnLanguageChanged(*Strings());
}

void I18NText::SetFontScale(float scale)
{
    fontScale_ = scale;
    LayOut();
}

void I18NText::SetTypeface(std::shared_ptr<Typeface> typeface)
{
    styleTypeface_ = std::move(typeface);
    typeface_.reset();
    shaping_.reset();
    shapingDirty_ = formattingDirty_ = true;
    LayOut();
}

void I18NText::ForceRebuild()
{
    typeface_.reset();
    if (shaping_)
        previousShaping_ = std::move(shaping_);
    // A moved-from optional still counts as holding a value, so it has to be emptied explicitly.
    shaping_.reset();
    shapingDirty_ = true;
    MarkGraphicDirty();
    LayOut();
}

void I18NText::OnLanguageChanged(UiStrings& strings)
{
    // A tag of nothing but white space counts as "default". If the language has no such style, the
    // typeface and scale set earlier stay.
    bool blank = styleTag_.find_first_not_of(" \t\r\n") == std::string::npos;
    if (auto style = strings.GetFontStyle(blank ? "default" : styleTag_))
    {
        SetTypeface(style->typeface);
        fontScale_ = style->fontScale;
        LayOut();
    }
    // SetTypeface has already shaped, but with the previous scale. Shape compares sizes and takes
    // that result back if the scale turned out the same.
    ForceRebuild();
}

// The style's typeface comes first, then the label's own font, then one matched to the first
// visible character. The choice stays in `typeface_` until something resets it, so whatever
// changes an input of this choice must reset it.
std::shared_ptr<Typeface> I18NText::ChooseTypeface()
{
    if (typeface_)
        return typeface_;
    if (styleTypeface_)
        typeface_ = styleTypeface_;
    else if (ownFont_)
        typeface_ = ownFont_;
    else
    {
        // Markup is not what the reader sees: the fallback matches the first character shown.
        char32_t first = 0;
        for (const auto& segment :
             richText_ ? RichTextParser::Parse(text_, true) : std::vector<TextSegment>{})
        {
            first = FirstVisible(segment.text);
            if (first != 0)
                break;
        }
        // Text with nothing visible passes 0 as the character to match.
        typeface_ = Typeface::MatchCharacter(richText_ ? first : FirstVisible(text_));
    }
    return typeface_;
}

void I18NText::Shape()
{
    if (!IsShapingDirty())
        return;
    // The fallback follows the text: a new text may need another script's font.
    if (text_ != shapedText_ && !ownFont_ && !styleTypeface_)
        typeface_.reset();
    ShapedFrom from{ChooseTypeface(), fontScale_ * fontSize_, textColour_, displayMode_, richText_};
    // Only ForceRebuild hands over a previous shaping, so a setter that merely raises the flag
    // leads to a new one. Typefaces are compared by pointer: the same font loaded twice counts as
    // different.
    bool same = previousShaping_ && shapedText_ == text_ && from.typeface == shapedFrom_.typeface &&
                from.size == shapedFrom_.size && from.colour == shapedFrom_.colour &&
                from.displayMode == shapedFrom_.displayMode && from.richText == shapedFrom_.richText;
    if (same)
        shaping_ = std::move(previousShaping_);
    else
        shaping_ =
            TextFormatter::Shape(text_, from.typeface, from.size, textColour_, displayMode_, richText_);
    previousShaping_.reset();
    shapedFrom_ = std::move(from);
    shapedText_ = text_;
    shapingDirty_ = false;
    // The lines were built from the old glyphs, so a new shaping makes them stale even at an
    // unchanged width.
    formattingDirty_ = true;
}

void I18NText::Format()
{
    // Shaping has to run first, because it can raise the formatting flag tested next.
    Shape();
    if (!shaping_ || !IsFormattingDirty())
        return;
    TextFormattingOptions options;
    options.maxWidth = Rect().Rect().size.x;
    options.lineHeight = lineHeight_;
    options.alignment = Horizontal(alignment_);
    options.autoAlign = autoAlign_;
    formatting_ = TextFormatter::Format(*shaping_, options);
    formattingDirty_ = false;
}

void I18NText::LayOut()
{
    Format();
    // Remembers the size this layout was made for, so that CheckChanged reacts only to later
    // resizes.
    sizeCache_ = Rect().Rect().size;
    MarkGraphicDirty();
    MarkLayoutDirty();
}

void I18NText::MarkGraphicDirty()
{
    image_.MarkDirty();
    Changed();
}

void I18NText::CheckChanged()
{
    glm::vec2 size = Rect().Rect().size;
    glm::vec2 d = size - sizeCache_;
    // This compares squared lengths: 1e-10 stands for a change of 0.00001 units, and anything
    // smaller counts as the same size.
    if (d.x * d.x + d.y * d.y >= 1e-10f)
        formattingDirty_ = true;
    if (IsShapingDirty() || IsFormattingDirty())
        LayOut();
}

void I18NText::Start()
{
    if (!reactive_ || !Strings())
    {
        ForceRebuild();
        return;
    }
    // The subscription is decided once, here: SetReactive called later neither adds nor cancels
    // it. The direct call below applies the current language, without waiting for a switch.
    languageSubscription_ =
        Strings()->LanguageChanged().Subscribe([this](UiStrings& s) { OnLanguageChanged(s); });
    OnLanguageChanged(*Strings());
}

void I18NText::Update()
{
    // The counter runs 3, 2, 1 and forces one rebuild on the third update, then rests at -1. The
    // two updates before it go through the ordinary check.
    if (frameCountdown_ > 0)
    {
        --frameCountdown_;
        if (frameCountdown_ == 0)
        {
            frameCountdown_ = -1;
            ForceRebuild();
            return;
        }
    }
    CheckChanged();
}

void I18NText::OnDestroy()
{
    // The callback captures `this`, so it must not outlive the label.
    languageSubscription_.Cancel();
    image_.Release();
}

float I18NText::VerticalOffset() const
{
    if (!formatting_)
        return 0;
    // A rectangle 100 high with 40 of text aligned to the middle gives 60 * 0.5 = 30 above the
    // text. Text taller than the rectangle gives a negative offset and overhangs.
    return (Rect().Rect().size.y - formatting_->height) * RowShare(alignment_);
}

void I18NText::Render(RasterCanvas& canvas, glm::vec2 offset)
{
    canvas.Clear(displayMode_ == DisplayMode::Background ? ToColour8(backgroundColour_) : glm::u8vec4(0));
    if (formatting_)
        TextFormatter::Draw(*formatting_, canvas, displayMode_, backgroundColour_, offset);
}

void I18NText::Paint(engine::UiPainter& painter, const engine::PaintContext& context)
{
    glm::vec2 size = Rect().Rect().size;
    glm::ivec2 pixels{static_cast<int>(std::lround(size.x * context.unitsToPixels)),
                      static_cast<int>(std::lround(size.y * context.unitsToPixels))};
    // An empty rectangle has nothing to draw, and leaving here also keeps the division by `size.x`
    // below away from zero.
    if (pixels.x <= 0 || pixels.y <= 0)
    {
        image_.Release();
        return;
    }
    // A colour or display mode set after this frame's Update is still unshaped at this point.
    if (IsShapingDirty() || IsFormattingDirty())
        LayOut();
    // The scale comes from the rounded width, so the drawing spans the image exactly: 100.3 units
    // at 1.5 round to 150 pixels, a scale of about 1.4955.
    float scale = static_cast<float>(pixels.x) / size.x;
    image_.Update(pixels, scale, [&](RasterCanvas& canvas) { Render(canvas, {0, VerticalOffset()}); });
    glm::vec4 colour = PaintColour(context);
    if (!image_.Texture() || colour.a <= 0)
        return;
    painter.Quad(image_.Texture().get(), PixelCorners(context), {glm::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}},
                 colour, GetMaterial());
}

float I18NText::PreferredWidth() const
{
    if (!shaping_)
        return 0;
    // Formats afresh with a width of 0 in place of the rectangle's, and leaves `formatting_` as it
    // is. Each query costs a full formatting.
    return TextFormatter::Format(*shaping_, {0, lineHeight_, Horizontal(alignment_), autoAlign_}).width;
}

float I18NText::PreferredHeight() const
{
    if (!shaping_)
        return 0;
    return TextFormatter::Format(*shaping_,
                                 {Rect().Rect().size.x, lineHeight_, Horizontal(alignment_), autoAlign_})
        .height;
}

float I18NText::LineHeight() const
{
    // Before the first shaping there are no font metrics, so the font size serves as an estimate.
    if (!shaping_)
        return fontSize_ * fontScale_ * lineHeight_;
    return lineHeight_ * (shaping_->metrics.bottom - shaping_->metrics.top);
}

// Finds the first glyph whose source byte is at or past the index, so an index inside a cluster
// lands on the following glyph, and one past the last glyph lands at the end of the last line.
// Line positions grow downwards and the rectangle's y upwards, hence the subtraction from `top`.
glm::vec2 I18NText::CaretPosition(std::size_t index) const
{
    engine::UiRect rect = Rect().Rect();
    float top = rect.Max().y - VerticalOffset();
    if (!formatting_ || formatting_->lines.empty())
        return {rect.Min().x, top - LineHeight()};
    std::size_t byte = utf8::ByteOffset(text_, index);
    for (const auto& segment : formatting_->segments)
        for (std::size_t g = 0; g < segment.glyphs.size(); ++g)
            if (segment.sourceOffset + segment.clusters[g] >= byte)
            {
                const auto& line = formatting_->lines[static_cast<std::size_t>(segment.line)];
                return {rect.Min().x + segment.points[g].x, top - line.bottom};
            }
    const auto& last = formatting_->lines.back();
    return {rect.Min().x + last.end, top - last.bottom};
}

std::size_t I18NText::CharacterIndexAt(glm::vec2 local) const
{
    engine::UiRect rect = Rect().Rect();
    if (!formatting_ || formatting_->lines.empty() || text_.empty())
        return 0;
    float y = rect.Max().y - VerticalOffset() - local.y;
    float x = local.x - rect.Min().x;
    // A point below all lines counts as on the last one, and a point above the text as on the
    // first.
    std::size_t lineIndex = formatting_->lines.size() - 1;
    for (std::size_t l = 0; l < formatting_->lines.size(); ++l)
        if (y < formatting_->lines[l].bottom)
        {
            lineIndex = l;
            break;
        }
    std::size_t bestByte = text_.size();
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& segment : formatting_->segments)
    {
        if (static_cast<std::size_t>(segment.line) != lineIndex)
            continue;
        // Each glyph offers two caret places, its left and right edge, and the nearest on the line
        // wins. For a glyph from 10 to 20, x = 14 goes before it and x = 17 after it. On a tie the
        // place tried first stays.
        for (std::size_t g = 0; g < segment.glyphs.size(); ++g)
        {
            std::size_t byte = segment.sourceOffset + segment.clusters[g];
            float left = segment.points[g].x, right = left + segment.advances[g];
            if (std::abs(x - left) < best)
            {
                best = std::abs(x - left);
                bestByte = byte;
                found = true;
            }
            // The right edge belongs to the next glyph's byte; the last glyph of a segment has
            // none, so one character is stepped over instead. The min keeps that read inside the
            // text, which is not empty here.
            std::size_t next = g + 1 < segment.glyphs.size()
                                   ? segment.sourceOffset + segment.clusters[g + 1]
                                   : byte + utf8::Next(text_, std::min(byte, text_.size() - 1)).length;
            if (std::abs(x - right) < best)
            {
                best = std::abs(x - right);
                bestByte = next;
                found = true;
            }
        }
    }
    if (!found)
        return 0;
    return utf8::CodePointCount(std::string_view(text_).substr(0, std::min(bestByte, text_.size())));
}

} // namespace quillmere
