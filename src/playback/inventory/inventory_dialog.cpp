/*
 * Shows items page by page in a panel and reports the one that is clicked. One flat button list
 * holds a separate arrangement for each number of items on a page; ShowPage clears all buttons,
 * then fills the arrangement that fits. A click travels from the button's event through the dialog
 * to ItemSelected, and whoever listens there decides whether to hide the panel. The panel and the
 * button that opens it are separate canvas groups.
 */
#include "playback/inventory/inventory_dialog.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "playback/inventory/inventory_item.h"

#include <algorithm>

namespace quillmere
{
namespace
{
// Returns the pointer by reference, so that Awake and OnDestroy can assign it.
InventoryDialog*& Current()
{
    static InventoryDialog* current = nullptr;
    return current;
}

// First button of the arrangements for one to four items: 0, 1-2, 3-5 and 6-9. The button list
// must follow this order, and PageSize must not exceed the number of entries here.
constexpr std::size_t LayoutStart[] = {0, 1, 3, 6};

// The picture as large as fits inside the slot's frame, centred, in its own proportion.
void FitPicture(engine::UiImage& image)
{
    const engine::Sprite* sprite = image.GetSprite().get();
    const engine::RectTransform* frame = image.Rect().ParentRect();
    if (!sprite || !frame || sprite->Size().x <= 0 || sprite->Size().y <= 0)
        return;
    // In a 200 x 200 frame the room is 156 x 156. A 400 x 200 sprite gets the smaller scale, 0.39,
    // and becomes 156 x 78.
    const glm::vec2 room = frame->Size() * 0.78f;
    const float scale = std::min(room.x / sprite->Size().x, room.y / sprite->Size().y);
    auto& rect = image.Rect();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(sprite->Size() * scale);
}

// Accepts a missing group. The methods below call it with its namespace because their own Show
// members would hide it.
void Show(engine::CanvasGroup* group, bool show)
{
    if (group)
        CanvasGroupExtensions::Show(*group, show, false);
}
} // namespace

// Null empties the slot: the picture is switched off, the frame dimmed, and OnClick then raises
// nothing.
void InventoryDialogButton::Show(InventoryItem* item)
{
    item_ = item;
    if (imageComponent)
    {
        imageComponent->SetEnabled(item != nullptr);
        if (item)
        {
            imageComponent->SetSprite(item->Sprite);
            FitPicture(*imageComponent);
        }
    }
    if (slotImageComponent)
    {
        glm::vec4 colour = slotImageComponent->Colour();
        colour.a = item ? 1.0f : 0.4f;
        slotImageComponent->SetColour(colour);
    }
}

void InventoryDialogButton::OnClick()
{
    if (item_)
        Clicked.Raise(item_);
}

InventoryDialog* InventoryDialog::Instance()
{
    return Current();
}

void InventoryDialog::Awake()
{
    Current() = this;
    Hide();
    for (InventoryDialogButton* button : buttons)
        if (button)
            clicks_.push_back(
                button->Clicked.Subscribe([this](InventoryItem* item) { OnButtonClicked(item); }));
}

void InventoryDialog::OnDestroy()
{
    // A newer dialog may have taken the place already, and its entry must stay.
    if (Current() == this)
        Current() = nullptr;
}

std::vector<InventoryDialogButton*> InventoryDialog::Layout(std::size_t count) const
{
    if (count < 1 || count > PageSize)
        return {};
    // Three items give start 3, hence buttons 3, 4 and 5.
    const std::size_t start = LayoutStart[count - 1];
    return {buttons.begin() + std::ptrdiff_t(start), buttons.begin() + std::ptrdiff_t(start + count)};
}

std::size_t InventoryDialog::PageCount() const
{
    // Rounds up: with four to a page, 9 items need 12 / 4 = 3 pages. The minimum of one keeps
    // PageCount() - 1 from wrapping below zero.
    return std::max<std::size_t>(1, (items_.size() + PageSize - 1) / PageSize);
}

void InventoryDialog::Show(std::vector<InventoryItem*> items, bool showButton)
{
    items_ = std::move(items);
    ShowPage(0);
    if (showButton)
        quillmere::Show(showButtonCanvasGroup, true);
    else
    {
        quillmere::Show(showButtonCanvasGroup, false);
        quillmere::Show(canvasGroup, true);
    }
}

void InventoryDialog::ShowPage(std::size_t page)
{
    page_ = std::min(page, PageCount() - 1);
    const std::size_t first = page_ * PageSize;
    // The inner minimum keeps the unsigned subtraction from wrapping. With four to a page, the
    // second page of 6 items has first 4 and count 2.
    const std::size_t count = std::min(PageSize, items_.size() - std::min(first, items_.size()));
    // Entry k is the frame for k + 1 items, so at most one is visible and an empty page shows
    // none.
    for (std::size_t k = 0; k < slot.size(); ++k)
        quillmere::Show(slot[k], k + 1 == count);
    // Every arrangement is cleared first, or buttons of the previous one would keep their items.
    for (InventoryDialogButton* button : buttons)
        if (button)
            button->Show(nullptr);
    const auto layout = Layout(count);
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i])
            layout[i]->Show(items_[first + i]);
    quillmere::Show(pagerCanvasGroup, PageCount() > 1);
}

void InventoryDialog::Hide()
{
    quillmere::Show(canvasGroup, false);
    quillmere::Show(showButtonCanvasGroup, false);
}

bool InventoryDialog::IsPanelShown() const
{
    // Visible alone is not enough: the group must also take taps, so a panel that ignores them
    // does not count as shown.
    return canvasGroup && canvasGroup->Alpha() > 0 && canvasGroup->BlocksRaycasts();
}

bool InventoryDialog::IsShowButtonShown() const
{
    return showButtonCanvasGroup && showButtonCanvasGroup->Alpha() > 0 &&
           showButtonCanvasGroup->BlocksRaycasts();
}

void InventoryDialog::OnShowButtonClicked()
{
    // The active say dialog is switched off while the panel is open.
    if (auto* say = verdel::SayDialog::GetSayDialog())
        say->SetActive(false);
    quillmere::Show(showButtonCanvasGroup, false);
    quillmere::Show(canvasGroup, true);
}

void InventoryDialog::OnHideButtonClicked()
{
    quillmere::Show(canvasGroup, false);
    quillmere::Show(showButtonCanvasGroup, true);
}

void InventoryDialog::OnButtonClicked(InventoryItem* item)
{
    ItemSelected.Raise(item);
}

} // namespace quillmere
