#pragma once

#include "engine/reflect/type.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "playback/entities/gem_cost.h"

#include <string>

namespace verdel
{
class Block;
class Command;
} // namespace verdel

namespace quillmere
{

class MenuDialogItem;

// The story's choice menu. A premium choice is paid in gems; a reader who cannot afford the first premium
// choice of a menu may watch an advert for it instead, and one who picks a choice they cannot pay for is
// shown the "not-enough-gems" modal. One choice is resolved at a time; a choice that does not go through
// (offline, no reward, not enough gems, a failed charge) leaves the menu open.
class MenuDialog : public verdel::MenuDialog
{
public:
    static MenuDialog* GetStoryMenuDialog();

    using verdel::MenuDialog::AddOption;
    // False when every button is taken; true otherwise, also for a hidden option.
    virtual bool AddOption(verdel::Command& caller, std::string text, bool interactable, bool hideOption,
                           verdel::Block* targetBlock, GemCost* cost);
    // Clicks the option button with the index.
    void ChooseOption(int index);
    engine::Routine OnOptionChosen(engine::Handle<MenuDialogItem> item, engine::Handle<verdel::Block> block,
                                   GemCost price);

    bool IsShowing() const { return isShowing_; }
    void SetIsShowing(bool showing) { isShowing_ = showing; }
    int Items() const { return items_; }

    void OnEnable() override;

    static void Describe(engine::Type<MenuDialog>& type);

private:
    engine::Routine Complete(engine::Handle<verdel::Block> block);

    int items_ = 0;
    bool hasRewardedAd_ = false;
    bool hasClicked_ = false;
    bool isShowing_ = false;
};

} // namespace quillmere
