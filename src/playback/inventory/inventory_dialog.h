#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine
{
class CanvasGroup;
class UiImage;
} // namespace engine

namespace quillmere
{

class InventoryItem;

// One slot of the panel: the item's picture in a frame, dimmed when the slot is empty.
class InventoryDialogButton : public engine::Component
{
public:
    void Show(InventoryItem* item);
    void OnClick();
    InventoryItem* Item() const { return item_; }

    engine::UiImage* imageComponent = nullptr;
    engine::UiImage* slotImageComponent = nullptr;
    engine::Event<InventoryItem*> Clicked;

private:
    InventoryItem* item_ = nullptr;
};

// The inventory panel and the small button that opens it. Four layouts of slots, for one to four items on
// a page; more items than four are shown four to a page with buttons to the other pages.
class InventoryDialog : public engine::Component
{
public:
    static constexpr std::size_t PageSize = 4;

    static InventoryDialog* Instance();

    void Show(std::vector<InventoryItem*> items, bool showButton);
    void Hide();
    void OnShowButtonClicked();
    void OnHideButtonClicked();
    void OnButtonClicked(InventoryItem* item);
    void ShowPage(std::size_t page);

    std::size_t Page() const { return page_; }
    std::size_t PageCount() const;
    bool IsPanelShown() const;
    bool IsShowButtonShown() const;
    // The slots of the layout for `count` items (1 to 4).
    std::vector<InventoryDialogButton*> Layout(std::size_t count) const;

    // Set by the view before the dialog wakes.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::CanvasGroup* showButtonCanvasGroup = nullptr;
    engine::CanvasGroup* pagerCanvasGroup = nullptr;
    std::array<InventoryDialogButton*, 10> buttons{};
    std::array<engine::CanvasGroup*, 4> slot{};

    engine::Event<InventoryItem*> ItemSelected;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<InventoryItem*> items_;
    std::size_t page_ = 0;
    std::vector<engine::Subscription> clicks_;
};

} // namespace quillmere
