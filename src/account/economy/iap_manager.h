#pragma once

#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"
#include "playback/ports/gem_prices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quillmere
{

struct CatalogueItem;
class GemCost;

// The currency side of the economy: the reward amounts of the item catalogue, the gem price of a premium
// choice or outfit, and the spending of gems for one (the backend spend runs on in the spending queue).
class IAPManager : public engine::Singleton<IAPManager>, public GemPrices
{
public:
    std::int32_t AdKeysReward = 0;
    std::int32_t AdGemsReward = 0;
    std::int32_t LoginGemsReward = 0;
    std::int32_t ReferralGemsReward = 0;
    std::int32_t DailyGemsReward = 0;

    // A charge is running.
    bool isPerformingPurchase = false;
    // The local balance was lowered by a charge; the wallet reads and clears it.
    bool gemsUpdatedFromIAP = false;

    bool IsInitialised() const { return isInitialised_; }

    // Reads the reward amounts from the held catalogue and then replays the stored spending queue. A missing
    // item, bundle or currency logs an error and ends it there, uninitialised.
    engine::Routine Initialise();
    // The bundle's amount of the first item with this id; throws std::runtime_error naming the gap.
    static std::int32_t GetRewardCurrencyValue(const std::vector<CatalogueItem>& items,
                                               const std::string& itemId, const std::string& currencyTag);
    // The "GM" price of the item named by the cost's SafeTag; 0, with an error line, when there is none.
    std::int32_t GetGemCost(const GemCost& gemCost) const;
    int GetGemCost(const GemCost& gemCost) override { return std::as_const(*this).GetGemCost(gemCost); }
    // Offline: the recoverable popup and no answer. While another runs: false. Otherwise queues the backend
    // spend, lowers the local balance and answers true after 0.5 s. The balance is not checked here.
    engine::Routine ChargeGems(GemCost gemCost, std::function<void(bool)> isSuccess);

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    std::vector<CatalogueItem> catalogItems_;
    bool isInitialised_ = false;
    engine::Subscription sceneLoaded_;
};

} // namespace quillmere
