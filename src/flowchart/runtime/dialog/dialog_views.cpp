/*
 * Builds the default say dialog, menu dialog and event system in code and registers the builders
 * under prefab paths. Place creates each positioned part, Label adds text to it, and Root makes
 * the canvas that holds them. The two dialog builders attach the behaviour components to the root,
 * connect them to the parts and return the root still inactive, so whoever requests the dialog has
 * to activate it.
 */
#include "flowchart/runtime/dialog/dialog_views.h"

#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/dialog/dialog_input.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/dialog/ui_event_system.h"
#include "flowchart/runtime/writer/writer.h"
#include "flowchart/runtime/writer/writer_audio.h"

#include <string>

namespace verdel
{

namespace
{
using engine::GameObject;
using engine::RectTransform;

// Keeps a view's handler connected for as long as the view lives.
class HeldSubscription : public engine::Component
{
public:
    engine::Subscription subscription;
};

// Ink is the timer's background, Paper the panel and option background, InkText the story and
// option text, and Coral the name, continue button and timer fill.
const glm::vec4 Ink{0.07f, 0.09f, 0.17f, 1};
const glm::vec4 Paper{0.96f, 0.92f, 0.84f, 1};
const glm::vec4 InkText{0.13f, 0.11f, 0.10f, 1};
const glm::vec4 Coral{0.95f, 0.45f, 0.38f, 1};

// One point serves as both anchors and the pivot, so position is the offset between the matching
// points of parent and child. With {1, 0} and {-24, 24} the child's bottom right corner sits 24
// units in from the parent's.
RectTransform& Place(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size)
{
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    // The cast holds because the object was created with a RectTransform.
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// The root of a dialog: inactive while it is built, so that its components wake with their parts set.
GameObject& Root(const std::string& name, GameObject* parent, int sortOrder)
{
    auto& root = GameObject::CreateWith<RectTransform>(name, parent);
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
    root.AddComponent<engine::CanvasScaler>();
    return root;
}

engine::TextLabel* Label(RectTransform& rect, float size, glm::vec4 colour)
{
    // Create may yield null, which is passed on, so a dialog's text pointers can be null.
    engine::TextLabel* label = engine::TextLabel::Create(rect.Owner());
    if (label)
    {
        label->SetFontSize(size);
        label->SetColour(colour);
    }
    return label;
}

GameObject& BuildSayDialog(GameObject* parent)
{
    GameObject& root = Root("SayDialog", parent, 10);
    auto& panel = Place("Panel", root, {0.5f, 0}, {0, 48}, {1000, 520});
    panel.Owner().AddComponent<engine::UiImage>().SetColour(Paper);
    // The name covers 32 to 104 units below the panel's top, and the story starts at 120, leaving
    // a gap of 16.
    auto& name = Place("NameText", panel.Owner(), {0, 1}, {48, -32}, {904, 72});
    auto& story = Place("StoryText", panel.Owner(), {0, 1}, {48, -120}, {904, 340});
    // The pivot is the top right corner, raised 240 above the panel's top. As the image is 240
    // high, its lower edge rests on the panel.
    auto& image = Place("CharacterImage", panel.Owner(), {1, 1}, {-24, 240}, {240, 240});
    auto& portrait = image.Owner().AddComponent<engine::UiImage>();
    portrait.SetPreserveAspect(true);
    auto& next = Place("Continue", panel.Owner(), {1, 0}, {-24, 24}, {120, 120});
    next.Owner().AddComponent<engine::UiImage>().SetColour(Coral);
    auto& button = next.Owner().AddComponent<engine::Button>();

    auto& input = root.AddComponent<DialogInput>();
    input.clickMode = ClickMode::ClickAnywhere;
    auto& writer = root.AddComponent<Writer>();
    writer.targetTextObject = &story.Owner();
    auto& audio = root.AddComponent<WriterAudio>();
    auto& dialog = root.AddComponent<SayDialog>();
    dialog.nameText = Label(name, 48, Coral);
    dialog.storyText = Label(story, 44, InkText);
    dialog.characterImage = &portrait;
    dialog.continueButton = &button;
    dialog.writerAudio = &audio;
    dialog.fitTextWithImage = false;
    // The button handler holds a handle, not a reference, so a click after the input component is
    // destroyed finds null and does nothing.
    engine::Handle<DialogInput> handle(&input);
    // Stored on the button's own object, so the connection ends when that object's components are
    // destroyed.
    next.Owner().AddComponent<HeldSubscription>().subscription = button.OnClick.Subscribe(
        [handle]
        {
            if (DialogInput* live = handle.Get())
                live->SetButtonClickedFlag();
        });
    return root;
}

GameObject& BuildMenuDialog(GameObject* parent)
{
    GameObject& root = Root("MenuDialog", parent, 20);
    // The height is four rows of 168, and the loop below must keep to the same count and step.
    auto& list = Place("Options", root, {0.5f, 0.5f}, {0, 0}, {936, 4 * 168});
    for (int i = 0; i < 4; ++i)
    {
        // Each option is 144 high in a 168 step, which leaves 24 between them. Option 3 starts at
        // -504 and ends at -648, inside the list's 672.
        auto& option = Place("Option" + std::to_string(i), list.Owner(), {0.5f, 1},
                             {0, -static_cast<float>(i) * 168.0f}, {936, 144});
        auto& background = option.Owner().AddComponent<engine::UiImage>();
        background.SetColour(Paper);
        auto& button = option.Owner().AddComponent<engine::Button>();
        button.SetTargetGraphic(&background);
        auto& text = Place("Text", option.Owner(), {0.5f, 0.5f}, {0, 0}, {888, 120});
        Label(text, 44, InkText);
    }
    auto& timer = Place("Timer", root, {0.5f, 0.5f}, {0, -4 * 168.0f}, {936, 24});
    timer.Owner().AddComponent<engine::UiImage>().SetColour(Ink);
    // Anchored and pivoted at the left edge, with the full size of the timer bar to start with.
    auto& fill = Place("Fill", timer.Owner(), {0, 0.5f}, {0, 0}, {936, 24});
    fill.Owner().AddComponent<engine::UiImage>().SetColour(Coral);
    timer.Owner().AddComponent<engine::Slider>().SetFillRect(&fill);
    // Unlike the say dialog, the menu is handed no pointers to its options or timer here.
    root.AddComponent<MenuDialog>();
    return root;
}

// Has no canvas and, unlike the dialogs, is not set inactive.
GameObject& BuildEventSystem(GameObject* parent)
{
    GameObject& object = GameObject::Create("EventSystem", parent);
    object.AddComponent<UiEventSystem>();
    return object;
}
} // namespace

// Has to run before any of these paths is requested, since the builders are known to the prefab
// registry only from then on.
void RegisterDialogPrefabs()
{
    engine::Prefabs::Register("Prefabs/SayDialog", BuildSayDialog);
    engine::Prefabs::Register("Prefabs/MenuDialog", BuildMenuDialog);
    engine::Prefabs::Register("Prefabs/EventSystem", BuildEventSystem);
}

} // namespace verdel
