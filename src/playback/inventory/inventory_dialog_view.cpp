/*
 * Builds the inventory panel's object tree in code and gives the InventoryDialog its canvas groups
 * and slot buttons. The root is switched off during the build, so the dialog wakes with those
 * pointers already set. Taps come back through subscriptions that capture a Handle and test it
 * before use, either straight to the dialog or through a slot's own OnClick. Hold keeps these
 * subscriptions in a component on the root, which must be added before the first button is wired.
 */
#include "playback/inventory/inventory_dialog_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/inventory/inventory_dialog.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/theme.h"

#include <string>
#include <vector>

namespace quillmere
{
namespace
{
using engine::GameObject;
using engine::RectTransform;
using widgets::Theme;

// Keeps the view's tap handlers connected for as long as the view lives.
class HeldSubscriptions : public engine::Component
{
public:
    std::vector<engine::Subscription> held;
};
// Points at the holder of the dialog being built, so Hold may be called only after
// CreateInventoryDialog has set it. Building another dialog repoints it, while the earlier holder
// keeps the subscriptions it already has.
HeldSubscriptions* held = nullptr;

void Hold(engine::Subscription subscription)
{
    held->held.push_back(std::move(subscription));
}

constexpr float SlotSide = 216;
// The slot row is centred in the card, so this leaves MinTarget + 2 * Grid both above and below
// it. The MinTarget-high mark, set one Grid from the top edge, therefore ends one Grid above the
// slots.
constexpr float CardHeight = SlotSide + 2 * Theme::MinTarget + 4 * Theme::Grid;

// Uses one point as both anchors and as the pivot, so position is the offset of the new rect's own
// matching corner or edge from the parent's. With anchor {1, 0} the lower right corners are
// matched, and a negative x moves the rect inwards. Callers that want to fill the parent pass
// zeros and then call Stretch.
RectTransform& Place(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size)
{
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Sliced drawing keeps the rounded corners at their own size however large the rect is, so one
// sprite serves cards and slots alike.
engine::UiImage& Face(RectTransform& rect, std::shared_ptr<const engine::Sprite> sprite, glm::vec4 colour)
{
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    image.SetSprite(std::move(sprite));
    image.SetType(engine::UiImage::Type::Sliced);
    image.SetColour(colour);
    return image;
}

// A slot: a well with the item's picture, fitted inside with a margin, and a press state.
InventoryDialogButton& Slot(GameObject& row, float x)
{
    const auto& theme = widgets::CurrentTheme();
    auto& rect = Place("Slot", row, {0.5f, 0.5f}, {x, 0}, glm::vec2(SlotSide));
    rect.SetPivot({0.5f, 0.5f});
    auto& frame =
        Face(rect, theme.Rounded(int(Theme::CardRadius - Theme::Grid / 2)), theme.colours.raisedHigh);
    auto& button = rect.Owner().AddComponent<engine::Button>();
    auto& slot = rect.Owner().AddComponent<InventoryDialogButton>();
    slot.slotImageComponent = &frame;
    auto& ring = Place("Ring", rect.Owner(), {0, 0}, {0, 0}, {0, 0});
    ring.Stretch();
    // The ring and the picture lie over the frame, so both are taken out of hit testing and the
    // tap lands on the frame that carries the button.
    Face(ring, theme.Outline(int(Theme::CardRadius - Theme::Grid / 2), 4), {1, 1, 1, 0.12f})
        .SetRaycastTarget(false);
    auto& picture = Place("Item", rect.Owner(), {0, 0}, {0, 0}, {0, 0});
    auto& image = picture.Owner().AddComponent<engine::UiImage>();
    image.SetRaycastTarget(false);
    // Off from the start, because a new slot has no item and so no sprite to draw.
    image.SetEnabled(false);
    slot.imageComponent = &image;
    // The subscription is kept by the root's holder and not by the slot, so the callback has to
    // check that the slot still exists.
    engine::Handle<InventoryDialogButton> handle(slot);
    Hold(button.OnClick.Subscribe(
        [handle]
        {
            if (handle)
                handle->OnClick();
        }));
    return slot;
}

// The icon button makes its own rect, which is then moved by the same rule as in Place: anchor and
// pivot are one point, and position is measured from it.
engine::Button& Round(RectTransform& parent, const std::string& icon, glm::vec2 anchor, glm::vec2 position)
{
    engine::Button& button = widgets::IconButton(icon).BuildIn(parent);
    auto& rect = static_cast<RectTransform&>(button.Owner().GetTransform());
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    return button;
}
} // namespace

InventoryDialog& CreateInventoryDialog(GameObject& parent)
{
    const auto& theme = widgets::CurrentTheme();
    auto& rootRect = Place("InventoryDialog", parent, {0, 0}, {0, 0}, {0, 0});
    rootRect.Stretch();
    GameObject& root = rootRect.Owner();
    const bool wasActive = root.ActiveSelf();
    // Must come before the dialog component is added; on an active root it could wake while its
    // canvas groups and buttons are still null.
    root.SetActive(false);
    held = &root.AddComponent<HeldSubscriptions>();
    auto& dialog = root.AddComponent<InventoryDialog>();
    engine::Handle<InventoryDialog> handle(dialog);

    // The button that opens the panel: coral, above the say dialog's place at the lower right.
    auto& open =
        Place("ShowButton", root, {1, 0}, {-Theme::ScreenMargin, 720}, glm::vec2(Theme::ButtonHeight));
    dialog.showButtonCanvasGroup = &open.Owner().AddComponent<engine::CanvasGroup>();
    engine::Button& openButton = Round(open, "inventory", {0.5f, 0.5f}, {0, 0});
    auto& openRect = static_cast<RectTransform&>(openButton.Owner().GetTransform());
    openRect.SetSizeDelta(glm::vec2(Theme::ButtonHeight));
    if (auto* face = openButton.Owner().GetComponent<engine::UiImage>())
    {
        // A corner radius of half the side, on a square of ButtonHeight, makes the face a circle.
        face->SetSprite(theme.Rounded(int(Theme::ButtonHeight / 2)));
        face->SetColour(theme.colours.accent);
    }
    Hold(openButton.OnClick.Subscribe(
        [handle]
        {
            if (handle)
                handle->OnShowButtonClicked();
        }));

    // The panel: a card across the lower part of the screen with a scrim behind it.
    auto& panel = Place("Panel", root, {0, 0}, {0, 0}, {0, 0});
    panel.Stretch();
    dialog.canvasGroup = &panel.Owner().AddComponent<engine::CanvasGroup>();
    auto& scrim = Place("Scrim", panel.Owner(), {0, 0}, {0, 0}, {0, 0});
    scrim.Stretch();
    glm::vec4 scrimColour = theme.colours.scrim;
    // The theme gives the hue, but the opacity is fixed here whatever alpha the theme's colour
    // has.
    scrimColour.a = 0.55f;
    scrim.Owner().AddComponent<engine::UiImage>().SetColour(scrimColour);
    auto& card = Place("Card", panel.Owner(), {0.5f, 0}, {0, Theme::ScreenMargin + 560},
                       {1080 - 2 * Theme::ScreenMargin, CardHeight});
    Face(card, theme.Rounded(int(Theme::CardRadius)), theme.colours.raised);
    auto& mark =
        Place("Mark", card.Owner(), {0, 1}, {Theme::ScreenMargin, -Theme::Grid}, glm::vec2(Theme::MinTarget));
    widgets::MakeIcon(mark, "inventory", 64, theme.colours.textMuted);
    Hold(Round(card, "close", {1, 1}, {-Theme::Grid, -Theme::Grid})
             .OnClick.Subscribe(
                 [handle]
                 {
                     if (handle)
                         handle->OnHideButtonClicked();
                 }));

    // Four layouts, for one to four items on a page, each a centred row of slots.
    std::size_t next = 0;
    // Fills buttons layout by layout, 1 + 2 + 3 + 4 = 10 entries, which is the exact size of the
    // array. The layout for count items starts at count * (count - 1) / 2, so the layouts begin at
    // 0, 1, 3 and 6. Changing PageSize means resizing both buttons and slot.
    for (std::size_t count = 1; count <= InventoryDialog::PageSize; ++count)
    {
        auto& row = Place("Slots" + std::to_string(count), card.Owner(), {0.5f, 0.5f}, {0, 0},
                          {4 * SlotSide, SlotSide});
        row.SetPivot({0.5f, 0.5f});
        dialog.slot[count - 1] = &row.Owner().AddComponent<engine::CanvasGroup>();
        const float step = SlotSide + Theme::Grid;
        // Offsets are symmetric about the row's centre: three slots stand at -1, 0 and 1 steps,
        // four at -1.5, -0.5, 0.5 and 1.5. The division is done in float so that even counts keep
        // their half step.
        for (std::size_t i = 0; i < count; ++i)
            dialog.buttons[next++] = &Slot(row.Owner(), (float(i) - float(count - 1) / 2) * step);
    }

    // Pages: back and forward at the card's sides, shown only for more than four items.
    auto& pager = Place("Pager", card.Owner(), {0, 0}, {0, 0}, {0, 0});
    pager.Stretch();
    dialog.pagerCanvasGroup = &pager.Owner().AddComponent<engine::CanvasGroup>();
    Hold(Round(pager, "back", {0, 0}, {Theme::Grid, Theme::Grid})
             .OnClick.Subscribe(
                 [handle]
                 {
                     // Page is unsigned, so stepping back from page 0 would wrap round to a huge
                     // number.
                     if (handle && handle->Page() > 0)
                         handle->ShowPage(handle->Page() - 1);
                 }));
    Hold(Round(pager, "forward", {1, 0}, {-Theme::Grid, Theme::Grid})
             .OnClick.Subscribe(
                 [handle]
                 {
                     if (handle)
                         handle->ShowPage(handle->Page() + 1);
                 }));

    // Restores the state the root had before the build. If it was active, the dialog can wake now
    // that its pointers are set.
    root.SetActive(wasActive);
    return dialog;
}

} // namespace quillmere
