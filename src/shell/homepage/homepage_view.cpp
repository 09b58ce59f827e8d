/*
 * Builds the homepage's whole object tree in code and returns handles to the parts that
 * controllers need. Small helpers make edge-anchored strips, filled images, buttons, chips and
 * tabs, and the builder puts them together. The order matters: the scroller is made before the
 * carousel, whose vertical drags it takes, and the shelf is made after the offline panel and the
 * carousel, which receive it at the end. Taps are bound through components on the built objects,
 * and callbacks that reach other components do so through handles checked at the time of the tap.
 */
#include "shell/homepage/homepage_view.h"

#include "core/sharing/sharing.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/bookshelf.h"
#include "shell/homepage/content_category.h"
#include "shell/homepage/homepage_header.h"
#include "shell/homepage/offline_mode_panel.h"
#include "shell/homepage/poster_carousel.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page.h"
#include "shell/navigation/page_manager.h"
#include "shell/widgets/drag_passthrough.h"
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

// The header and the tab bar take these heights off the view, and the list is inset by the same
// two values, so changing one moves the list's edge with it.
constexpr float HeaderHeight = 192;
constexpr float TabBarHeight = 192;
constexpr float SearchHeight = 168;
constexpr float BannerHeight = 492;
constexpr float PipsHeight = 64;

// Spans the parent's width along its top or bottom edge. The pivot lies on that same edge, so the
// height extends inwards and a top strip moves down with a negative y. A width delta of 0 means
// the parent's full width; in a parent 1000 wide, a delta of -40 would give 960.
engine::RectTransform& Strip(const std::string& name, engine::RectTransform& parent, float height, bool top)
{
    auto& rect = NewRect(name, parent);
    rect.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rect.SetPivot({0.5f, top ? 1.0f : 0.0f});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

engine::UiImage& Fill(engine::RectTransform& rect, glm::vec4 colour, int radius = 0)
{
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    // With radius 0 the image keeps no sprite and is a plain rectangle. A rounded sprite is drawn
    // sliced, so its corners keep their shape at whatever size the rectangle has.
    if (radius > 0)
    {
        image.SetSprite(CurrentTheme().Rounded(radius));
        image.SetType(engine::UiImage::Type::Sliced);
    }
    image.SetColour(colour);
    return image;
}

engine::Button& Pressable(engine::RectTransform& rect, engine::UiImage& target)
{
    auto& button = rect.Owner().AddComponent<engine::Button>();
    button.SetTargetGraphic(&target);
    engine::Selectable::Colours colours;
    colours.pressed = {0.72f, 0.72f, 0.76f, 1};
    // Plain white, so that a disabled button gets no tint of its own, unlike a pressed one.
    colours.disabled = {1, 1, 1, 1};
    button.SetColours(colours);
    return button;
}

// A balance chip: an icon and an amount on a dark pill.
I18NText& Chip(engine::RectTransform& parent, const std::string& name, const std::string& icon,
               glm::vec4 tint)
{
    const Theme& theme = CurrentTheme();
    auto& chip = NewRect(name, parent);
    chip.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    chip.SetSizeDelta({232, 96});
    // The minimum equals the preferred size, so a crowded row does not squeeze the chip below 232
    // by 96.
    auto& element = chip.Owner().AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(232);
    element.SetPreferredHeight(96);
    element.SetMinWidth(232);
    element.SetMinHeight(96);
    // The radius of 48 is half the height of 96, which makes the ends full half circles.
    Fill(chip, theme.colours.raised, 48);
    // Into fills this handle while the row is built, so it may be dereferenced only after BuildIn.
    // The "0" is a placeholder until the header sets the real balance.
    engine::Handle<I18NText> amount;
    Row(Icon(icon, 56, tint), Amount("0").Into(amount)).BuildIn(chip);
    return *amount;
}

void Tab(engine::RectTransform& bar, const std::string& icon, const std::string& caption,
         const std::string& fallback, std::function<void()> open, bool current)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Tab-" + icon, bar);
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    // Each tab has the same flexible weight, so the four of them share the bar's width equally.
    element.SetFlexibleWidth(1);
    element.SetFlexibleHeight(1);
    // Alpha 0 keeps the tab's own background unseen while still giving the button a graphic as its
    // target.
    auto& background = Fill(rect, {1, 1, 1, 0});
    auto& button = Pressable(rect, background);
    // The highlight is chosen while building and is not changed here later.
    glm::vec4 ink = current ? theme.colours.accent : theme.colours.textMuted;
    // The icon's 80 and the caption's 68 take 148 of the bar's 192, which leaves 44 for the insets
    // at both edges and the gap between them.
    auto& iconRect = Strip("Icon", rect, 80, true);
    iconRect.SetAnchoredPosition({0, -Theme::Grid});
    MakeIcon(iconRect, icon, 72, ink);
    auto& captionRect = Strip("Caption", rect, 68, false);
    captionRect.SetAnchoredPosition({0, Theme::Grid / 2});
    MakeLabel(captionRect, caption,
              {.size = theme.type.caption * 0.85f,
               .colour = ink,
               .alignment = engine::Alignment::MiddleCentre,
               .readingEdge = false},
              fallback);
    // The bindings component sits on the tab itself and keeps the subscription, so the tap works
    // for as long as the tab exists.
    rect.Owner().AddComponent<TapBindings>().Keep(button.OnClick.Subscribe(std::move(open)));
}

// The ownership label at the foot of the list: the notice, the player id and the app version once logged
// in; a tap copies the id.
engine::GameObject& Copyright(engine::RectTransform& content)
{
    const Theme& theme = CurrentTheme();
    auto& foot = Strip("Copyright", content, 168, true);
    // The single space only holds the place; the notice writes its text later through setText.
    auto& label = MakeLabel(foot, " ",
                            {.size = theme.type.caption,
                             .colour = theme.colours.textMuted,
                             .alignment = engine::Alignment::MiddleCentre,
                             .readingEdge = false});
    label.Owner().GetComponent<engine::RectTransform>()->Stretch();
    auto& notice = foot.Owner().AddComponent<CopyrightText>();
    // The notice knows its label only through this callback, and the handle makes a late call
    // harmless once the label is gone.
    notice.setText = [handle = engine::Handle<I18NText>(&label)](const std::string& text)
    {
        if (auto* alive = handle.Get())
            alive->SetText(text);
    };
    // The kit's labels let taps through; this one takes them.
    label.SetRaycastTarget(true);
    auto& button = label.Owner().AddComponent<engine::Button>();
    label.Owner().AddComponent<TapBindings>().Keep(button.OnClick.Subscribe(
        [target = engine::Handle<CopyrightText>(&notice)]
        {
            if (auto* alive = target.Get())
                alive->OnCopyrightTextClicked();
        }));
    return foot.Owner();
}

void OpenPage(const std::string& tag)
{
    if (auto* pages = PageManager::Instance())
        pages->Open(tag, true, {});
}

void OpenModal(const std::string& tag)
{
    if (auto* modals = ModalManager::Instance())
        modals->Open(tag);
}
} // namespace

HomepageView BuildHomepage(engine::RectTransform& view, Page&, ShelfPosters* posters)
{
    const Theme& theme = CurrentTheme();
    HomepageView built;
    Fill(view, theme.colours.ground);

    // The list between the bars, scrolling vertically.
    auto& list = NewRect("List", view);
    // The offsets take the tab bar off the bottom and the header off the top: a view 1920 high
    // leaves 1920 - 192 - 192 = 1536 for the list.
    list.SetOffsetMin({0, TabBarHeight});
    list.SetOffsetMax({0, -HeaderHeight});
    Fill(list, {0, 0, 0, 0});
    list.Owner().AddComponent<engine::RectMask>();
    auto& content = Strip("Content", list, 0, true);
    auto& scroller = list.Owner().AddComponent<Scroller>();
    scroller.content = &content;
    scroller.direction = Scroller::Direction::Vertical;

    // The offline header, shown only in offline mode.
    auto& offline = Strip("OfflineHeader", content, 168, true);
    auto& offlineCard = NewRect("Card", offline);
    offlineCard.SetOffsetMin({Theme::ScreenMargin, Theme::Grid});
    offlineCard.SetOffsetMax({-Theme::ScreenMargin, -Theme::Grid / 2});
    Fill(offlineCard, theme.colours.raisedHigh, 36);
    auto& panel = offline.Owner().AddComponent<OfflineModePanel>();
    built.offlinePanel = &panel;
    auto& offlineRow = NewRect("Row", offlineCard);
    offlineRow.SetOffsetMin({Theme::Grid, 0});
    offlineRow.SetOffsetMax({-Theme::Grid, 0});
    // Filled by Into when the row is built, which is why the tap is bound after BuildIn and checks
    // the handle first.
    engine::Handle<engine::Button> reload;
    Row(Icon("cloud-off", 56, theme.colours.danger),
        Label("__OfflineHeader",
              {.size = theme.type.caption,
               .colour = theme.colours.text,
               .alignment = engine::Alignment::MiddleLeft},
              "You're offline"),
        Spacer(), IconButton("retry").Into(reload).Named("Reload"))
        .BuildIn(offlineRow);
    if (auto* button = reload.Get())
        offline.Owner().AddComponent<TapBindings>().Keep(button->OnClick.Subscribe(
            [handle = engine::Handle<OfflineModePanel>(&panel)]
            {
                if (auto* alive = handle.Get())
                    alive->resetOfflineMode();
            }));

    // The search field: a pill that opens the search modal.
    auto& search = Strip("SearchBar", content, SearchHeight, true);
    auto& field = NewRect("Field", search);
    field.SetOffsetMin({Theme::ScreenMargin, Theme::Grid});
    field.SetOffsetMax({-Theme::ScreenMargin, 0});
    auto& fieldImage = Fill(field, theme.colours.raised, 60);
    auto& searchButton = Pressable(field, fieldImage);
    auto& fieldRow = NewRect("Row", field);
    fieldRow.SetOffsetMin({Theme::Grid * 2, 0});
    fieldRow.SetOffsetMax({-Theme::Grid * 2, 0});
    // The prompt and the typed text are two labels in one row. Both go out through the returned
    // view, so that the search modal's controller can drive them.
    engine::Handle<I18NText> placeholder, typed;
    LabelStyle hint{.size = theme.type.body,
                    .colour = theme.colours.textMuted,
                    .alignment = engine::Alignment::MiddleLeft};
    LabelStyle text{
        .size = theme.type.body, .colour = theme.colours.text, .alignment = engine::Alignment::MiddleLeft};
    Row(Icon("search", 64, theme.colours.textMuted),
        Label("__SearchPlaceholder", hint, "Search stories").Into(placeholder), Label("", text).Into(typed),
        Spacer())
        .BuildIn(fieldRow);
    built.searchBar = &search.Owner();
    built.searchFieldText = typed;
    built.searchPlaceholder = placeholder;
    (void)searchButton;

    // The banner carousel with its pips.
    auto& carouselRect = Strip("Carousel", content, BannerHeight + PipsHeight + Theme::Grid, true);
    auto& banners = Strip("Banners", carouselRect, BannerHeight, true);
    // Replaces the strip's full width with one that is a ScreenMargin smaller on each side. The
    // height is given again because the call sets both values.
    banners.SetSizeDelta({-2 * Theme::ScreenMargin, BannerHeight});
    banners.SetAnchoredPosition({0, -Theme::Grid});
    banners.Owner().AddComponent<engine::RectMask>().SetCornerRadius(Theme::CardRadius);
    auto& pageView = banners.Owner().AddComponent<engine::PageView>();
    // A swipe across the banners turns them; one up or down scrolls the page, as anywhere else on it.
    auto& swipes = pageView.Content().Owner().AddComponent<DragPassthrough>();
    // The component sits on the page view's content, where the banners are dragged, and sends
    // sideways drags to the page view and vertical ones to the list's scroller.
    swipes.horizontalTarget = &pageView;
    swipes.SetVerticalTarget(&scroller);
    auto& pipsRect = Strip("Pips", carouselRect, PipsHeight, false);
    auto& pips = carouselRect.Owner().AddComponent<CarouselPipSet>();
    pips.pipsTransform = &pipsRect;
    auto& carousel = carouselRect.Owner().AddComponent<PosterCarousel>();
    carousel.scrollSnap = &pageView;
    carousel.containerGameObject = &carouselRect.Owner();
    carousel.pips = &pips;
    carousel.posters = posters;
    carousel.itemPrefab = [](engine::RectTransform& parent) -> PosterCarouselItem&
    { return BuildPosterCarouselItem(parent); };
    auto& ticker = carouselRect.Owner().AddComponent<CarouselTicker>();
    ticker.scrollSnap = &pageView;
    // Switched off after everything on it is connected. The carousel holds this same object as its
    // container, and the homepage's start later calls Show on it.
    carouselRect.Owner().SetActive(false);
    built.carousel = &carousel;

    // The shelf's rows follow in the same list, with the "more coming" line below them.
    auto& loading = Strip("LoadingText", content, 120, true);
    MakeLabel(loading, "__LoadingMore",
              {.size = theme.type.caption,
               .colour = theme.colours.textMuted,
               .alignment = engine::Alignment::MiddleCentre,
               .readingEdge = false},
              "Loading more stories…");
    // The line starts hidden; the shelf receives the object below as its loadingText.
    loading.Owner().SetActive(false);
    auto& copyright = Copyright(content);
    auto& shelf = content.Owner().AddComponent<Bookshelf>();
    // The shelf's rows go into the same content as the search field and the carousel, so
    // everything scrolls together.
    shelf.categoriesTransform = &content;
    shelf.loadingText = &loading.Owner();
    shelf.footer = &copyright;
    shelf.scroller = &scroller;
    shelf.posters = posters;
    shelf.categoryPrefab = [](engine::RectTransform& parent) -> ContentCategory&
    { return BuildContentCategory(parent); };
    built.bookshelf = &shelf;
    // The offline panel and the carousel were made before the shelf existed, so they get it only
    // now. The panel uses it to restack the list when the offline header appears or goes.
    panel.bookshelf = &shelf;
    carousel.bookshelf = &shelf;

    // The balance bar.
    auto& header = Strip("Header", view, HeaderHeight, true);
    Fill(header, theme.colours.ground);
    auto& headerRow = NewRect("Row", header);
    headerRow.SetOffsetMin({Theme::ScreenMargin, 0});
    headerRow.SetOffsetMax({-Theme::ScreenMargin, 0});
    auto& bar = header.Owner().AddComponent<HomepageHeader>();
    engine::Handle<engine::LinearLayoutGroup> headerLayout;
    Row(Label("__AppTitle",
              {.size = theme.type.title,
               .colour = theme.colours.text,
               .alignment = engine::Alignment::MiddleLeft},
              "Quillmere"),
        Spacer())
        .Into(headerLayout)
        .BuildIn(headerRow);
    if (auto* layout = headerLayout.Get())
    {
        // The chips are added to the rect that carries the layout group, after the title and the
        // spacer, so the spacer pushes them to the far end. The cast to a reference throws if that
        // transform is not a RectTransform.
        auto& row = dynamic_cast<engine::RectTransform&>(layout->Owner().GetTransform());
        bar.gemText = &Chip(row, "Gems", "gem", theme.colours.gem);
        bar.keyText = &Chip(row, "Keys", "key", theme.colours.standIn);
        // Chip answers the amount label, not the pill around it, so the pill is looked up by name;
        // these names must match the ones passed to Chip above.
        bar.gemChip = row.Owner().FindChild("Gems");
        bar.keyChip = row.Owner().FindChild("Keys");
    }
    built.header = &bar;

    // The tab bar.
    auto& tabs = Strip("Tabs", view, TabBarHeight, false);
    Fill(tabs, theme.colours.raised);
    auto& tabRow = tabs.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    tabRow.SetChildControlSize(true, true);
    tabRow.SetChildForceExpand(true, true);
    // The first three tabs open pages and the last opens a modal. The icon name also names the
    // tab's object, as in "Tab-home".
    Tab(tabs, "home", "__TabHome", "Home", [] { OpenPage("homepage"); }, true);
    Tab(tabs, "leaderboard", "__TabLeaderboard", "Leaderboard", [] { OpenPage("leaderboard"); }, false);
    Tab(tabs, "group", "__TabReferrals", "Invite", [] { OpenPage("referrals"); }, false);
    Tab(tabs, "settings", "__TabSettings", "Settings", [] { OpenModal("settings"); }, false);
    tabs.Owner().AddComponent<ReadingOrder>();
    return built;
}

} // namespace quillmere
