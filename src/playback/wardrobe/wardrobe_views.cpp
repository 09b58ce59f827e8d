/*
 * Builds the outfit switcher, the character switcher, the wardrobe dialog and its HUD button as
 * widget trees in code, and returns the component that drives each. One template makes the
 * carousel for both switchers and for the one inside the wardrobe, so a change to its layout
 * reaches all three. Dialog roots stay inactive while their parts are assigned. Some handles are
 * filled by callbacks that run while a row or column is built, so code that reads them has to
 * follow that BuildIn call.
 */
#include "playback/wardrobe/wardrobe_views.h"

#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/characters/character_switcher_dialog.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "playback/wardrobe/wardrobe_hud_button.h"
#include "text/widgets/badge.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;

engine::UiImage& Fill(engine::RectTransform& rect, glm::vec4 colour, int radius = 0)
{
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    // With a radius of 0 the image stays a plain coloured rectangle. The rounded sprite is sliced
    // so that its corners keep their size when the rect stretches.
    if (radius > 0)
    {
        image.SetSprite(CurrentTheme().Rounded(radius));
        image.SetType(engine::UiImage::Type::Sliced);
    }
    image.SetColour(colour);
    return image;
}

engine::CanvasGroup& HiddenGroup(engine::GameObject& object)
{
    auto& group = object.AddComponent<engine::CanvasGroup>();
    // Alpha alone would leave an invisible group that still takes taps, so input and raycasts are
    // switched off with it.
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    return group;
}

// A tap handler that calls the method while the object lives.
template <class D, class M>
std::function<void()> Call(D& object, M method)
{
    // The closure holds a handle instead of the reference it was given, so a tap that arrives
    // after the object is gone does nothing.
    engine::Handle<D> handle(object);
    return [handle, method]
    {
        if (D* alive = handle.Get())
            (alive->*method)();
    };
}

CharacterDisplay& Preview(const std::string& name, engine::RectTransform& stage)
{
    auto& rect = NewRect(name, stage);
    return rect.Owner().AddComponent<CharacterDisplay>();
}

// The select button, with the gem price of a priced item in a badge just above it.
void AddConfirmButton(std::vector<Part>& parts, engine::Handle<OutfitChoiceConfirmButton>& into,
                      std::function<void()> select)
{
    auto confirm = std::make_shared<engine::Handle<I18NText>>();
    // Pushed ahead of the select button, whose callback needs the component made here. The handle
    // is captured by reference and belongs to the caller, so the parts have to be built before the
    // caller's variable goes out of scope.
    parts.push_back(PriceBadge(0).Then(
        [&into](I18NText& text)
        {
            // The callback is given the badge's label, so the badge itself, which carries the
            // component and the hidden group, is the label's parent.
            engine::GameObject& badge = *text.Owner().Parent();
            auto& button = badge.AddComponent<OutfitChoiceConfirmButton>();
            button.gemCostTextComponent = &text;
            button.gemCostCanvasGroup = &HiddenGroup(badge);
            into = &button;
        }));
    parts.push_back(PrimaryButton("__ChooseOutfit", "Choose")
                        .OnTap(std::move(select))
                        .Then(
                            [&into](engine::Button& button)
                            {
                                auto labels = button.Owner().GetComponentsInChildren<I18NText>();
                                // The label is handed over only if the badge's callback has
                                // already filled the handle; a button without a text leaves
                                // textComponent unset.
                                if (into && !labels.empty())
                                    into->textComponent = labels.front();
                            }));
}

// The carousel shared by the switchers: the character on a stage with paging arrows and pips, over an info
// box with the candidate's text and the select button. Built on an inactive object and woken once wired.
template <class D>
D& BuildSwitcher(engine::RectTransform& canvas, const std::string& name, bool withConfirm,
                 engine::Handle<OutfitChoiceConfirmButton>* confirm)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect(name, canvas);
    // Inactive before the component is added, so that the dialog does not start up while its
    // handles are still empty.
    root.Owner().SetActive(false);
    Fill(root, glm::vec4(theme.colours.ground.x, theme.colours.ground.y, theme.colours.ground.z, 0.94f));
    auto& dialog = root.Owner().AddComponent<D>();
    dialog.canvasGroup = &root.Owner().AddComponent<engine::CanvasGroup>();

    auto& stage = NewRect("Stage", root);
    // The stage starts at 32% of the height, the info box below ends at 30%, and the pips and the
    // info toggles are anchored to that 30% line. Move one and the others have to follow.
    stage.SetAnchors({0, 0.32f}, {1, 1});
    stage.SetOffsetMin({0, 0});
    stage.SetOffsetMax({0, -Theme::Grid * 6});
    dialog.characterDisplay = &Preview("CharacterDisplay", stage);
    dialog.secondCharacterDisplay = &Preview("SecondCharacterDisplay", stage);

    auto& arrows = NewRect("Paging", stage);
    // The row mirrors for right-to-left reading; the arrows point the way they page.
    const bool rtl = RightToLeft();
    // Only the icons swap with the reading direction, not the handlers: the first button of the
    // row pages back either way.
    RowOf({IconButton(rtl ? "forward" : "back").OnTap(Call(dialog, &D::OnPreviousButtonClicked)), Spacer(),
           IconButton(rtl ? "back" : "forward").OnTap(Call(dialog, &D::OnNextButtonClicked))})
        .BuildIn(arrows);
    auto& pips = NewRect("Pips", root);
    pips.SetAnchors({0, 0.3f}, {1, 0.3f});
    pips.SetSizeDelta({0, Theme::Grid * 2});
    pips.SetAnchoredPosition({0, Theme::Grid});
    dialog.carouselPipSet = &pips.Owner().AddComponent<CarouselPips>();

    // Tall enough for two lines of description over the price and the button, in every script.
    auto& info = NewRect("InfoBox", root);
    info.SetAnchors({0, 0}, {1, 0.3f});
    info.SetOffsetMin({Theme::ScreenMargin, Theme::ScreenMargin});
    info.SetOffsetMax({-Theme::ScreenMargin, -Theme::Grid});
    Fill(info, theme.colours.raised, 48);
    dialog.infoBoxCanvasGroup = &info.Owner().AddComponent<engine::CanvasGroup>();
    auto& body = NewRect("Body", info);
    body.SetOffsetMin({Theme::Grid * 2, Theme::Grid * 2});
    body.SetOffsetMax({-Theme::Grid * 2, -Theme::Grid * 2});
    LabelStyle title{theme.type.heading, theme.colours.text, engine::Alignment::UpperCentre, false};
    LabelStyle text{theme.type.body, theme.colours.textMuted, engine::Alignment::UpperCentre, false};
    std::vector<Part> parts{Label("", title).Into(dialog.titleText),
                            Label("", text).Into(dialog.descriptionText), Spacer()};
    // Both branches end in OnSelectButtonClicked; they differ in that the first adds the gem price
    // and its confirm component. It needs the flag and a handle to fill, and falls back on the
    // plain button if either is missing.
    if (withConfirm && confirm)
        AddConfirmButton(parts, *confirm, Call(dialog, &D::OnSelectButtonClicked));
    else
        parts.push_back(
            PrimaryButton("__ChooseCharacter", "Choose").OnTap(Call(dialog, &D::OnSelectButtonClicked)));
    // Building the column runs the callbacks attached above, so the caller's confirm handle is
    // filled by the time this function returns.
    ColumnOf(parts).BuildIn(body);

    auto& toggles = NewRect("InfoToggles", root);
    toggles.SetAnchors({1, 0.3f}, {1, 0.3f});
    toggles.SetSizeDelta({Theme::MinTarget, Theme::MinTarget});
    toggles.SetAnchoredPosition({-Theme::ScreenMargin - Theme::MinTarget / 2, Theme::Grid * 3});
    auto& hide = IconButton("expand-more").OnTap(Call(dialog, &D::HideInfoBox)).BuildIn(toggles);
    auto& show = IconButton("info").OnTap(Call(dialog, &D::ShowInfoBox)).BuildIn(toggles);
    dialog.hideButton = &hide.Owner();
    dialog.showButton = &show.Owner();
    // Wakes the dialog only now that its displays, texts, pips and toggles are assigned.
    root.Owner().SetActive(true);
    return dialog;
}
} // namespace

OutfitSwitcherDialog& BuildOutfitSwitcherDialog(engine::RectTransform& canvas)
{
    engine::Handle<OutfitChoiceConfirmButton> confirm;
    auto& dialog = BuildSwitcher<OutfitSwitcherDialog>(canvas, "OutfitSwitcherDialog", true, &confirm);
    // Read after the build, as the local handle is empty until the badge's callback has run.
    dialog.confirmButton = confirm;
    dialog.zoomTargets = {{SwitcherFocusArea::None, {0, 0, 0}, {1, 1, 1}},
                          {SwitcherFocusArea::Face, {0, -480, 0}, {1.8f, 1.8f, 1}}};
    return dialog;
}

CharacterSwitcherDialog& BuildCharacterSwitcherDialog(engine::RectTransform& canvas)
{
    // No confirm handle is passed, so this switcher gets the plain select button with no gem
    // price.
    auto& dialog = BuildSwitcher<CharacterSwitcherDialog>(canvas, "CharacterSwitcherDialog", false, nullptr);
    dialog.zoomTarget = {SwitcherFocusArea::None, {0, 0, 0}, {1, 1, 1}};
    return dialog;
}

WardrobeDialog& BuildWardrobeDialog(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("WardrobeDialog", canvas);
    // Stays off until the end of the function, so the dialog is wired, embedded switcher included,
    // before it wakes.
    root.Owner().SetActive(false);
    Fill(root, theme.colours.ground);
    auto& dialog = root.Owner().AddComponent<WardrobeDialog>();
    dialog.canvasGroup = &root.Owner().AddComponent<engine::CanvasGroup>();

    auto& stage = NewRect("Preview", root);
    stage.SetAnchors({0, 0.35f}, {1, 1});
    stage.SetOffsetMax({0, -Theme::Grid * 8});
    dialog.characterDisplay = &Preview("CharacterDisplay", stage);

    auto& header = NewRect("Header", root);
    header.SetAnchors({0, 1}, {1, 1});
    header.SetSizeDelta({-Theme::ScreenMargin * 2, Theme::MinTarget});
    header.SetAnchoredPosition({0, -Theme::Grid * 5});
    LabelStyle title{theme.type.title, theme.colours.text, engine::Alignment::MiddleLeft};
    RowOf({IconButton("back")
               .Named("WardrobeBack")
               .OnTap(dialog, &WardrobeDialog::HideOutfitSet)
               .Then([&dialog](engine::Button& back) { dialog.backButton = &back.Owner(); }),
           Icon("wardrobe", 80, theme.colours.accent), Label("__Wardrobe", title, "Wardrobe"), Spacer(),
           IconButton("close").Named("CloseWardrobe").OnTap(dialog, &WardrobeDialog::OnExitButtonClicked)})
        .BuildIn(header);
    // The header's BuildIn has just run the callback that sets backButton, so this line cannot
    // move above it. No set is open yet, so there is nothing to go back from.
    dialog.backButton->SetActive(false);

    auto& menu = NewRect("Menu", root);
    // The menu ends at the 35% line where the preview begins, and the fold toggles are anchored to
    // it as well, so the three values change together.
    menu.SetAnchors({0, 0}, {1, 0.35f});
    menu.SetOffsetMin({Theme::ScreenMargin, Theme::ScreenMargin});
    menu.SetOffsetMax({-Theme::ScreenMargin, 0});
    Fill(menu, theme.colours.raised, 48);
    dialog.menuCanvasGroup = &menu.Owner().AddComponent<engine::CanvasGroup>();
    auto& list = NewRect("Buttons", menu);
    list.SetOffsetMin({Theme::Grid * 2, Theme::Grid * 2});
    list.SetOffsetMax({-Theme::Grid * 2, -Theme::Grid * 2});
    // Starts empty: the column is only the parent under which buttonPrefab later makes the menu's
    // buttons.
    auto& column = ColumnOf({}).BuildIn(list);
    // Folds the menu away to see the preview whole, and brings it back; outside the menu, which it hides.
    auto& toggles = NewRect("MenuToggles", root);
    toggles.SetAnchors({1, 0.35f}, {1, 0.35f});
    // With the pivot at the lower right corner, the offset below places that corner: one
    // ScreenMargin in from the right edge and one Grid above the menu's top.
    toggles.SetPivot({1, 0});
    toggles.SetSizeDelta({Theme::MinTarget, Theme::MinTarget});
    toggles.SetAnchoredPosition({-Theme::ScreenMargin, Theme::Grid});
    auto& hideMenu = IconButton("expand-more")
                         .Named("HideWardrobeMenu")
                         .OnTap(dialog, &WardrobeDialog::ToggleMenu)
                         .BuildIn(toggles);
    auto& showMenu = IconButton("expand-less")
                         .Named("ShowWardrobeMenu")
                         .OnTap(dialog, &WardrobeDialog::ToggleMenu)
                         .BuildIn(toggles);
    dialog.hideButton = &hideMenu.Owner();
    dialog.showButton = &showMenu.Owner();
    // The menu starts unfolded, so only the button that hides it shows. Both call ToggleMenu, and
    // they share one spot.
    showMenu.Owner().SetActive(false);
    // The cast is unchecked and relies on the column, being a UI object, having a RectTransform.
    dialog.buttonsTransform = &static_cast<engine::RectTransform&>(column.GetTransform());
    // The callback runs inside BuildIn and sets the local pointer, which is why it may capture it
    // by reference and why the pointer is read only afterwards.
    dialog.buttonPrefab = [](engine::RectTransform& parent) -> WardrobeDialogButton&
    {
        WardrobeDialogButton* made = nullptr;
        SecondaryButton("Change")
            .Then(
                [&made](engine::Button& button)
                {
                    auto& item = button.Owner().AddComponent<WardrobeDialogButton>();
                    auto labels = button.Owner().GetComponentsInChildren<I18NText>();
                    if (!labels.empty())
                        item.textComponent = labels.front();
                    engine::Handle<WardrobeDialogButton> handle(item);
                    auto subscription = button.OnClick.Subscribe(
                        [handle]
                        {
                            if (handle)
                                handle->OnClick();
                        });
                    // Kept by a component on the button's own object, because the local
                    // subscription would otherwise end with this callback.
                    button.Owner().AddComponent<TapBindings>().Keep(std::move(subscription));
                    made = &item;
                })
            .BuildIn(parent);
        return *made;
    };

    engine::Handle<OutfitChoiceConfirmButton> confirm;
    // Built under the wardrobe's root, so it covers the preview and the menu and is hidden along
    // with the dialog.
    auto& switcher = BuildSwitcher<WardrobeOutfitSwitcher>(root, "WardrobeOutfitSwitcher", true, &confirm);
    switcher.confirmButton = confirm;
    switcher.zoomTargets = {{SwitcherFocusArea::None, {0, 0, 0}, {1, 1, 1}},
                            {SwitcherFocusArea::Face, {0, -480, 0}, {1.8f, 1.8f, 1}}};
    dialog.outfitSwitcher = &switcher;
    // The dialog and its switcher share this one group, so a change made through either shows in
    // both. It is set inside BuildSwitcher and so can be copied only after that call.
    dialog.infoCanvasGroup = switcher.infoBoxCanvasGroup;
    // Over an open set too, so that its way back and the way out stay within reach.
    header.Owner().SetAsLastSibling();
    root.Owner().SetActive(true);
    return dialog;
}

WardrobeHUDButton& BuildWardrobeHUDButton(engine::RectTransform& canvas)
{
    auto& holder = NewRect("WardrobeHUDButton", canvas);
    holder.SetAnchors({1, 1}, {1, 1});
    holder.SetSizeDelta({Theme::MinTarget, Theme::MinTarget});
    holder.SetAnchoredPosition({-Theme::ScreenMargin - Theme::MinTarget / 2, -Theme::Grid * 10});
    auto& hud = holder.Owner().AddComponent<WardrobeHUDButton>();
    // Hidden from the start, so the button does not appear before UpdateVisibility has found
    // something in the wardrobe.
    hud.canvasGroup = &HiddenGroup(holder.Owner());
    IconButton("wardrobe").OnTap(hud, &WardrobeHUDButton::OnClick).BuildIn(holder);
    return hud;
}

void RegisterOutfitDialogPrefab()
{
    // Registers a factory, not an object: each call makes a new canvas with its own dialog. The
    // parameter is ignored, and what comes back is the canvas object, with the dialog beneath it.
    engine::Prefabs::Register(OutfitSwitcherDialog::PrefabName,
                              [](engine::GameObject*) -> engine::GameObject&
                              {
                                  auto& canvas = MakeCanvas("OutfitDialog (Vesk)", 20);
                                  BuildOutfitSwitcherDialog(canvas);
                                  return canvas.Owner();
                              });
}

} // namespace quillmere
