#pragma once

#include "playback/wardrobe/outfit_choice_confirm_button.h"
#include "playback/wardrobe/switcher_dialog_base.h"

namespace quillmere
{

// The outfit choice: the offered items of one set, shown on the character, with gem prices and the reader's
// gem balance. Opening it puts away the wardrobe button and the banner advert until it closes.
class OutfitSwitcherDialog : public SwitcherDialogBase<OutfitItem>
{
public:
    static constexpr const char* PrefabName = "Prefabs/OutfitDialog (Vesk)";

    engine::Handle<OutfitChoiceConfirmButton> confirmButton;
    std::vector<CharacterDisplay::ZoomTarget> zoomTargets;
    VeskCharacter* Character = nullptr; // may be a switchable slot

    OutfitItemSet* ItemSet() const { return itemSet_; }
    void SetItemSet(OutfitItemSet* set) { itemSet_ = set; }

    // The last one that woke.
    static OutfitSwitcherDialog* ActiveInstance() { return active_.Get(); }
    // The scene's dialog, else one made, inactive, from the prefab; none when nothing builds it.
    static OutfitSwitcherDialog* GetOutfitSwitcherDialog();

protected:
    void OnWake() override { active_ = this; }
    void BeforeShow() override;
    void AfterHide() override;
    void PrepareItem(OutfitItem* item, CharacterDisplay& display) override;
    engine::Routine AttemptSelect(OutfitItem* item) override;
    std::string GetDescription(OutfitItem* item) const override;

private:
    const CharacterDisplay::ZoomTarget* FindZoom(SwitcherFocusArea focus) const;

    OutfitItemSet* itemSet_ = nullptr;
    bool adHidden_ = false;
    static inline engine::Handle<OutfitSwitcherDialog> active_;
};

// The free switcher inside the wardrobe: the already unlocked items of one set.
class WardrobeOutfitSwitcher : public SwitcherDialogBase<OutfitItem>
{
public:
    engine::Handle<OutfitChoiceConfirmButton> confirmButton;
    std::vector<CharacterDisplay::ZoomTarget> zoomTargets;
    OutfitItemSet* ItemSet = nullptr;
    VeskCharacter* Character = nullptr;

protected:
    void BeforeShow() override;
    void AfterHide() override;
    void PrepareItem(OutfitItem* item, CharacterDisplay& display) override;
    engine::Routine AttemptSelect(OutfitItem* item) override;
};

} // namespace quillmere
