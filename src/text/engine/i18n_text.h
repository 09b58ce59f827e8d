#pragma once

#include "engine/ui/text_label.h"
#include "text/engine/raster_image.h"
#include "text/engine/text_formatter.h"
#include "text/engine/ui_strings.h"

#include <optional>
#include <span>

namespace quillmere
{

// The text label of every screen and dialog. It shapes and lays out its text only when something that
// depends on changed, rasterises it at its size in window pixels (so it stays sharp at any window size) and
// shows the result as one textured quad. A reactive label takes its typeface and scale from the current
// language's font style and follows language switches. Sizes are canvas units.
class I18NText : public engine::TextLabel
{
public:
    // engine::TextLabel
    const std::string& Text() const override { return text_; }
    void SetText(std::string utf8) override;
    float FontSize() const override { return fontSize_; }
    void SetFontSize(float size) override;
    engine::Alignment GetAlignment() const override { return alignment_; }
    void SetAlignment(engine::Alignment alignment) override;
    glm::vec2 CaretPosition(std::size_t index) const override;
    std::size_t CharacterIndexAt(glm::vec2 local) const override;
    float LineHeight() const override;

    // The label's own font, used when no style typeface is set; bytes that are no font are ignored.
    void SetFont(std::span<const std::uint8_t> fontBytes);
    void SetLineHeightScale(float scale);
    void SetAutoAlign(bool autoAlign);
    void SetBackgroundColour(glm::vec4 colour);
    void SetDisplayMode(DisplayMode mode);
    glm::vec4 TextColour() const { return textColour_; }
    // Re-shapes on the next frame.
    void SetTextColour(glm::vec4 colour);
    void SetRichText(bool richText);
    bool IsReactive() const { return reactive_; }
    void SetReactive(bool reactive) { reactive_ = reactive; }
    const std::string& StyleTag() const { return styleTag_; }
    void SetStyleTag(std::string tag);
    float FontScale() const { return fontScale_; }
    void SetFontScale(float scale);
    void SetTypeface(std::shared_ptr<Typeface> typeface);
    void UnsetTypeface() { typeface_.reset(); }
    const std::shared_ptr<Typeface>& CurrentTypeface() const { return typeface_; }

    // Shapes and lays out at once: GlyphLength() and FormatterResult() are current on return.
    void ForceRebuild();
    int GlyphLength() const { return formatting_ ? formatting_->length : 0; }
    const TextFormatterResult* FormatterResult() const { return formatting_ ? &*formatting_ : nullptr; }
    bool IsShapingDirty() const { return shapingDirty_ || !shaping_; }
    bool IsFormattingDirty() const { return formattingDirty_ || !formatting_; }

    virtual void OnLanguageChanged(UiStrings& strings);

    // engine::LayoutSource
    void CalculateLayoutHorizontal() override { CheckChanged(); }
    void CalculateLayoutVertical() override { CheckChanged(); }
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Paint(engine::UiPainter& painter, const engine::PaintContext& context) override;

protected:
    // Draws the layout onto the cleared canvas at `offset` (canvas units).
    virtual void Render(RasterCanvas& canvas, glm::vec2 offset);
    void MarkGraphicDirty();
    UiStrings* Strings() const;

private:
    std::shared_ptr<Typeface> ChooseTypeface();
    void Shape();
    void Format();
    void LayOut();
    void CheckChanged();
    float VerticalOffset() const;

    std::string text_;
    std::shared_ptr<Typeface> ownFont_;
    float fontSize_ = 22;
    float lineHeight_ = 1;
    bool autoAlign_ = false;
    engine::Alignment alignment_ = engine::Alignment::UpperLeft;
    glm::vec4 backgroundColour_{1};
    DisplayMode displayMode_ = DisplayMode::None;
    glm::vec4 textColour_{0, 0, 0, 1};
    bool richText_ = true;
    bool reactive_ = true;
    std::string styleTag_ = "default";
    float fontScale_ = 1;

    std::shared_ptr<Typeface> styleTypeface_;
    std::shared_ptr<Typeface> typeface_;
    std::string shapedText_;
    std::optional<TextShapingResult> shaping_;
    // What the last shaping was made from, and that shaping once a rebuild has let go of it: a rebuild
    // that changed none of these (a start, a language change that keeps the font) takes it back unshaped.
    struct ShapedFrom
    {
        std::shared_ptr<Typeface> typeface;
        float size = 0;
        glm::vec4 colour{0};
        DisplayMode displayMode = DisplayMode::None;
        bool richText = true;
    } shapedFrom_;
    std::optional<TextShapingResult> previousShaping_;
    std::optional<TextFormatterResult> formatting_;
    bool shapingDirty_ = true;
    bool formattingDirty_ = true;
    glm::vec2 sizeCache_{0};
    int frameCountdown_ = 3;
    RasterImage image_;
    engine::Subscription languageSubscription_;
};

} // namespace quillmere
