/*
 * Builds the search modal's objects and wires them to one another. The results area holds the
 * scroller and the shelf, which share one content rectangle, and a "no results" block beside that
 * content. The bar above holds the close button and the input field. The controller is created
 * first and receives handles to the shelf, the field, the placeholder and the message as they come
 * into being; it drives them from then on.
 */
#include "shell/search/search_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/content_category.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page.h"
#include "shell/search/search_bookshelf.h"
#include "shell/search/searchbar_modal.h"
#include "shell/widgets/scroller.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;
// Used both for the bar's height and for the top edge of the results, so the two meet without a
// gap or an overlap.
constexpr float BarHeight = 216;

// Pinned to the parent's top edge at full width, with the pivot on that edge, so a change of
// height grows the rectangle downwards only. The content relies on this when the shelf sets its
// height.
engine::RectTransform& Top(const std::string& name, engine::RectTransform& parent, float height)
{
    auto& rect = NewRect(name, parent);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}
} // namespace

SearchbarModal& BuildSearchModal(engine::RectTransform& view, Modal& modal, ShelfPosters* posters)
{
    const Theme& theme = CurrentTheme();
    view.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    auto& controller = view.Owner().AddComponent<SearchbarModal>();
    modal.SensitiveComponents.emplace_back(&controller);

    // The results, under the bar.
    auto& list = NewRect("Results", view);
    list.SetOffsetMax({0, -BarHeight});
    list.Owner().AddComponent<engine::UiImage>().SetColour({0, 0, 0, 0});
    list.Owner().AddComponent<engine::RectMask>();
    // Starts with no height; the shelf sets it to the sum of its rows each time it stacks them.
    auto& content = Top("Content", list, 0);
    auto& scroller = list.Owner().AddComponent<Scroller>();
    scroller.content = &content;
    auto& shelf = list.Owner().AddComponent<SearchBookshelf>();
    // Scroller and shelf must be given the same rectangle: the shelf places rows in it and sets
    // its height, and the scroller moves it.
    shelf.categoriesTransform = &content;
    shelf.scroller = &scroller;
    shelf.posters = posters;
    // The shelf calls this when it needs a new row, which keeps the building of rows out of its
    // own code.
    shelf.categoryPrefab = [](engine::RectTransform& parent) -> ContentCategory&
    { return BuildContentCategory(parent); };
    controller.searchBookshelf = &shelf;

    // A child of the results area and not of the content. The shelf stacks every active child of
    // the content, so in there the message would be positioned and counted as if it were a row.
    auto& empty = NewRect("NoResults", list);
    empty.SetAnchors({0, 1}, {1, 1});
    empty.SetPivot({0.5f, 1});
    empty.SetSizeDelta({-2 * Theme::ScreenMargin, 360});
    empty.SetAnchoredPosition({0, -Theme::Grid * 4});
    Column(Icon("search", 144, theme.colours.textMuted), Label("__NoSearchResults",
                                                               {.size = theme.type.body,
                                                                .colour = theme.colours.textMuted,
                                                                .alignment = engine::Alignment::UpperCentre,
                                                                .readingEdge = false},
                                                               "No stories match your search"))
        .BuildIn(empty);
    // Hidden until the controller finds that a text was entered and no row came of it.
    empty.Owner().SetActive(false);
    controller.ResultText = &empty.Owner();

    // The bar: the close button and the field.
    auto& bar = Top("Bar", view, BarHeight);
    bar.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.raised);
    auto& row = NewRect("Row", bar);
    row.SetOffsetMin({Theme::Grid, Theme::Grid * 2});
    row.SetOffsetMax({-Theme::ScreenMargin, -Theme::Grid});
    // Stays empty until the row is built, when Into stores the field in it. The controller can
    // therefore take it over only after BuildIn.
    engine::Handle<engine::InputField> input;
    // The captured references are good because the piece is built further down in this same
    // function; it must not be kept beyond it.
    auto field = Piece<engine::InputField>(
        [&controller, &theme](engine::RectTransform& parent) -> engine::InputField&
        {
            auto& rect = NewRect("Field", parent);
            auto& well = rect.Owner().AddComponent<engine::UiImage>();
            well.SetSprite(theme.Pill());
            well.SetType(engine::UiImage::Type::Sliced);
            well.SetColour(theme.colours.raisedHigh);
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            // The height is fixed to that of a button, while the flexible width lets the field
            // take what the close button leaves of the row.
            element.SetMinHeight(Theme::ButtonHeight);
            element.SetPreferredHeight(Theme::ButtonHeight);
            element.SetFlexibleWidth(1);
            auto& input = rect.Owner().AddComponent<engine::InputField>();
            // Limits a search to 60 characters.
            input.SetCharacterLimit(60);
            LabelStyle style{.size = theme.type.body,
                             .colour = theme.colours.text,
                             .alignment = engine::Alignment::MiddleLeft,
                             .lineHeight = 1};
            auto& placeholder = MakeLabel(rect, "__SearchPlaceholder",
                                          {.size = theme.type.body,
                                           .colour = theme.colours.textMuted,
                                           .alignment = engine::Alignment::MiddleLeft,
                                           .lineHeight = 1},
                                          "Search stories");
            auto& typed = MakeLabel(rect, "", style);
            // Both labels get the same inset on either side, so typed text begins exactly where
            // the placeholder stood and keeps clear of the rounded ends.
            for (auto* label : {&placeholder, &typed})
            {
                auto& text = static_cast<engine::RectTransform&>(label->GetTransform());
                text.SetOffsetMin({Theme::Grid * 2, 0});
                text.SetOffsetMax({-Theme::Grid * 2, 0});
            }
            // The controller reads the placeholder's text back from the field, so it has to be
            // registered here as well as handed over.
            input.SetPlaceholder(&placeholder);
            input.SetLabel(&typed);
            // This is the same label as the field's own placeholder. The controller notices that
            // when it copies the text and leaves the label alone.
            controller.PlaceholderI18NText = &placeholder.Owner();
            return input;
        });
    Row(IconButton("back").Named("Close").OnTap(
            []
            {
                if (auto* modals = ModalManager::Instance())
                    modals->Close();
            }),
        field.Into(input))
        .BuildIn(row);
    controller.SearchModalField = input;
    return controller;
}

} // namespace quillmere
