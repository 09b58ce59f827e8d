/*
 * Builds in code the object trees of a homepage row and of one story tile, and stores the parts in
 * the components that will drive them. The row is a title over a sideways scrolling strip; the
 * tile is a poster with a progress bar and a box for a title. Only the empty structure is made
 * here: no story or category is read, and the caller works on through the returned component. Both
 * functions place their parts with the two helpers below, which measure from the parent's top
 * edge.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/content_category.h"
#include "shell/homepage/content_category_item.h"
#include "shell/widgets/drag_passthrough.h"
#include "shell/widgets/scroller.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/label.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using widgets::CurrentTheme;
using widgets::NewRect;
using widgets::Theme;

// A rectangle hung from the top-left of its parent.
engine::RectTransform& TopLeft(const std::string& name, engine::RectTransform& parent, glm::vec2 size)
{
    // Anchor and pivot are both the top-left corner, since y grows upwards and 1 is the top. At
    // offset zero the two corners meet; moving the rectangle down takes a negative y.
    auto& rect = NewRect(name, parent);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// Stretched across the top of its parent.
engine::RectTransform& TopStrip(const std::string& name, engine::RectTransform& parent, float height)
{
    // The anchors span the parent's width, so the x of the size delta is added to that width: 0 is
    // exactly as wide as the parent, a negative value is narrower.
    auto& rect = NewRect(name, parent);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}
} // namespace

ContentCategoryItem& BuildContentCategoryItem(engine::RectTransform& parent)
{
    const Theme& theme = CurrentTheme();
    using Item = ContentCategoryItem;
    // The tile is three title lines taller than its poster, while the title's own box is two lines
    // high. The progress bar and the title both start at the tile's top edge; the tile gets their
    // transforms so that they can be placed later.
    auto& rect = TopLeft("Tile", parent, {Item::Width, Item::PosterHeight + 3 * Item::TitleLineHeight});
    auto& tile = rect.Owner().AddComponent<Item>();

    // The poster on a rounded well that shows while the picture is on its way.
    auto& frame = TopLeft("Poster", rect, {Item::Width, Item::PosterHeight});
    auto& well = frame.Owner().AddComponent<engine::UiImage>();
    well.SetSprite(theme.Rounded(32));
    well.SetType(engine::UiImage::Type::Sliced);
    well.SetColour(theme.colours.raisedHigh);
    // The mask has the same corner radius as the well's sprite, so a square picture does not stick
    // out past the rounded corners.
    frame.Owner().AddComponent<engine::RectMask>().SetCornerRadius(32);
    auto& picture = NewRect("Picture", frame);
    auto& poster = picture.Owner().AddComponent<engine::RawImage>();
    // Taps pass through the picture to the well behind it, which is the button's target graphic.
    poster.SetRaycastTarget(false);
    tile.posterImage = &poster;
    tile.imageRectTransform = &frame;
    auto& button = rect.Owner().AddComponent<engine::Button>();
    button.SetTargetGraphic(&well);
    engine::Selectable::Colours pressed;
    pressed.pressed = {0.72f, 0.72f, 0.76f, 1};
    button.SetColours(pressed);
    tile.button = &button;
    // The click handler holds a handle, not a reference, and looks the tile up at each click, so a
    // click after the tile has gone does nothing. TapBindings keeps the subscription, which would
    // otherwise end with this function.
    engine::Handle<Item> self(&tile);
    rect.Owner().AddComponent<widgets::TapBindings>().Keep(button.OnClick.Subscribe(
        [self]
        {
            if (auto* alive = self.Get())
                alive->OnClicked();
        }));

    // The reader's progress: a teal fill on a dark track under the poster.
    auto& track = TopStrip("Progress", rect, Item::ProgressHeight);
    auto& trackImage = track.Owner().AddComponent<engine::UiImage>();
    trackImage.SetSprite(theme.Rounded(6));
    trackImage.SetType(engine::UiImage::Type::Sliced);
    trackImage.SetColour(theme.colours.raisedHigh);
    trackImage.SetRaycastTarget(false);
    auto& fillRect = NewRect("Fill", track);
    auto& fill = fillRect.Owner().AddComponent<engine::UiImage>();
    // Progress is drawn as the filled share of the image's width, so the bar's rectangle need not
    // be resized as the value changes.
    fill.SetType(engine::UiImage::Type::Filled);
    fill.SetFillMethod(engine::UiImage::FillMethod::Horizontal);
    fill.SetColour(theme.colours.gem);
    fill.SetRaycastTarget(false);
    tile.progressBar = &fill;
    tile.progressBarTransform = &track;

    // The title's label is made when the tile first shows a title.
    auto& title = TopStrip("Title", rect, 2 * Item::TitleLineHeight);
    tile.textTransform = &title;
    // The function captures nothing and reads the theme when it is called, so the label takes the
    // theme of that moment and not the one the tile was built with.
    tile.makeTitle = [](engine::RectTransform& box) -> I18NText&
    {
        auto& label = widgets::MakeLabel(
            box, "", {.size = 30, .colour = CurrentTheme().colours.text, .lineHeight = 1.2f});
        // Story titles are in the UI language: its font draws them.
        label.SetReactive(true);
        // The title under the poster opens the story as the poster does.
        label.SetRaycastTarget(true);
        return label;
    };
    // The tile is returned switched off; it stays unseen until it is activated.
    rect.Owner().SetActive(false);
    return tile;
}

ContentCategory& BuildContentCategory(engine::RectTransform& parent)
{
    const Theme& theme = CurrentTheme();
    auto& rect = TopStrip("Category", parent, 640);
    auto& row = rect.Owner().AddComponent<ContentCategory>();

    auto& titleRect = TopStrip("Title", rect, ContentCategory::TitleHeight);
    // Narrower by one margin on each side, as the pivot is in the middle: with a margin of 40, a
    // row 1080 wide would give a title 1000 wide.
    titleRect.SetSizeDelta({-2 * Theme::ScreenMargin, ContentCategory::TitleHeight});
    titleRect.SetAnchoredPosition({0, -ContentCategory::Spacing});
    auto& title =
        widgets::MakeLabel(titleRect, "", {.size = theme.type.heading * 0.8f, .colour = theme.colours.text});
    row.titleText = &title;
    row.textTransform = &titleRect;

    // The sideways strip: a scroller over the tiles, which hands vertical drags to the shelf.
    auto& strip = TopStrip("Strip", rect, ContentCategoryItem::PosterHeight);
    // The image is invisible but gives the strip a surface of its own, so that drags starting
    // between tiles are caught too.
    auto& hit = strip.Owner().AddComponent<engine::UiImage>();
    hit.SetColour({0, 0, 0, 0});
    auto& items = NewRect("Items", strip);
    // Hung from the strip's top-left corner, so the content grows to the right from the strip's
    // start.
    items.SetAnchors({0, 1}, {0, 1});
    items.SetPivot({0, 1});
    items.SetAnchoredPosition({0, 0});
    auto& scroller = strip.Owner().AddComponent<Scroller>();
    scroller.content = &items;
    scroller.direction = Scroller::Direction::Horizontal;
    // Just the horizontal target is set here. The vertical one belongs to the shelf around the
    // row, and is reached through the row's dragPassthrough.
    auto& passthrough = strip.Owner().AddComponent<DragPassthrough>();
    passthrough.horizontalTarget = &scroller;
    row.scrollerTransform = &strip;
    row.itemsTransform = &items;
    row.scroller = &scroller;
    row.dragPassthrough = &passthrough;
    return row;
}

} // namespace quillmere
