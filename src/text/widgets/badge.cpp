/*
 * Builds a pill-shaped row of an icon and a caption, sized to what it holds. Badge does the
 * building; the other two functions only choose its icon, caption and colours. The returned Piece
 * holds a builder that needs a parent to run, so the rounded sprite and text size come from the
 * theme current at that moment, while PriceBadge and AdvertBadge pick their colours when they are
 * called.
 */
#include "text/widgets/badge.h"

#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere::widgets
{

Piece<I18NText> Badge(std::string icon, std::string caption, glm::vec4 colour, glm::vec4 ink,
                      std::string fallback)
{
    // The strings are captured by value because the builder can run after Badge has returned.
    return Piece<I18NText>(
        [icon = std::move(icon), caption = std::move(caption), colour, ink,
         fallback = std::move(fallback)](engine::RectTransform& parent) -> I18NText&
        {
            const Theme& theme = CurrentTheme();
            auto& rect = NewRect("Badge", parent);
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            auto& pill = rect.Owner().AddComponent<engine::UiImage>();
            pill.SetSprite(theme.Rounded(36));
            pill.SetType(engine::UiImage::Type::Sliced);
            pill.SetColour(colour);
            pill.SetRaycastTarget(false);
            auto& row = rect.Owner().AddComponent<engine::HorizontalLayoutGroup>();
            row.SetPadding({Theme::Grid, Theme::Grid, Theme::Grid / 3, Theme::Grid / 3});
            row.SetSpacing(Theme::Grid / 3);
            row.SetChildAlignment(engine::Alignment::MiddleCentre);
            row.SetChildControlSize(true, true);
            row.SetChildForceExpand(false, false);
            // The row's preferred size is its icon, caption, gap and padding together. The fitter
            // applies it to the rectangle, so a longer caption set later widens the pill.
            auto& fitter = rect.Owner().AddComponent<engine::ContentSizeFitter>();
            fitter.SetHorizontalFit(engine::ContentSizeFitter::Fit::PreferredSize);
            fitter.SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);
            // Inside a row or column the badge keeps its own size.
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            element.SetFlexibleWidth(0);
            element.SetFlexibleHeight(0);
            // The icon stands 8 units larger than the caption's text size and shares its ink.
            MakeIcon(rect, icon, theme.type.caption + 8, ink);
            LabelStyle style;
            style.size = theme.type.caption;
            style.colour = ink;
            style.alignment = engine::Alignment::MiddleCentre;
            style.readingEdge = false;
            style.lineHeight = 1;
            auto& label = MakeLabel(rect, caption, style, fallback);
            rect.Owner().AddComponent<ReadingOrder>();
            return label;
        });
}

Piece<I18NText> PriceBadge(int gems)
{
    // The number itself is the caption, so 30 gems shows "30", and the fallback stays at its empty
    // default.
    const Theme& theme = CurrentTheme();
    return Badge("gem", std::to_string(gems), theme.colours.gem, theme.colours.onGem);
}

Piece<I18NText> AdvertBadge(std::string caption, std::string fallback)
{
    const Theme& theme = CurrentTheme();
    return Badge("advert", std::move(caption), theme.colours.accent, theme.colours.onAccent,
                 std::move(fallback));
}

} // namespace quillmere::widgets
