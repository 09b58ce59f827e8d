/*
 * Builds the app's buttons from one recipe: a background image that takes the press tints, and
 * over it a centred row with an optional icon and an optional caption. The public functions only
 * capture their texts and choose a Kind; MakeButton does the work once the Piece is given a
 * parent. The kind settles the sprite, the colours and how the button claims room in its parent's
 * layout.
 */
#include "text/widgets/button.h"

#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

#include <utility>

namespace quillmere::widgets
{
namespace
{
enum class Kind
{
    Primary,
    Secondary,
    Round
};

// These tints are shared by buttons of different background colours. White leaves the background
// as it was set, so resting, highlighted and selected look alike; pressed darkens it, and disabled
// also lowers its alpha to 0.45.
engine::Selectable::Colours PressColours()
{
    engine::Selectable::Colours colours;
    colours.normal = glm::vec4(1);
    colours.highlighted = glm::vec4(1);
    colours.selected = glm::vec4(1);
    colours.pressed = {0.72f, 0.72f, 0.76f, 1};
    colours.disabled = {0.6f, 0.6f, 0.66f, 0.45f};
    return colours;
}

// Either text may be empty, and its part is then not made. A button without a caption is named
// after its icon, such as "Button-close", which tells icon buttons apart in the object tree.
engine::Button& MakeButton(engine::RectTransform& parent, Kind kind, const std::string& icon,
                           const std::string& caption, const std::string& fallback)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect(caption.empty() ? "Button-" + icon : "Button", parent);
    auto& background = rect.Owner().AddComponent<engine::UiImage>();
    background.SetType(engine::UiImage::Type::Sliced);
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    // This ink suits the filled accent background. The round and outlined kinds replace it below
    // with the plain text colour, and it must be settled before the icon and caption are made.
    glm::vec4 ink = theme.colours.onAccent;
    if (kind == Kind::Round)
    {
        background.SetSprite(theme.Rounded(60));
        background.SetColour(theme.colours.raisedHigh);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({Theme::MinTarget, Theme::MinTarget});
        for (float side : {Theme::MinTarget})
        {
            element.SetMinWidth(side);
            element.SetMinHeight(side);
            element.SetPreferredWidth(side);
            element.SetPreferredHeight(side);
        }
        // With no flexible width, a row that has room to spare does not stretch the circle into a
        // wide pill.
        element.SetFlexibleWidth(0);
        ink = theme.colours.text;
    }
    else
    {
        // The outlined kind draws its border in the same text colour as its caption, leaving
        // accent fill to the primary kind.
        background.SetSprite(kind == Kind::Primary ? theme.Pill() : theme.Outline(72, 5));
        background.SetColour(kind == Kind::Primary ? theme.colours.accent : theme.colours.text);
        element.SetMinHeight(Theme::MinTarget);
        element.SetPreferredHeight(Theme::ButtonHeight);
        element.SetMinWidth(Theme::MinTarget * 2);
        element.SetPreferredWidth(Theme::Grid * 16);
        // Buttons side by side share the spare width equally through this. The minimum of two
        // touch targets, 240 units, still holds when the row is tight.
        element.SetFlexibleWidth(1);
        if (kind == Kind::Secondary)
            ink = theme.colours.text;
    }
    auto& button = rect.Owner().AddComponent<engine::Button>();
    // Only the background is the target graphic, so the tints are not applied to the icon or
    // caption.
    button.SetTargetGraphic(&background);
    button.SetColours(PressColours());

    // The content: icon and caption centred, on a row that mirrors for right-to-left text.
    auto& content = NewRect("Content", rect);
    auto& row = content.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({Theme::Grid * 2, Theme::Grid * 2, Theme::Grid / 2, Theme::Grid / 2});
    row.SetSpacing(Theme::Grid / 2);
    row.SetChildAlignment(engine::Alignment::MiddleCentre);
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, false);
    // The padding set above would take 48 units from two opposite sides of a 120-unit circle and
    // leave 24, too little for the 64-unit icon.
    if (kind == Kind::Round)
        row.SetPadding({});
    if (!icon.empty())
        MakeIcon(content, icon, kind == Kind::Round ? 64 : 56, ink);
    if (!caption.empty())
    {
        LabelStyle style;
        style.size = theme.type.body;
        style.colour = ink;
        style.alignment = engine::Alignment::MiddleCentre;
        style.readingEdge = false;
        style.lineHeight = 1.05f;
        auto& label = MakeLabel(content, caption, style, fallback);
        // The caption takes the room the icon leaves and wraps within it.
        auto& room = label.Owner().AddComponent<engine::LayoutElement>();
        // Beside an icon the caption claims no spare width, so the two stay together in the middle
        // of the row. Alone, it may spread over the whole row.
        room.SetFlexibleWidth(icon.empty() ? 1 : 0);
        room.SetLayoutPriority(0);
    }
    content.Owner().AddComponent<ReadingOrder>();
    return button;
}
} // namespace

Piece<engine::Button> PrimaryButton(std::string caption, std::string fallback)
{
    return Piece<engine::Button>([caption = std::move(caption), fallback = std::move(fallback)](
                                     engine::RectTransform& parent) -> engine::Button&
                                 { return MakeButton(parent, Kind::Primary, {}, caption, fallback); });
}

Piece<engine::Button> SecondaryButton(std::string caption, std::string fallback)
{
    return Piece<engine::Button>([caption = std::move(caption), fallback = std::move(fallback)](
                                     engine::RectTransform& parent) -> engine::Button&
                                 { return MakeButton(parent, Kind::Secondary, {}, caption, fallback); });
}

Piece<engine::Button> IconButton(std::string icon)
{
    // The empty caption makes MakeButton skip the label and take the name from the icon.
    return Piece<engine::Button>([icon = std::move(icon)](engine::RectTransform& parent) -> engine::Button&
                                 { return MakeButton(parent, Kind::Round, icon, {}, {}); });
}

Piece<engine::Button> PrimaryButtonWithIcon(std::string icon, std::string caption, std::string fallback)
{
    return Piece<engine::Button>(
        [icon = std::move(icon), caption = std::move(caption),
         fallback = std::move(fallback)](engine::RectTransform& parent) -> engine::Button&
        { return MakeButton(parent, Kind::Primary, icon, caption, fallback); });
}

} // namespace quillmere::widgets
