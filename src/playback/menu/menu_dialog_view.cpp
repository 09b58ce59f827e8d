/*
 * Builds the choice menu's object tree in code: a column anchored to the bottom of the canvas,
 * holding the option cards and, beneath them, a timer bar. The cards and the bar are built
 * inactive, to be switched on when they are needed. Each card carries its button and its
 * MenuDialogItem on the same object, which is how MenuDialog gets from a button to its item.
 */
#include "playback/menu/menu_dialog_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "playback/menu/menu_dialog.h"
#include "playback/menu/menu_dialog_item.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/badge.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;

void BuildOption(engine::RectTransform& column, int index)
{
    const Theme& theme = CurrentTheme();
    // Names count from 1, so index 0 becomes "Option1".
    auto& rect = NewRect("Option" + std::to_string(index + 1), column);
    auto& face = rect.Owner().AddComponent<engine::UiImage>();
    face.SetSprite(theme.Rounded(int(Theme::CardRadius)));
    face.SetType(engine::UiImage::Type::Sliced);
    face.SetColour(theme.colours.paper);
    auto& button = rect.Owner().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    engine::Selectable::Colours colours;
    colours.pressed = {0.80f, 0.76f, 0.70f, 1};
    colours.disabled = {1, 1, 1, 1}; // the item's own fade shows a disabled choice
    button.SetColours(colours);
    auto& group = rect.Owner().AddComponent<engine::CanvasGroup>();
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    element.SetMinHeight(Theme::ButtonHeight);
    element.SetFlexibleWidth(1);

    auto& row = rect.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({Theme::Grid * 2, Theme::Grid * 2, Theme::Grid * 1.5f, Theme::Grid * 1.5f});
    row.SetSpacing(Theme::Grid);
    row.SetChildAlignment(engine::Alignment::MiddleLeft);
    row.SetChildControlSize(true, true);
    // Nothing is stretched by default, so spare width goes only to a child that asks for it, as
    // the text does below.
    row.SetChildForceExpand(false, false);

    LabelStyle style;
    style.size = theme.type.body;
    style.colour = theme.colours.onPaper;
    style.alignment = engine::Alignment::MiddleLeft;
    style.lineHeight = 1.2f;
    auto& text = MakeLabel(rect, "", style);
    auto& room = text.Owner().AddComponent<engine::LayoutElement>();
    // The text takes the width left over, which pushes the badges to the trailing edge.
    room.SetFlexibleWidth(1);

    // The 0 is a placeholder; MenuDialogItem::Show writes the real price through costText.
    I18NText& price = PriceBadge(0).BuildIn(rect);
    I18NText& advert = AdvertBadge().BuildIn(rect);
    rect.Owner().AddComponent<ReadingOrder>();

    auto& item = rect.Owner().AddComponent<MenuDialogItem>();
    item.itemText = &text;
    item.costText = &price;
    // The item switches the label's parent, not the label alone, so the badge appears and
    // disappears as a whole.
    item.costGameObject = price.Owner().Parent();
    item.adsGameObject = advert.Owner().Parent();
    item.button = &button;
    item.canvasGroup = &group;
    rect.Owner().SetActive(false);
}

// Under the choices of a timed menu: a coral bar that shrinks as the time runs out. Shown only while a timer
// runs; the reader cannot move it.
void BuildTimerBar(engine::RectTransform& column)
{
    const Theme& theme = CurrentTheme();
    auto& track = NewRect("Timer", column);
    auto& element = track.Owner().AddComponent<engine::LayoutElement>();
    // Minimum and preferred height are equal, which keeps the bar thin whatever its sprite would
    // ask for.
    element.SetMinHeight(Theme::Grid / 2);
    element.SetPreferredHeight(Theme::Grid / 2);
    element.SetFlexibleWidth(1);
    auto& ground = track.Owner().AddComponent<engine::UiImage>();
    ground.SetSprite(theme.Rounded(6));
    ground.SetType(engine::UiImage::Type::Sliced);
    ground.SetColour({1, 1, 1, 0.22f});
    // Neither image takes raycasts, so the bar does not catch taps.
    ground.SetRaycastTarget(false);
    auto& fill = NewRect("Fill", track);
    auto& bar = fill.Owner().AddComponent<engine::UiImage>();
    bar.SetSprite(theme.Rounded(6));
    bar.SetType(engine::UiImage::Type::Sliced);
    bar.SetColour(theme.colours.accent);
    bar.SetRaycastTarget(false);
    auto& slider = track.Owner().AddComponent<engine::Slider>();
    // The slider sits on the track and resizes the fill, so setting its value is enough to move
    // the bar.
    slider.SetFillRect(&fill);
    // It runs out towards the reading edge.
    if (RightToLeft())
        slider.SetDirection(engine::Slider::Direction::RightToLeft);
    slider.SetInteractable(false);
    // Starts full; 1 is the whole time and 0 is none left.
    slider.SetValue(1);
    track.Owner().SetActive(false);
}
} // namespace

MenuDialog& BuildMenuDialog(engine::RectTransform& canvas, int buttons)
{
    auto& root = NewRect("MenuDialog", canvas);
    // Both anchors lie on the bottom edge and the pivot is at the column's foot, so the column
    // spans the canvas and grows upwards from a fixed height as choices are added.
    root.SetAnchors({0, 0}, {1, 0});
    root.SetPivot({0.5f, 0});
    root.SetAnchoredPosition({0, 744});
    // The width is relative to the anchors: a margin of 24 would make the column 48 narrower than
    // the canvas, 24 on either side.
    root.SetSizeDelta({-2 * Theme::ScreenMargin, 0});
    auto& column = root.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(Theme::Grid);
    column.SetChildAlignment(engine::Alignment::LowerCentre);
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    // The root has no height of its own, so the fitter takes it from the children's preferred
    // sizes.
    root.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    // Sibling order is layout order, so the timer bar has to be built after the cards to lie
    // beneath them.
    for (int i = 0; i < buttons; ++i)
        BuildOption(root, i);
    BuildTimerBar(root);
    // Added last, when the buttons already exist under the root.
    return root.Owner().AddComponent<MenuDialog>();
}

} // namespace quillmere
