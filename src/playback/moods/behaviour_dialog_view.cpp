/*
 * Builds the popup's object tree and hands its parts to a BehaviourDialog. The root is kept
 * inactive while the parts are attached and gets its former state back at the end. It carries the
 * dimming image and the button that takes the tap, while the card and its pictures let taps pass.
 * The ring and the picture are listed in the dialog's accentImages and emojiImageComponents, which
 * is how Show later recolours the one and swaps the other.
 */
#include "playback/moods/behaviour_dialog_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "playback/moods/behaviour_dialog.h"
#include "text/widgets/theme.h"

#include <string>

namespace quillmere
{
namespace
{
using engine::GameObject;
using engine::RectTransform;
using widgets::Theme;

// Keeps the popup's tap handler connected for as long as it lives.
class HeldTap : public engine::Component
{
public:
    engine::Subscription tap;
};

// Both anchors are the same point, so the size delta is the full size of the rectangle, and with
// the pivot in the middle `position` places its centre.
RectTransform& Place(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size)
{
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// The diameter of the ring. Half of it, 144, serves as the corner radius, which turns the square
// images into circles.
constexpr float Ring = 288;
} // namespace

BehaviourDialog& CreateBehaviourDialog(GameObject& parent)
{
    const auto& theme = widgets::CurrentTheme();
    auto& rootRect = Place("BehaviourDialog", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rootRect.Stretch();
    GameObject& root = rootRect.Owner();
    const bool wasActive = root.ActiveSelf();
    // The dialog's Awake calls Hide, which does nothing without a canvas group. The root must
    // therefore be inactive before the dialog is added and stay so until the fields are set.
    root.SetActive(false);
    auto& dialog = root.AddComponent<BehaviourDialog>();
    dialog.canvasGroup = &root.AddComponent<engine::CanvasGroup>();

    // The whole screen takes the tap that closes the popup.
    auto& scrim = root.AddComponent<engine::UiImage>();
    glm::vec4 scrimColour = theme.colours.scrim;
    scrimColour.a = 0.6f;
    scrim.SetColour(scrimColour);
    auto& tap = root.AddComponent<engine::Button>();
    // The handler holds a handle and tests it, so a tap that comes after the dialog is gone does
    // nothing.
    engine::Handle<BehaviourDialog> handle(dialog);
    root.AddComponent<HeldTap>().tap = tap.OnClick.Subscribe(
        [handle]
        {
            if (handle)
                handle->OnClick();
        });

    auto& card = Place("Card", root, {0.5f, 0.5f}, {0, 160}, {840, 600});
    auto& face = card.Owner().AddComponent<engine::UiImage>();
    face.SetSprite(theme.Rounded(int(Theme::CardRadius)));
    face.SetType(engine::UiImage::Type::Sliced);
    face.SetColour(theme.colours.raised);
    // The card covers part of the root, so it must not take the tap meant for the root's button.
    face.SetRaycastTarget(false);

    // The picture sits in a ring of the change's colour at the top of the card.
    auto& halo = Place("Halo", card.Owner(), {0.5f, 1}, {0, -Ring / 2 - 2 * Theme::Grid}, glm::vec2(Ring));
    auto& haloImage = halo.Owner().AddComponent<engine::UiImage>();
    haloImage.SetSprite(theme.Rounded(int(Ring / 2)));
    haloImage.SetType(engine::UiImage::Type::Sliced);
    glm::vec4 well = theme.colours.raisedHigh;
    haloImage.SetColour(well);
    haloImage.SetRaycastTarget(false);
    auto& ring = Place("Ring", halo.Owner(), {0.5f, 0.5f}, {0, 0}, glm::vec2(Ring));
    auto& ringImage = ring.Owner().AddComponent<engine::UiImage>();
    ringImage.SetSprite(theme.Outline(int(Ring / 2), 10));
    ringImage.SetType(engine::UiImage::Type::Sliced);
    ringImage.SetRaycastTarget(false);
    // Only the ring takes the colour of the change; the halo keeps its theme colour.
    dialog.accentImages.push_back(&ringImage);
    auto& emoji = Place("Emoji", halo.Owner(), {0.5f, 0.5f}, {0, 0}, glm::vec2(Ring - 4 * Theme::Grid));
    auto& emojiImage = emoji.Owner().AddComponent<engine::UiImage>();
    emojiImage.SetPreserveAspect(true);
    emojiImage.SetRaycastTarget(false);
    dialog.emojiImageComponents.push_back(&emojiImage);

    // The centre is half the height of 180 plus two grid units above the card's bottom edge, which
    // leaves two grid units below the text and, by its width, on either side.
    auto& text =
        Place("Text", card.Owner(), {0.5f, 0}, {0, 2 * Theme::Grid + 90}, {840 - 4 * Theme::Grid, 180});
    // If no label can be created, textComponent stays null and Show skips the text.
    if (engine::TextLabel* label = engine::TextLabel::Create(text.Owner()))
    {
        label->SetFontSize(theme.type.title);
        label->SetColour(theme.colours.text);
        label->SetAlignment(engine::Alignment::MiddleCentre);
        dialog.textComponent = label;
    }

    root.SetActive(wasActive);
    return dialog;
}

} // namespace quillmere
