/*
 * Puts the story's choices on the dialog's buttons and resolves the one the reader picks.
 * AddOption binds a button's click to the OnOptionChosen routine, run on the caller's flowchart;
 * that routine settles the price by advert or gems and ends in Complete, which closes the menu and
 * runs the chosen block. A choice that falls through before Complete only resets hasClicked_, so
 * the menu and its return point stay as they were. hasClicked_ spans the routine's waits, while
 * items_ and hasRewardedAd_ describe the menu being filled and start afresh in OnEnable.
 */
#include "playback/menu/menu_dialog.h"

#include "core/analytics/analytics.h"
#include "core/analytics/mix_panel_manager.h"
#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text/text_variation_handler.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/return_point.h"
#include "playback/entities/gem_cost.h"
#include "playback/menu/menu_dialog_item.h"
#include "playback/peers/tap_hint.h"
#include "playback/ports/adverts.h"
#include "playback/ports/gem_readout_view.h"
#include "playback/ports/modals.h"
#include "playback/ports/wallet.h"

#include <memory>

namespace quillmere
{
namespace
{
void SetNotInMenu()
{
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetNotInMenuCommand();
}

// Without a wallet the balance counts as 0, so a gem price above 0 cannot be met.
int Gems()
{
    auto* wallet = engine::Port<Wallet>::Get();
    return wallet ? wallet->Gems() : 0;
}
} // namespace

// Null when the current dialog is of another type, or when there is none.
MenuDialog* MenuDialog::GetStoryMenuDialog()
{
    return dynamic_cast<MenuDialog*>(verdel::MenuDialog::GetMenuDialog());
}

void MenuDialog::OnEnable()
{
    items_ = 0;
    hasRewardedAd_ = false;
    hasClicked_ = false;
}

bool MenuDialog::AddOption(verdel::Command& caller, std::string text, bool interactable, bool hideOption,
                           verdel::Block* targetBlock, GemCost* cost)
{
    // Checked before anything else, so an option that finds no button leaves the return point and
    // the counters untouched.
    if (nextOptionIndex_ >= static_cast<int>(cachedButtons_.size()))
        return false;
    if (auto* manager = GameplayManager::Instance())
        text = manager->Substitute(text);
    // A resume starts again at the menu's first option, unless a line under the menu set the position.
    if (!ReturnPoint::IsSet() && items_ == 0)
        ReturnPoint::Register(caller);
    // Looked up before the base class adds the option, because the click handler has to capture
    // the item that belongs to this very button.
    engine::Button* button = cachedButtons_[nextOptionIndex_];
    auto* item = button->Owner().GetComponent<MenuDialogItem>();
    // The handler keeps its own copy of the price, as the caller's GemCost may be gone by the time
    // of the click; a null cost becomes a default GemCost.
    const GemCost price = cost ? *cost : GemCost{};
    verdel::Flowchart* flowchart = caller.GetFlowchart();
    engine::Handle<verdel::Flowchart> runner(flowchart);
    engine::Handle<MenuDialogItem> chosen(item);
    engine::Handle<verdel::Block> block(targetBlock);
    engine::Handle<MenuDialog> self(this);
    const bool added = verdel::MenuDialog::AddOption(
        text, interactable, hideOption,
        [self, runner, chosen, block, price]
        {
            // The click can come long after the option was added, so dialog and flowchart are
            // looked up again through their handles; if either has gone, the click does nothing.
            MenuDialog* dialog = self.Get();
            verdel::Flowchart* host = runner.Get();
            if (dialog && host)
                host->StartRoutine(dialog->OnOptionChosen(chosen, block, price));
        });
    // A hidden option still reports success, but it is not counted in items_ and does not by
    // itself mark the menu as showing.
    if (!added || hideOption)
        return added;
    ++items_;
    if (item)
    {
        const std::string shown = verdel::TextVariationHandler::SelectVariations(text);
        // At most one choice of a menu offers the advert. With 10 gems and choices at 15 and 20,
        // the first becomes the advert choice and sets hasRewardedAd_, so the second shows its
        // price of 20. With choices at 5 and 20, the first is affordable and the second gets the
        // advert.
        if (price.Cost > 0)
            item->Show(shown, price.Cost, hasRewardedAd_);
        else
            item->Show(shown, caller.ItemId());
        // The premium form of Show does not set the id, and the analytics event for a paid choice
        // needs it.
        item->CommandId = caller.ItemId();
        hasRewardedAd_ = hasRewardedAd_ || item->IsRewardedAd;
    }
    if (auto* readout = engine::Port<GemReadoutView>::Get())
        readout->Show();
    isShowing_ = true;
    return true;
}

void MenuDialog::ChooseOption(int index)
{
    // An index out of range is ignored. Raising the button's own click event sends this choice
    // down the same path as a tap.
    if (index >= 0 && index < static_cast<int>(cachedButtons_.size()))
        cachedButtons_[index]->OnClick.Raise();
}

engine::Routine MenuDialog::OnOptionChosen(engine::Handle<MenuDialogItem> item,
                                           engine::Handle<verdel::Block> block, GemCost price)
{
    const int cost = price.Cost;
    // The flag belongs to the click still being resolved, so this second routine ends without
    // resetting it.
    if (hasClicked_)
    {
        SmartDebug::LogWarning(
            "[MenuDialog.OnOptionChosen] Already clicked menu option, waiting for resolution.");
        co_return;
    }
    hasClicked_ = true;
    engine::Handle<MenuDialog> self(this);
    if (cost > 0)
    {
        // Only priced choices need a connection; a free one goes straight to Complete even
        // offline.
        if (InternetConnection::IsOfflineMode())
        {
            InternetConnection::ShowPopup();
            hasClicked_ = false;
            co_return;
        }
        if (item && item->IsRewardedAd)
        {
            if (auto* mixpanel = MixPanelManager::Instance())
                mixpanel->SendEvent_OnClick("premium choice watching ad");
            // Shared with both callbacks, so that whichever one fires has a valid place to write,
            // even if the routine has already ended.
            auto outcome = std::make_shared<int>(0); // 1 rewarded, 2 not
            if (auto* adverts = engine::Port<Adverts>::Get())
                adverts->ShowRewardBasedVideoWithNoReward([outcome] { *outcome = 1; },
                                                          [outcome] { *outcome = 2; });
            else
                *outcome = 2;
            co_await engine::WaitUntil{[outcome] { return *outcome != 0; }};
            // After a reward the choice goes on to Complete without a gem charge and without the
            // premium_choice event.
            if (*outcome != 1)
            {
                hasClicked_ = false;
                co_return;
            }
        }
        else
        {
            // The balance is read again once the modal closes, since it may have changed
            // meanwhile. For a price of 20 and 15 gems the modal opens; if the reader then has 25,
            // the charge goes ahead, and if it is still 15, the choice is dropped.
            if (Gems() < cost)
            {
                if (auto* modals = engine::Port<Modals>::Get())
                {
                    modals->Open("not-enough-gems");
                    co_await engine::WaitWhile{[]
                                               {
                                                   auto* live = engine::Port<Modals>::Get();
                                                   return live && live->IsShowing();
                                               }};
                }
                if (Gems() < cost)
                {
                    hasClicked_ = false;
                    co_return;
                }
            }
            // Read before the charge is awaited, so the event reports the choice as it was picked
            // even if the button changes or goes during the wait.
            const std::string text = item ? item->Text() : std::string();
            const int commandId = item ? item->CommandId : 0;
            SmartDebug::Log("[MenuDialog.OnOptionChosen] Item: " + text);
            // Starts as false, so a missing wallet counts as a failed charge.
            auto charged = std::make_shared<bool>(false);
            if (auto* wallet = engine::Port<Wallet>::Get())
                co_await wallet->ChargeGems(price, [charged](bool success) { *charged = success; });
            SmartDebug::Log(std::string("Charge was success: ") + (*charged ? "True" : "False"));
            if (!*charged)
            {
                hasClicked_ = false;
                co_return;
            }
            // Only a charge that went through is a premium choice made.
            auto* manager = GameplayManager::Instance();
            // Without a story or episode the event is still sent, with an empty id.
            const Story* story = manager ? manager->GetStory() : nullptr;
            const Episode* episode = manager ? manager->GetEpisode() : nullptr;
            Analytics::LogEvent("premium_choice",
                                AnalyticsBody{{"storyId", story ? story->Id : std::string()},
                                              {"episodeId", episode ? episode->Id : std::string()},
                                              {"gems", cost},
                                              {"commandId", commandId},
                                              {"choiceText", text}});
        }
    }
    co_await Complete(block);
}

engine::Routine MenuDialog::Complete(engine::Handle<verdel::Block> block)
{
    engine::EventSystem::SetSelected(nullptr);
    Clear();
    HideSayDialog();
    hasClicked_ = false;
    isShowing_ = false;
    SetNotInMenu();
    // The choice is made: a resume must not offer (or charge for) it again.
    ReturnPoint::Clear();
    // The return point is already cleared here, so a menu opened by the block can register its
    // own. A null block just closes the menu.
    if (verdel::Block* target = block.Get())
    {
        // Switched off before the block starts; done afterwards, it could close a menu that the
        // block itself had opened.
        Owner().SetActive(false);
        if (verdel::Flowchart* flowchart = target->GetFlowchart())
            co_await flowchart->StartRoutine(CallBlock(target));
    }
    if (auto* readout = engine::Port<GemReadoutView>::Get())
        readout->Hide();
    else
        SmartDebug::LogError("Can't find gem readout object.");
}

void MenuDialog::Describe(engine::Type<MenuDialog>& type)
{
    type.Base<verdel::MenuDialog>();
}

} // namespace quillmere
