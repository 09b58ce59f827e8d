/*
 * Builds the kit's text objects. Label packs a caption and a style into a Piece, and MakeLabel
 * creates the object once that piece is built inside a parent. Title, Heading, Body, Caption and
 * Amount pick a style from the theme and pass through Label, so the choice between a translated
 * key and plain text is made in one place, MakeLabel.
 */
#include "text/widgets/label.h"

#include "engine/ui/rect_transform.h"
#include "text/engine/reactive_i18n_text.h"
#include "text/widgets/theme.h"

namespace quillmere::widgets
{
namespace
{
// Two underscores alone count as plain text. A key has at least one character after them, so the
// object name that MakeLabel cuts from it is not empty.
bool IsKey(const std::string& caption)
{
    return caption.size() > 2 && caption.compare(0, 2, "__") == 0;
}

LabelStyle Styled(float size, glm::vec4 colour)
{
    LabelStyle style;
    style.size = size;
    style.colour = colour;
    return style;
}
} // namespace

// `fallback` matters for keys only; a plain caption ignores it.
I18NText& MakeLabel(engine::RectTransform& parent, const std::string& caption, const LabelStyle& style,
                    const std::string& fallback)
{
    auto& rect = NewRect(IsKey(caption) ? caption.substr(2) : "Label", parent);
    I18NText* label = nullptr;
    if (IsKey(caption))
    {
        auto& reactive = rect.Owner().AddComponent<ReactiveI18NText>();
        // Shown until a table gives the key's text.
        reactive.SetText(fallback.empty() ? std::string() : fallback);
        // The key goes in with its underscores, while the object's name drops them: "__shop" makes
        // an object called "shop".
        reactive.SetStringsKey(caption);
        label = &reactive;
    }
    else
    {
        label = &rect.Owner().AddComponent<I18NText>();
        // A plain text may be in any script (a service's message, a name, a number): it draws with the
        // system font that suits it, not with the current language's.
        label->SetReactive(false);
        label->SetText(caption);
    }
    // A label takes no taps itself, so it does not get in the way of a button it is drawn on.
    label->SetRaycastTarget(false);
    label->SetFontSize(style.size);
    label->SetTextColour(style.colour);
    label->SetAlignment(style.alignment);
    label->SetAutoAlign(style.readingEdge);
    label->SetLineHeightScale(style.lineHeight);
    return *label;
}

Piece<I18NText> Label(std::string caption, LabelStyle style, std::string fallback)
{
    // The lambda owns copies of its arguments, because it runs after Label has returned and may
    // run more than once.
    return Piece<I18NText>([caption = std::move(caption), style,
                            fallback = std::move(fallback)](engine::RectTransform& parent) -> I18NText&
                           { return MakeLabel(parent, caption, style, fallback); });
}

Piece<I18NText> Title(std::string caption, std::string fallback)
{
    const Theme& theme = CurrentTheme();
    return Label(std::move(caption), Styled(theme.type.title, theme.colours.text), std::move(fallback));
}

Piece<I18NText> Heading(std::string caption, std::string fallback)
{
    const Theme& theme = CurrentTheme();
    return Label(std::move(caption), Styled(theme.type.heading, theme.colours.text), std::move(fallback));
}

Piece<I18NText> Body(std::string caption, std::string fallback)
{
    const Theme& theme = CurrentTheme();
    LabelStyle style = Styled(theme.type.body, theme.colours.text);
    // Body text often wraps, so its lines stand further apart than the default 1.15.
    style.lineHeight = 1.3f;
    return Label(std::move(caption), style, std::move(fallback));
}

Piece<I18NText> Caption(std::string caption, std::string fallback)
{
    const Theme& theme = CurrentTheme();
    return Label(std::move(caption), Styled(theme.type.caption, theme.colours.textMuted),
                 std::move(fallback));
}

Piece<I18NText> Amount(std::string text)
{
    const Theme& theme = CurrentTheme();
    LabelStyle style = Styled(theme.type.heading, theme.colours.text);
    style.alignment = engine::Alignment::MiddleLeft;
    // With this off the number stays on the left in right-to-left languages too.
    style.readingEdge = false;
    return Label(std::move(text), style);
}

} // namespace quillmere::widgets
