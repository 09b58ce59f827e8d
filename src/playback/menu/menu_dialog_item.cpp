/*
 * Shows one choice button as either a premium or an ordinary choice and keeps an advert choice's
 * state in step with the advert port. Both forms of Show set the texts, badges and enabled state
 * anew, since a button is reused from menu to menu. An advert choice also subscribes to load and
 * close events, which enable or disable it until OnDisable drops them.
 */
#include "playback/menu/menu_dialog_item.h"

#include "core/connectivity/internet_connection.h"
#include "engine/base/port.h"
#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "playback/ports/adverts.h"
#include "playback/ports/wallet.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{
namespace
{
void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (auto* o = object.Get())
        o->SetActive(active);
}
} // namespace

std::string MenuDialogItem::Text() const
{
    return itemText ? itemText->Text() : std::string();
}

void MenuDialogItem::Show(const std::string& text, int cost, bool disableRewardedAds)
{
    // This comes first because the advert branch below may still disable the button.
    if (InternetConnection::IsOfflineMode())
        Disable();
    else
        Enable();
    if (auto* label = itemText.Get())
        label->SetText(text);
    auto* wallet = engine::Port<Wallet>::Get();
    const int gems = wallet ? wallet->Gems() : 0;
    // With 10 gems a price of 15 offers the advert, while a price of 10 does not, since the
    // balance covers it exactly.
    IsRewardedAd = !disableRewardedAds && gems < cost;
    if (IsRewardedAd)
    {
        SetActive(adsGameObject, true);
        SetActive(costGameObject, false);
        ListenToAdverts();
        auto* adverts = engine::Port<Adverts>::Get();
        // A missing advert port counts as no video loaded; otherwise the load event enables the
        // button later.
        if (!adverts || !adverts->IsRewardedAdLoaded())
            Disable();
    }
    else
    {
        if (auto* label = costText.Get())
            label->SetText(std::to_string(cost));
        SetActive(costGameObject, true);
        SetActive(adsGameObject, false);
    }
}

// The second argument is a command id here but a price in the three-argument form, so leaving off
// the flag changes its meaning.
void MenuDialogItem::Show(const std::string& text, int commandId)
{
    if (auto* label = itemText.Get())
        label->SetText(text);
    CommandId = commandId;
    // A reused button may have offered an advert last time.
    IsRewardedAd = false;
    SetActive(costGameObject, false);
    SetActive(adsGameObject, false);
    Enable();
}

void MenuDialogItem::ListenToAdverts()
{
    auto* adverts = engine::Port<Adverts>::Get();
    if (!adverts)
        return;
    loadState_ = adverts->RewardedAdLoadStateChanged.Subscribe(
        [this](bool loaded)
        {
            if (loaded && !InternetConnection::IsOfflineMode())
                Enable();
        });
    // Closing a video may leave none ready to play, so the port is asked again.
    closed_ = adverts->RewardedAdClosed.Subscribe(
        [this]
        {
            auto* live = engine::Port<Adverts>::Get();
            if (!live || !live->IsRewardedAdLoaded())
                Disable();
        });
}

void MenuDialogItem::Enable()
{
    enabled_ = true;
    if (auto* b = button.Get())
        b->SetInteractable(true);
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1);
    engine::Redraw::Request();
}

void MenuDialogItem::Disable()
{
    enabled_ = false;
    if (auto* b = button.Get())
        b->SetInteractable(false);
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0.6f);
    engine::Redraw::Request();
}

void MenuDialogItem::OnDisable()
{
    // Both handlers capture this, so they must not stay subscribed once the item is out of use.
    loadState_ = {};
    closed_ = {};
}

} // namespace quillmere
