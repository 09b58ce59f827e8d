/*
 * Builds the first-run canvas in code: the question screen, and a quick-start screen beside it
 * that starts hidden. BuildFirstRunScreens creates the FirstTimeScreenManager first, then has the
 * helpers build the tiles, the age field and the quick-start list and store handles to them in its
 * fields. Taps run back through subscriptions to the same components. The manager is returned
 * disabled and its screen invisible, so nothing is asked until it is enabled and shown.
 */
#include "shell/onboarding/onboarding_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "playback/onboarding/onboarding_voice_view.h"
#include "shell/onboarding/first_time_screen_manager.h"
#include "shell/onboarding/quick_start_screen_manager.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace quillmere
{
using namespace widgets;
using engine::RectTransform;

namespace
{
// The three tiles take 3 * 288 = 864 units across, plus two gaps of twice Theme::Grid; a wider
// tile or a fourth one has to fit the row as well.
constexpr float GenderTileWidth = 288;
constexpr float GenderTileHeight = 336;

// Opens the field's list over the field and downwards, over what comes after it and never over the text
// above it: the list takes the room down to the screen's edge, its last row cut so that it reads as one
// that scrolls. Where fewer than three rows fit, the list stays where the dropdown put it. Runs after the
// dropdown's own tap handler, which has just opened the list.
class ListBelow : public engine::Component, public engine::PointerClickHandler
{
public:
    engine::Handle<engine::Dropdown> dropdown;
    // Has to equal the item height given to the dropdown in BuildAgeChoice, because the list's
    // height and the place of its cut are worked out from it.
    float rowHeight = Theme::MinTarget;
    // How much of the row under the last whole one shows.
    float cut = 40;

    void OnPointerClick(engine::PointerEventData&) override
    {
        auto* list = dropdown.Get();
        // No popup means that the tap left the list closed, so there is nothing to place.
        engine::GameObject* popup = list ? list->Popup() : nullptr;
        engine::GameObject* panel = popup ? popup->FindChild("List") : nullptr;
        if (!panel)
            return;
        auto* canvas = GetComponentInParent<engine::Canvas>();
        // The world rectangle is divided by the canvas scale to get the units that sizes and
        // positions use: an edge at 1500 with a scale of 1.5 becomes 1000. Without a canvas, or
        // with a scale of zero, 1 is used, which also avoids dividing by zero.
        const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
        const engine::UiRect field = RectOf(Owner()).WorldRect();
        const float top = (field.Min().y + field.size.y) / scale;
        // The list may cover the field itself, so the room is counted from the field's top edge,
        // less one Theme::Grid kept free at the bottom.
        const float room = top - Theme::Grid;
        const float all = rowHeight * static_cast<float>(list->Options().size());
        if (room < 3 * rowHeight)
            return;
        // A list that fits keeps its full height. Otherwise whole rows are counted after setting
        // the cut aside: with rows of 100, 28 options and a room of 950, floor(910 / 100) = 9
        // rows, so the height is 940 and 40 units of the tenth row show.
        const float height = all <= room ? all : std::floor((room - cut) / rowHeight) * rowHeight + cut;
        // A card, as the field is rounded.
        if (auto* face = panel->GetComponent<engine::UiImage>())
        {
            face->SetSprite(CurrentTheme().Rounded(static_cast<int>(Theme::CardRadius)));
            face->SetType(engine::UiImage::Type::Sliced);
        }
        if (auto* mask = panel->GetComponent<engine::RectMask>())
            mask->SetCornerRadius(Theme::CardRadius);
        auto& rect = RectOf(*panel);
        rect.SetSizeDelta({rect.SizeDelta().x, height});
        // The position follows from the height so that the list's top stays on the field's top: a
        // top of 1000 and a height of 940 put it at 60.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, top - height});
    }
};

// The object stays active; only its drawing and its input are held back until the group is shown.
// It adds a group without looking for an existing one, so call it once for an object.
engine::CanvasGroup& HiddenGroup(engine::GameObject& object)
{
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    return group;
}

// The sliced type stretches the middle of the sprite and leaves its corners alone, so one rounded
// sprite serves faces of different sizes.
engine::UiImage& Face(RectTransform& rect, glm::vec4 colour, int radius)
{
    auto& face = rect.Owner().AddComponent<engine::UiImage>();
    face.SetSprite(CurrentTheme().Rounded(radius));
    face.SetType(engine::UiImage::Type::Sliced);
    face.SetColour(colour);
    return face;
}

GenderButton& BuildGenderTile(RectTransform& row, FirstTimeScreenManager& manager, const std::string& tag,
                              const std::string& icon, const std::string& key)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Gender-" + tag, row);
    // The tile states its wishes through a LayoutElement, as the row it sits in does the placing.
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(GenderTileWidth);
    element.SetPreferredHeight(GenderTileHeight);
    auto& face = Face(rect, theme.colours.raised, int(Theme::CardRadius));
    auto& tap = rect.Owner().AddComponent<engine::Button>();
    tap.SetTargetGraphic(&face);
    engine::Selectable::Colours colours;
    colours.pressed = {0.72f, 0.72f, 0.76f, 1};
    tap.SetColours(colours);
    auto& button = rect.Owner().AddComponent<GenderButton>();
    button.genderTag = tag;
    button.manager = &manager;
    // The same image is the button's target graphic and the one that HighlightIfMatching
    // recolours, so press feedback and choice show on one face.
    button.imageComponent = &face;
    button.activeColour = theme.colours.accent;
    button.inactiveColour = theme.colours.raised;
    // Both states use one key, so choosing a tile changes its colour and size but not its caption.
    button.activeStringKey = key;
    button.inactiveStringKey = key;

    auto& mark = NewRect("Icon", rect);
    // Anchor and pivot are both at the top centre, so the negative offset moves the icon down from
    // the tile's upper edge.
    mark.SetAnchors({0.5f, 1}, {0.5f, 1});
    mark.SetPivot({0.5f, 1});
    mark.SetSizeDelta({144, 144});
    mark.SetAnchoredPosition({0, -Theme::Grid * 3});
    MakeIcon(mark, icon, 132, theme.colours.text);
    auto& caption = NewRect("Caption", rect);
    caption.SetAnchors({0, 0}, {1, 0});
    caption.SetPivot({0.5f, 0});
    // The anchors span the tile's width, so a width of minus two Theme::Grid leaves one free on
    // each side.
    caption.SetSizeDelta({-Theme::Grid * 2, 96});
    caption.SetAnchoredPosition({0, Theme::Grid * 2});
    auto& label = MakeLabel(caption, key,
                            {.size = theme.type.body,
                             .colour = theme.colours.text,
                             .alignment = engine::Alignment::MiddleCentre,
                             .readingEdge = false});
    button.textComponent = &label;
    // The callback goes through a handle, so a tap that arrives after the component is gone does
    // nothing. TapBindings holds the subscription on the tile's own object.
    engine::Handle<GenderButton> handle(&button);
    rect.Owner().AddComponent<TapBindings>().Keep(tap.OnClick.Subscribe(
        [handle]
        {
            if (handle)
                handle->OnClick();
        }));
    return button;
}

// Everything sits on one object: the face, the dropdown, the list placement and the AgeDropdown
// logic. The options are not filled in here; AgeDropdown::Show does that once a gender is picked.
AgeDropdown& BuildAgeChoice(RectTransform& parent, FirstTimeScreenManager& manager)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Age", parent);
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(Theme::ButtonHeight);
    // The minimum equals the preferred height, so a tight column can't squeeze the field.
    element.SetMinHeight(Theme::ButtonHeight);
    auto& face = Face(rect, theme.colours.raisedHigh, 72);
    auto& dropdown = rect.Owner().AddComponent<engine::Dropdown>();
    dropdown.SetTargetGraphic(&face);
    dropdown.SetItemHeight(Theme::MinTarget);
    dropdown.SetListColours(theme.colours.raised, theme.colours.raised);
    // Added after the Dropdown on the same object, because it works on the popup which the
    // dropdown's handler opens for the same tap.
    auto& below = rect.Owner().AddComponent<ListBelow>();
    below.dropdown = dropdown;
    // Each age in the list reads as the field does: body text, centred, on its own row.
    dropdown.SetItemBuilder(
        [](engine::GameObject& row, const engine::Dropdown::Option& option, int, bool selected)
        {
            // Rows are built later, when this function has returned, so the theme is fetched again
            // and no local is captured.
            const Theme& style = CurrentTheme();
            auto& rect = static_cast<RectTransform&>(row.GetTransform());
            auto& caption = NewRect("Label", rect);
            // Four units off the top and the bottom leave a gap of eight between the faces of
            // neighbouring rows.
            caption.SetOffsetMin({0, 4});
            caption.SetOffsetMax({0, -4});
            // Rows that are not selected get a fully transparent face. It takes no raycasts, so
            // the tap reaches the row beneath.
            Face(caption, selected ? style.colours.raisedHigh : glm::vec4(0), 48).SetRaycastTarget(false);
            MakeLabel(caption, option.text,
                      {.size = style.type.body,
                       .colour = style.colours.text,
                       .alignment = engine::Alignment::MiddleCentre,
                       .readingEdge = false});
        });
    auto& age = rect.Owner().AddComponent<AgeDropdown>();
    age.manager = &manager;
    age.dropdown = &dropdown;
    // The group is on the field itself, so the whole field stays invisible and untouchable until
    // AgeDropdown::Show fades it in.
    age.canvasGroups.emplace_back(&HiddenGroup(rect.Owner()));

    auto& caption = NewRect("Placeholder", rect);
    caption.SetOffsetMin({Theme::Grid * 3, 0});
    caption.SetOffsetMax({-Theme::Grid * 3, 0});
    auto& label = MakeLabel(caption, "__ChooseAge",
                            {.size = theme.type.body,
                             .colour = theme.colours.textMuted,
                             .alignment = engine::Alignment::MiddleCentre,
                             .readingEdge = false},
                            "How old are you?");
    // The prompt label doubles as the display of the answer: OnValueChanged writes the chosen age
    // into it.
    age.placeholderText = &label;
    engine::Handle<AgeDropdown> handle(&age);
    // The index passed on counts from the top of the option list, which is what OnValueChanged
    // expects when it adds minAge.
    rect.Owner().AddComponent<TapBindings>().Keep(dropdown.OnItemChosen.Subscribe(
        [handle](int index)
        {
            if (handle)
                handle->OnValueChanged(index);
        }));
    return age;
}

// Makes the card's frame only: the poster has no picture and both texts are a blank, and the
// handles stored in QuickStartCategory are the way to fill them.
QuickStartCategory& BuildStarterStory(RectTransform& container)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Starter", container);
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(432);
    element.SetMinHeight(432);
    auto& face = Face(rect, theme.colours.raised, int(Theme::CardRadius));
    // Clips the poster and the caption strip to the card's rounded corners; the face's own
    // rounding would not cut its children.
    rect.Owner().AddComponent<engine::RectMask>().SetCornerRadius(Theme::CardRadius);
    auto& tap = rect.Owner().AddComponent<engine::Button>();
    tap.SetTargetGraphic(&face);
    auto& item = rect.Owner().AddComponent<QuickStartCategory>();
    auto& poster = NewRect("Poster", rect);
    auto& image = poster.Owner().AddComponent<engine::RawImage>();
    // The poster lies over the card's face, so it must let taps through to the button there. It
    // starts disabled because no picture is set here.
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    item.posterImageComponent = &image;
    // The story's name on a dark strip across the poster's foot, its genre above it.
    auto& strip = NewRect("Caption", rect);
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetPivot({0.5f, 0});
    strip.SetSizeDelta({0, 192});
    auto& shade = strip.Owner().AddComponent<engine::UiImage>();
    // A copy, so lowering the alpha leaves the theme's own ground colour opaque.
    glm::vec4 dark = theme.colours.ground;
    dark.a = 0.82f;
    shade.SetColour(dark);
    shade.SetRaycastTarget(false);
    auto& genre = NewRect("Genre", strip);
    genre.SetAnchors({0, 1}, {1, 1});
    genre.SetPivot({0.5f, 1});
    // Genre and title take 56 + 96 = 152 of the strip's 192 units, so their offsets from the
    // strip's top and bottom have 40 to share.
    genre.SetSizeDelta({-Theme::Grid * 4, 56});
    genre.SetAnchoredPosition({0, -Theme::Grid});
    item.genreText = &MakeLabel(genre, " ", {.size = theme.type.caption, .colour = theme.colours.accent});
    auto& title = NewRect("Title", strip);
    title.SetAnchors({0, 0}, {1, 0});
    title.SetPivot({0.5f, 0});
    title.SetSizeDelta({-Theme::Grid * 4, 96});
    title.SetAnchoredPosition({0, Theme::Grid});
    item.titleText = &MakeLabel(title, " ", {.size = theme.type.heading, .colour = theme.colours.text});
    engine::Handle<QuickStartCategory> handle(&item);
    rect.Owner().AddComponent<TapBindings>().Keep(tap.OnClick.Subscribe(
        [handle]
        {
            if (handle)
                handle->OnClicked();
        }));
    return item;
}

// Needs the manager to exist already, because it stores the new screen in quickStartManager, the
// pointer that ContinueAfterFirstRun is later given.
void BuildQuickStart(RectTransform& canvas, FirstTimeScreenManager& manager)
{
    const Theme& theme = CurrentTheme();
    auto& screen = NewRect("QuickStart", canvas);
    auto& ground = screen.Owner().AddComponent<engine::UiImage>();
    ground.SetColour(theme.colours.ground);
    auto& quickStart = screen.Owner().AddComponent<QuickStartScreenManager>();
    quickStart.canvasGroup = &HiddenGroup(screen.Owner());
    manager.quickStartManager = &quickStart;

    auto& scroll = NewRect("Scroll", screen);
    scroll.Owner().AddComponent<engine::RectMask>();
    auto& content = NewRect("Content", scroll);
    // Anchored and pivoted at the top of the viewport, so the content grows downwards as its
    // height changes and the heading stays first in view. The height of zero is only a start; the
    // fitter below sets the real one.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({Theme::ScreenMargin, Theme::ScreenMargin, Theme::Grid * 8, Theme::Grid * 4});
    column.SetSpacing(Theme::Grid * 2);
    column.SetChildControlSize(true, true);
    // Children fill the column's width but are not stretched in height, so each card keeps the
    // height it asks for.
    column.SetChildForceExpand(true, false);
    // Takes the content's height from its children, which gives the scroll view its range as cards
    // are added.
    content.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    auto& scroller = scroll.Owner().AddComponent<engine::ScrollRect>();
    scroller.SetContent(&content);
    scroller.SetAxes(false, true);

    Title("__QuickStartTitle", "Pick your first story").BuildIn(content);
    Body("__QuickStartBody", "Each one starts free. You can find every story on the home page later.")
        .BuildIn(content);
    quickStart.categoriesTransform = &content;
    // Stores a builder and makes no card yet; each call adds one starter card to the container it
    // is given.
    quickStart.categoryPrefab = [](RectTransform& container) -> QuickStartCategory&
    { return BuildStarterStory(container); };
    auto& all = SecondaryButton("__AllStories", "See all stories")
                    .Named("AllStories")
                    .OnTap(quickStart, &QuickStartScreenManager::OnShowAllStoriesClicked)
                    .BuildIn(content);
    quickStart.showAllStoriesButton = &all.Owner();
    quickStart.rebuildOnShow.emplace_back(&content);
}
} // namespace

// The order matters: the manager comes before the tiles, the age field and the quick-start screen,
// since each of them is linked to it while being built.
FirstTimeScreenManager& BuildFirstRunScreens(int sortOrder)
{
    const Theme& theme = CurrentTheme();
    auto& canvas = MakeCanvas("FirstRunCanvas", sortOrder);
    // The screens speak their prompts when the configuration enables it; they go with the screens.
    BuildOnboardingVoice(canvas.Owner());
    auto& screen = NewRect("FirstRun", canvas);
    auto& ground = screen.Owner().AddComponent<engine::UiImage>();
    ground.SetColour(theme.colours.ground);
    // On the same object as the manager, because OnPlayNowButtonClicked looks for the group on its
    // own object to fade the screen out.
    HiddenGroup(screen.Owner());
    auto& manager = screen.Owner().AddComponent<FirstTimeScreenManager>();
    // Disabled at once, so that Start, which plays the intro clip, waits until the screen is
    // really wanted.
    manager.SetEnabled(false);
    // Replaces the default of 1. The first jolt moves a question by about one Theme::Grid, and
    // later ones by less.
    manager.shakeStrength = Theme::Grid;
    // The full-screen ground is itself a button, so a tap that misses the controls lands here and
    // shakes the open question.
    auto& background = screen.Owner().AddComponent<engine::Button>();
    background.SetTargetGraphic(&ground);
    engine::Handle<FirstTimeScreenManager> handle(&manager);
    screen.Owner().AddComponent<TapBindings>().Keep(background.OnClick.Subscribe(
        [handle]
        {
            if (handle)
                handle->OnBackgroundClicked();
        }));

    auto& body = NewRect("Questions", screen);
    auto& column = body.Owner().AddComponent<engine::VerticalLayoutGroup>();
    // Close enough together that the age list, opening over its field, shows six ages on the shortest
    // screen.
    column.SetPadding({Theme::ScreenMargin, Theme::ScreenMargin, Theme::Grid * 3, Theme::Grid * 6});
    column.SetSpacing(Theme::Grid * 2);
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    // In the column itself, so that its whole height counts and the title keeps the column's spacing below
    // it.
    Icon("book", 128, theme.colours.accent).BuildIn(body);
    // Centred under the mark, as the tiles below are.
    const auto centred = [&theme](float size, float lineHeight) -> LabelStyle
    {
        return {.size = size,
                .colour = theme.colours.text,
                .alignment = engine::Alignment::UpperCentre,
                .readingEdge = false,
                .lineHeight = lineHeight};
    };
    Label("__WelcomeTitle", centred(theme.type.title, 1.15f), "Welcome, reader").BuildIn(body);
    Label("__WelcomeBody", centred(theme.type.body, 1.3f),
          "Tell us a little about you, and we will find a story to start with.")
        .BuildIn(body);
    Label("__ChooseGender", centred(theme.type.heading, 1.15f), "I am").BuildIn(body);
    // The row is built empty; the loop below puts the tiles into its rectangle.
    auto& row = RowOf({}, Theme::Grid * 2).BuildIn(body);
    row.SetChildAlignment(engine::Alignment::MiddleCentre);
    auto& rowRect = RectOf(row.Owner());
    // The first value of each entry is the tag that is stored and reported as the gender, so
    // changing it changes the data. The second only picks the picture ("other" shows a heart), and
    // the third is the caption's key.
    for (auto [tag, icon, key] :
         {std::tuple{"female", "female", "__GenderFemale"}, std::tuple{"male", "male", "__GenderMale"},
          std::tuple{"other", "heart", "__GenderOther"}})
        manager.genderButtons.emplace_back(&BuildGenderTile(rowRect, manager, tag, icon, key));
    manager.ageDropdown = &BuildAgeChoice(body, manager);
    Spacer().BuildIn(body);
    auto& play = PrimaryButtonWithIcon("play", "__PlayNow", "Play now")
                     .Named("PlayNow")
                     .OnTap(manager, &FirstTimeScreenManager::OnPlayNowButtonClicked)
                     .BuildIn(body);
    // Hidden by its group and not by deactivating it, so the button keeps its place in the column
    // and nothing shifts when ShowPlayNowButton fades it in.
    manager.playButtonCanvasGroup = &HiddenGroup(play.Owner());

    BuildQuickStart(canvas, manager);
    return manager;
}

} // namespace quillmere
