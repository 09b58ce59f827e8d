/*
 * Serves playback's Wallet port while enabled by passing requests on to PlayerInfo and IAPManager,
 * keeping no balance of its own; without them, gem figures read as 0 and a charge is answered
 * false.
 */
#include "account/economy/story_wallet.h"

#include "account/economy/iap_manager.h"
#include "account/player/player_info.h"
#include "engine/base/port.h"
#include "playback/entities/gem_cost.h"

namespace quillmere
{

void StoryWallet::OnEnable()
{
    engine::Port<Wallet>::Connect(this);
}

void StoryWallet::OnDisable()
{
    engine::Port<Wallet>::Disconnect(this);
}

int StoryWallet::Gems() const
{
    const PlayerInfo* player = PlayerInfo::Instance();
    return player ? player->Gems() : 0;
}

engine::Routine StoryWallet::ChargeGems(const GemCost& cost, std::function<void(bool)> done)
{
    IAPManager* economy = IAPManager::Instance();
    if (!economy)
    {
        done(false);
        co_return;
    }
    // Awaited, so this routine ends with the economy's; offline that happens without `done` being
    // called.
    co_await economy->ChargeGems(cost, std::move(done));
}

int StoryWallet::ReferralGemsReward() const
{
    const IAPManager* economy = IAPManager::Instance();
    return economy ? economy->ReferralGemsReward : 0;
}

} // namespace quillmere
