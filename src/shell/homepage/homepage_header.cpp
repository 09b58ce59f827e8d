#include "shell/homepage/homepage_header.h"

#include "account/player/player_info.h"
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
    SetGems(player->Gems());
    SetKeys(player->Keys());
}

void HomepageHeader::OnDestroy()
{
    gemsUpdated_ = {};
    keysUpdated_ = {};
}

} // namespace quillmere
