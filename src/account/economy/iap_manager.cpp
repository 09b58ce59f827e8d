/*
 * Answers gem prices and reward amounts from a copy of the item catalogue, and charges gems.
 * Initialise takes the copy and the rewards and then starts the replay of stored spends, so a
 * price asked for earlier is not found. ChargeGems hands the spend to AsynchronousSyncmanager and
 * lowers the local balance without waiting for the backend; isPerformingPurchase admits one charge
 * at a time.
 */
#include "account/economy/iap_manager.h"

#include "account/economy/asynchronous_sync_manager.h"
#include "account/player/player_info.h"
#include "core/config/data_manager.h"
#include "core/config/item_catalogue.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "playback/entities/gem_cost.h"

#include <stdexcept>

namespace quillmere
{

void IAPManager::OnAwake()
{
    engine::Port<GemPrices>::Connect(this);
    // A charge clears the flag only at its very end. Should its routine be cut short, the next
    // scene load clears it; otherwise later charges would be refused.
    sceneLoaded_ = engine::SceneManager::SceneLoaded().Subscribe([this](engine::Scene&)
                                                                 { isPerformingPurchase = false; });
}

void IAPManager::OnDestroyed()
{
    engine::Port<GemPrices>::Disconnect(this);
    sceneLoaded_.Cancel();
}

std::int32_t IAPManager::GetRewardCurrencyValue(const std::vector<CatalogueItem>& items,
                                                const std::string& itemId, const std::string& currencyTag)
{
    for (const auto& item : items)
    {
        // The first item with the id decides: if it lacks the currency this throws, even when a
        // later item of the same id has it.
        if (item.ItemId != itemId)
            continue;
        if (item.Bundle.Currencies.Empty())
            throw std::runtime_error("Item has no bundle attached: '" + itemId + "'.");
        const std::int32_t* amount = item.Bundle.Currencies.Find(currencyTag);
        if (!amount)
        {
            std::string message = "Item does not have a matching '";
            message.append(currencyTag).append("' currency: '").append(itemId).append("'.");
            throw std::runtime_error(message);
        }
        return *amount;
    }
    throw std::runtime_error("Can't find catalog item: '" + itemId + "'.");
}

engine::Routine IAPManager::Initialise()
{
    auto* data = DataManager::Instance();
    if (!data || !data->Catalogue)
    {
        SmartDebug::LogError("[IAPManager.Initialise] No item catalogue is loaded.");
        co_return;
    }
    // Copied before the rewards are read, so GetGemCost has its prices even when a missing reward
    // ends the method below. The rewards are set in turn: if the third throws, the first two keep
    // their new values.
    catalogItems_ = data->Catalogue->Items;
    try
    {
        AdKeysReward = GetRewardCurrencyValue(catalogItems_, "adreward__key", "KY");
        AdGemsReward = GetRewardCurrencyValue(catalogItems_, "adreward__gem", "GM");
        LoginGemsReward = GetRewardCurrencyValue(catalogItems_, "loginreward", "GM");
        ReferralGemsReward = GetRewardCurrencyValue(catalogItems_, "referralreward", "GM");
        DailyGemsReward = GetRewardCurrencyValue(catalogItems_, "dailyreward", "GM");
    }
    catch (const std::runtime_error& error)
    {
        SmartDebug::LogError(error.what());
        co_return;
    }
    isInitialised_ = true;
    if (auto* queue = AsynchronousSyncmanager::Instance())
        queue->PushCashedData();
}

std::int32_t IAPManager::GetGemCost(const GemCost& gemCost) const
{
    for (const auto& item : catalogItems_)
    {
        if (item.ItemId != gemCost.SafeTag())
            continue;
        if (const std::int32_t* price = item.Price.Find("GM"))
            return *price;
        SmartDebug::LogError("Item does not contain gem cost.");
        return 0;
    }
    SmartDebug::LogError("Can't find matching catalog item with tag: " + gemCost.SafeTag());
    return 0;
}

engine::Routine IAPManager::ChargeGems(GemCost gemCost, std::function<void(bool)> isSuccess)
{
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        co_return;
    }
    if (isPerformingPurchase)
    {
        SmartDebug::LogError("Can't start new purchase, already performing one.");
        if (isSuccess)
            isSuccess(false);
        co_return;
    }
    // No wait lies between the check above and this line, so two charges cannot both get past it.
    isPerformingPurchase = true;
    SmartDebug::Log("Charging " + std::to_string(gemCost.Cost) + " gems.");
    if (auto* queue = AsynchronousSyncmanager::Instance())
        queue->onPurchase(gemCost.Cost, gemCost.SafeTag(), "GM");
    gemsUpdatedFromIAP = true;
    if (auto* player = PlayerInfo::Instance())
        player->ChargeGems(gemCost.Cost);
    co_await engine::WaitSeconds{0.5};
    if (isSuccess)
        isSuccess(true);
    // The flag is held for one more frame, so a charge started from inside isSuccess while online
    // is answered false.
    co_await engine::NextFrame{};
    isPerformingPurchase = false;
}

} // namespace quillmere
