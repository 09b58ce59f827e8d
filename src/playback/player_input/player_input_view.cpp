/*
 * Builds the widget tree of the name prompt in code and registers a factory for it as a prefab.
 * The root carries a canvas group and holds a scrim and a card, and the card takes the prompt, the
 * text field and the confirm button. Each run of the factory makes a canvas and has the tree built
 * on it; the finished widgets are then handed to a PlayerInputDialog while its object is still
 * inactive.
 */
#include "playback/player_input/player_input_view.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/player_input/player_input_dialog.h"
#include "text/engine/reactive_i18n_text.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/label.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;

// The text field: a well on the card with the typed text in the story's paper colour.
engine::InputField& Field(engine::RectTransform& parent)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("InputField", parent);
    auto& well = rect.Owner().AddComponent<engine::UiImage>();
    well.SetSprite(theme.Rounded(36));
    well.SetType(engine::UiImage::Type::Sliced);
    well.SetColour(theme.colours.raisedHigh);
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    element.SetMinHeight(Theme::ButtonHeight);
    element.SetPreferredHeight(Theme::ButtonHeight);
    auto& field = rect.Owner().AddComponent<engine::InputField>();
    LabelStyle style;
    style.size = theme.type.heading;
    style.colour = theme.colours.text;
    style.alignment = engine::Alignment::MiddleLeft;
    auto& text = MakeLabel(rect, "", style);
    auto& textRect = RectOf(text.Owner());
    // Insets the typed text by two grid units on both sides; the right one is negative because the
    // maximum offset is measured from the upper right anchor.
    textRect.SetOffsetMin({Theme::Grid * 2, 0});
    textRect.SetOffsetMax({-Theme::Grid * 2, 0});
    field.SetLabel(&text);
    field.SetCharacterLimit(24);
    return field;
}
} // namespace

PlayerInputDialog& BuildPlayerInputDialog(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("PlayerInputDialog", canvas);
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    CanvasGroupExtensions::Hide(group);
    auto& scrim = NewRect("Scrim", root).Owner().AddComponent<engine::UiImage>();
    scrim.SetColour(theme.colours.scrim);

    // Both handles are filled in while the card below is put together, so they are read only after
    // it. The prompt stays null if the label turns out not to be a ReactiveI18NText.
    engine::Handle<ReactiveI18NText> prompt;
    engine::Handle<engine::Button> confirm;
    auto& card =
        Card(root, "Card",
             Label("__WhatIsYourName",
                   {.size = theme.type.heading,
                    .colour = theme.colours.text,
                    .alignment = engine::Alignment::UpperCentre,
                    .readingEdge = false},
                   "What is your name?")
                 .Then([&prompt](I18NText& label) { prompt = dynamic_cast<ReactiveI18NText*>(&label); }),
             PrimaryButton("__Confirm", "Confirm").Into(confirm));
    // Equal vertical anchors pin the card at 68% of the root's height, while 0 to 1 spans its
    // width.
    card.SetAnchors({0, 0.68f}, {1, 0.68f});
    engine::InputField& field = Field(card);
    // The field was added last, so this moves it in front of the former last child, the button:
    // with prompt, button and field, 3 - 2 = 1 gives prompt, field, button.
    field.Owner().SetSiblingIndex(int(card.Owner().ChildCount()) - 2);

    // The dialog wakes with its widgets in hand: it subscribes to the field and the button as it wakes.
    root.Owner().SetActive(false);
    auto& dialog = root.Owner().AddComponent<PlayerInputDialog>();
    dialog.canvasGroup = &group;
    dialog.inputField = &field;
    dialog.button = confirm;
    dialog.inputLabelInfo = prompt;
    root.Owner().SetActive(true);
    return dialog;
}

void RegisterPlayerInputPrefab()
{
    engine::Prefabs::Register("Prefabs/PlayerInputDialog",
                              [](engine::GameObject*) -> engine::GameObject&
                              {
                                  // The object returned is the canvas, so the dialog component
                                  // sits on a child of it.
                                  auto& canvas = MakeCanvas("PlayerInputCanvas", 20);
                                  BuildPlayerInputDialog(canvas);
                                  return canvas.Owner();
                              });
}

} // namespace quillmere
