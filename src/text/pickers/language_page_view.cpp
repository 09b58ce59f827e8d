/*
 * Assembles the widget trees of the language pickers and wires them to their page components.
 * MakeTile builds a tile and fills in the handles its button component works with; PageFrame
 * builds the heading and the empty column shared by the two full pages. The builders give a page
 * its container and tile template first and call OnEnable afterwards, since that call creates the
 * tiles. The compact switcher builds its own row and subscribes its switch button by hand, because
 * its page component is added after the widgets.
 */
#include "text/pickers/language_page_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/pickers/language_button.h"
#include "text/pickers/switch_languages_page.h"
#include "text/widgets/button.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

namespace
{
// A language tile: the icon (or, with none, the language's own name) on a raised pill, ringed in coral
// while selected.
template <class B>
LanguageButton& MakeTile(engine::RectTransform& container, float iconScale = 1)
{
    // B is the button component to add, which decides what a tap does. The scale shrinks only the
    // picture: at 0.5 an icon 200 units wide draws 100 wide, while the tile keeps its height.
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Language", container);
    auto& face = rect.Owner().AddComponent<engine::UiImage>();
    face.SetSprite(theme.Rounded(int(Theme::CardRadius)));
    face.SetType(engine::UiImage::Type::Sliced);
    face.SetColour(theme.colours.raised);
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    element.SetMinHeight(Theme::ButtonHeight);
    element.SetPreferredHeight(Theme::ButtonHeight + Theme::Grid);
    auto& tap = rect.Owner().AddComponent<engine::Button>();
    tap.SetTargetGraphic(&face);
    engine::Selectable::Colours colours;
    colours.pressed = {0.72f, 0.72f, 0.76f, 1};
    colours.highlighted = colours.selected = glm::vec4(1);
    // The selected language is not dimmed: its ring and highlighted icon mark it.
    colours.disabled = glm::vec4(1);
    tap.SetColours(colours);

    // Ring and icon lie over the face, so they take no raycasts and leave the tap to the tile's
    // own button. The ring starts disabled and is turned on by SetInteractable(false).
    auto& ring = NewRect("Selected", rect);
    auto& ringImage = ring.Owner().AddComponent<engine::UiImage>();
    ringImage.SetSprite(theme.Outline(int(Theme::CardRadius), 6));
    ringImage.SetType(engine::UiImage::Type::Sliced);
    ringImage.SetColour(theme.colours.accent);
    ringImage.SetRaycastTarget(false);
    ringImage.SetEnabled(false);

    auto& iconRect = NewRect("Icon", rect);
    iconRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    iconRect.SetLocalScale({iconScale, iconScale, 1});
    auto& icon = iconRect.Owner().AddComponent<engine::UiImage>();
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);

    // The label starts as a blank; LanguageButton::Init writes the name, and ShowIcon enables it
    // only while there is no picture.
    LabelStyle style{.size = theme.type.body,
                     .colour = theme.colours.text,
                     .alignment = engine::Alignment::MiddleCentre,
                     .readingEdge = false};
    auto& name = MakeLabel(rect, " ", style);
    // A language's name is written in its own script whatever the current language.
    name.SetReactive(false);

    // These handles must be in place before the component's Start, which subscribes to `button`,
    // and before Init, which uses the icon and the label.
    auto& button = rect.Owner().AddComponent<B>();
    button.imageComponent = icon;
    button.button = tap;
    button.nameLabel = name;
    button.selectionRing = ringImage;
    return button;
}

// Returns the whole page and passes the column for the tiles back through `list`, which the caller
// needs as the page's buttonsTransform.
engine::RectTransform& PageFrame(engine::RectTransform& parent, engine::RectTransform*& list)
{
    const Theme& theme = CurrentTheme();
    auto& page = NewRect("LanguagesPage", parent);
    auto& ground = page.Owner().AddComponent<engine::UiImage>();
    ground.SetColour(theme.colours.ground);
    auto& column = page.Owner().AddComponent<engine::VerticalLayoutGroup>();
    float margin = Theme::ScreenMargin;
    column.SetPadding({margin, margin, Theme::Grid * 8, Theme::Grid * 6});
    column.SetSpacing(Theme::Grid * 2);
    // Children take the full width but are not stretched in height, so spare height is left for a
    // spacer such as the one on the switch page.
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    Heading("__ChooseLanguage", "Language").BuildIn(page);
    auto& buttons = ColumnOf({}).BuildIn(page);
    list = &RectOf(buttons.Owner());
    return page;
}
} // namespace

LanguagesPage& BuildLanguagesPage(engine::RectTransform& parent)
{
    engine::RectTransform* list = nullptr;
    auto& frame = PageFrame(parent, list);
    auto& page = frame.Owner().AddComponent<LanguagesPage>();
    // Container and template both have to be set before OnEnable: Rebuild makes no tiles when
    // either is missing.
    page.buttonsTransform = *list;
    page.buttonPrefab = [](engine::RectTransform& container) -> LanguageButton&
    { return MakeTile<LanguageButton>(container); };
    // The buttons are made when the page becomes active; it is active already.
    page.OnEnable();
    return page;
}

SwitchLanguagesPage& BuildSwitchLanguagesPage(engine::RectTransform& parent)
{
    engine::RectTransform* list = nullptr;
    auto& frame = PageFrame(parent, list);
    auto& page = frame.Owner().AddComponent<SwitchLanguagesPage>();
    page.buttonsTransform = *list;
    page.buttonPrefab = [](engine::RectTransform& container) -> LanguageButton&
    { return MakeTile<SwitchLanguageButton>(container); };
    // The spacer comes between the column of tiles and the switch button, taking up the free
    // height so that the button sits at the bottom.
    Spacer().BuildIn(frame);
    PrimaryButton("__SwitchLanguage", "Switch language")
        .Named("Switch")
        .OnTap(page, &SwitchLanguagesPage::OnSwitchClicked)
        .BuildIn(frame);
    page.OnEnable();
    return page;
}

SwitchLanguagesPage& BuildLanguageSwitcher(engine::RectTransform& parent)
{
    // Both are filled in while the widgets are built: `list` by the Then step of the row,
    // `switchButton` by Into. Neither may be used before BuildIn has returned.
    engine::RectTransform* list = nullptr;
    engine::Handle<engine::Button> switchButton;
    auto& switcher =
        Column(RowOf({})
                   .Named("Languages")
                   .Then(
                       [&list](engine::LinearLayoutGroup& row)
                       {
                           row.SetChildForceExpand(true, false);
                           list = &RectOf(row.Owner());
                       }),
               PrimaryButton("__SwitchLanguage", "Switch language").Named("Switch").Into(switchButton))
            .Named("LanguageSwitcher")
            .BuildIn(parent);
    auto& page = switcher.Owner().AddComponent<SwitchLanguagesPage>();
    page.buttonsTransform = *list;
    page.buttonPrefab = [](engine::RectTransform& container) -> LanguageButton&
    {
        auto& tile = MakeTile<SwitchLanguageButton>(container, 0.5f);
        // An equal flexible width lets the tiles share the row: with three languages each gets a
        // third of the spare width.
        tile.Owner().GetComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
        return tile;
    };
    if (auto* button = switchButton.Get())
    {
        // The subscription holds a handle rather than a reference, so a tap that comes after the
        // page has gone does nothing. TapBindings keeps the subscription on the switcher's own
        // object.
        engine::Handle<SwitchLanguagesPage> target(page);
        switcher.Owner().AddComponent<TapBindings>().Keep(button->OnClick.Subscribe(
            [target]
            {
                if (auto* alive = target.Get())
                    alive->OnSwitchClicked();
            }));
    }
    // Under an inactive parent the tiles wait: the page makes them in its own OnEnable when it
    // becomes active.
    if (switcher.Owner().ActiveInHierarchy())
        page.OnEnable();
    return page;
}

} // namespace quillmere
