/*
 * Mirrors the player's gem and key balances into the top bar's two labels. Enabling the bar
 * subscribes to the player's change events and then reads the present values once, which catches
 * up with changes from before the subscription. The subscriptions sit in members, so they outlast
 * a disabling and end on destruction.
 */
#include "shell/homepage/homepage_header.h"

#include "account/player/player_info.h"
#include "engine/scene/game_object.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

void HomepageHeader::SetGems(int gems)
{
    if (auto* text = gemText.Get())
        text->SetText(std::to_string(gems));
}

void HomepageHeader::SetKeys(int keys)
{
    if (auto* text = keyText.Get())
        text->SetText(std::to_string(keys));
}

void HomepageHeader::OnEnable()
{
    auto* player = PlayerInfo::Instance();
    if (!player)
        return;
    // Subscribing anew replaces the earlier subscription, so the bar never holds two.
    gemsUpdated_ = player->GemsUpdated.Subscribe([this](int gems) { SetGems(gems); });
    keysUpdated_ = player->KeysUpdated.Subscribe([this](int keys) { SetKeys(keys); });
    balancesKnown_ = player->BalancesKnownChanged.Subscribe([this](bool known) { ShowBalances(known); });
    SetGems(player->Gems());
    SetKeys(player->Keys());
    ShowBalances(player->BalancesKnown());
}

void HomepageHeader::ShowBalances(bool known)
{
    // Either chip may be missing, so each is checked on its own.
    for (auto* chip : {gemChip.Get(), keyChip.Get()})
        if (chip)
            chip->SetActive(known);
}

void HomepageHeader::OnDestroy()
{
    gemsUpdated_ = {};
    keysUpdated_ = {};
    balancesKnown_ = {};
}

} // namespace quillmere
