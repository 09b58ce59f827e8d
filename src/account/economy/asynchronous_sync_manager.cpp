/*
 * Carries a spend through two backend steps, buying an item and then consuming it, with one list
 * for each kind of unfinished step. onPurchase and Replay lead into SendPurchase, which buys
 * directly or looks in the inventory first; QueueConsume then swaps the purchase for a consumption
 * and SendConsume finishes it. underWay keeps a step from being sent twice at once, and replay
 * decides whether a failure brings up a popup. Load has to run before the lists are used, so the
 * public entry points call it themselves.
 */
#include "account/economy/asynchronous_sync_manager.h"

#include "account/login/playfab_facebook_auth.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/io/preference_store.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

namespace quillmere
{
namespace
{
constexpr const char* ConsumeErrorLine =
    "[Error(PlayFabClientAPI.ConsumeItem)] Purchase successful, but couldn't "
    "consume item: ";

std::int32_t Int(engine::JsonView value)
{
    if (!value.IsNumber())
        throw engine::ReadError("a number was expected");
    return static_cast<std::int32_t>(value.AsDouble());
}

std::string Text(engine::JsonView value)
{
    if (!value.IsString())
        throw engine::ReadError("a text was expected");
    return std::string(value.AsString());
}

bool ReadyToSend()
{
    auto* login = PlayfabFacebookAuth::Instance();
    return !InternetConnection::IsOfflineMode() && login && login->IsAuthenticatedWithPlayFab() &&
           Platform::Backend().IsClientLoggedIn();
}
} // namespace

std::string SavedModel::ToJson() const
{
    auto purchases = engine::JsonValue::Array();
    for (const auto& item : purchaseItem)
    {
        auto entry = engine::JsonValue::Object();
        entry.Set("Cost", item.Cost);
        entry.Set("ItemId", std::string_view(item.ItemId));
        entry.Set("VirtualCurrency", std::string_view(item.VirtualCurrency));
        purchases.Push(std::move(entry));
    }
    auto consumptions = engine::JsonValue::Array();
    for (const auto& item : consumeItem)
    {
        auto entry = engine::JsonValue::Object();
        entry.Set("Cost", item.Cost);
        entry.Set("ItemInstanceId", std::string_view(item.ItemInstanceId));
        consumptions.Push(std::move(entry));
    }
    auto document = engine::JsonValue::Object();
    document.Set("purchaseItem", std::move(purchases));
    document.Set("consumeItem", std::move(consumptions));
    return document.Dump();
}

// An entry with a mistyped member throws, and the whole text is then refused. A list that is not
// an array is just left empty, so a text with one good consumption and no "purchaseItem" gives 0
// purchases and 1 consumption.
std::optional<SavedModel> SavedModel::FromJson(const std::string& text)
{
    try
    {
        auto document = engine::JsonValue::Parse(text);
        auto view = document.View();
        if (!view.IsObject())
            throw engine::ReadError("not a JSON object");
        SavedModel model;
        if (auto purchases = view.Find("purchaseItem"); purchases.IsArray())
            for (std::size_t i = 0; i < purchases.Size(); ++i)
                model.purchaseItem.push_back({Int(purchases[i].Find("Cost")),
                                              Text(purchases[i].Find("ItemId")),
                                              Text(purchases[i].Find("VirtualCurrency"))});
        if (auto consumptions = view.Find("consumeItem"); consumptions.IsArray())
            for (std::size_t i = 0; i < consumptions.Size(); ++i)
                model.consumeItem.push_back(
                    {Int(consumptions[i].Find("Cost")), Text(consumptions[i].Find("ItemInstanceId"))});
        return model;
    }
    catch (const engine::ReadError& error)
    {
        SmartDebug::LogError(
            std::string("[AsynchronousSyncmanager] The stored spending queue could not be read; "
                        "ignoring it for this run: ") +
            error.what());
        return std::nullopt;
    }
}

void AsynchronousSyncmanager::Start()
{
    Load();
}

void AsynchronousSyncmanager::Load()
{
    if (loaded_)
        return;
    // Set before reading, so an unreadable text is tried once a run and a second call cannot add
    // the stored entries twice.
    loaded_ = true;
    savedJsonData_ = engine::PreferenceStore::Instance().GetString(PreferenceKey, "");
    if (savedJsonData_.empty())
        return;
    auto saved = SavedModel::FromJson(savedJsonData_);
    if (!saved)
    {
        savedJsonData_.clear();
        return;
    }
    for (auto& consume : saved->consumeItem)
    {
        // Marked as taken before any purchase is replayed, or a stored purchase of the same item
        // could find this instance in the inventory and count it as its own.
        takenInstances_.insert(consume.ItemInstanceId);
        consumeItemList_.push_back({nextId_++, std::move(consume), true});
    }
    // A stored purchase may have been bought by the backend with its answer lost.
    for (auto& purchase : saved->purchaseItem)
        purchaseItemList_.push_back({nextId_++, std::move(purchase), true, true});
}

// Ids and the replay, mayBeBought and underWay flags are not stored: Load gives new ids and treats
// each entry as a replay.
SavedModel AsynchronousSyncmanager::Pending() const
{
    SavedModel model;
    for (const auto& purchase : purchaseItemList_)
        model.purchaseItem.push_back(purchase.model);
    for (const auto& consume : consumeItemList_)
        model.consumeItem.push_back(consume.model);
    return model;
}

void AsynchronousSyncmanager::Store() const
{
    auto& preferences = engine::PreferenceStore::Instance();
    const bool empty = purchaseItemList_.empty() && consumeItemList_.empty();
    preferences.SetString(PreferenceKey, empty ? std::string() : Pending().ToJson());
    preferences.Save();
}

// An empty queue writes nothing here: the Store after the last removal has already recorded it,
// and a text Load could not read stays as it is.
void AsynchronousSyncmanager::OnApplicationQuit()
{
    if (!purchaseItemList_.empty() || !consumeItemList_.empty())
        Store();
}

void AsynchronousSyncmanager::onPurchase(std::int32_t cost, std::string itemId, std::string virtualCurrency)
{
    Load();
    // Captures the arguments by reference, so it must not be called once the strings are moved
    // into the new entry below.
    const auto same = [&](const PurchaseItemModel& model)
    { return model.Cost == cost && model.ItemId == itemId && model.VirtualCurrency == virtualCurrency; };
    // The same spend chosen again (the story went back before it): one purchase serves both.
    for (auto& purchase : purchaseItemList_)
        if (!purchase.underWay && same(purchase.model))
        {
            // The player now waits for this spend, so a failure shows the popup. mayBeBought stays
            // as it was, which sends an entry tried before through the inventory check.
            purchase.replay = false;
            StartRoutine(Perform(purchase.id));
            return;
        }
    // Bought already, its consumption failed: only the consumption is left to do.
    for (auto& consume : consumeItemList_)
        if (!consume.underWay && consume.spend && same(*consume.spend))
        {
            consume.replay = false;
            SendConsume(consume.id);
            return;
        }
    const std::uint64_t id = nextId_++;
    purchaseItemList_.push_back({id, {cost, std::move(itemId), std::move(virtualCurrency)}, false});
    // Stored before anything is sent, so a kill during the request leaves the purchase for the
    // next run to settle.
    Store();
    StartRoutine(Perform(id));
}

engine::Routine AsynchronousSyncmanager::Perform(std::uint64_t id)
{
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        co_return;
    }
    SendPurchase(id);
}

// A text left in savedJsonData_ means there are stored steps to replay. Replay clears it at its
// end, and replaying_ turns further calls away while it runs.
void AsynchronousSyncmanager::PushCashedData()
{
    Load();
    if (savedJsonData_.empty() || replaying_)
        return;
    StartRoutine(Replay());
}

engine::Routine AsynchronousSyncmanager::Replay()
{
    replaying_ = true;
    co_await engine::WaitUntil{[] { return ReadyToSend(); }};
    // Ids are collected after the wait, since the player may have taken entries over meanwhile,
    // and copied out because answers arriving between frames remove entries from the lists.
    std::vector<std::uint64_t> consumptions;
    std::vector<std::uint64_t> purchases;
    for (const auto& consume : consumeItemList_)
        if (consume.replay)
            consumptions.push_back(consume.id);
    for (const auto& purchase : purchaseItemList_)
        if (purchase.replay && !purchase.underWay)
            purchases.push_back(purchase.id);
    for (auto id : consumptions)
    {
        SendConsume(id);
        co_await engine::NextFrame{};
    }
    for (auto id : purchases)
        SendPurchase(id);
    // Each stored step is sent once in this run; what is still unconfirmed stays stored for the next.
    savedJsonData_.clear();
    replaying_ = false;
}

// The gate for sending a purchase: underWay is set before either path begins and cleared only in
// PurchaseFailed, as success removes the entry. A spend reached by both onPurchase and Replay is
// thus not sent twice at once.
void AsynchronousSyncmanager::SendPurchase(std::uint64_t id)
{
    Purchase* purchase = FindPurchase(id);
    if (!purchase || purchase->underWay)
        return;
    purchase->underWay = true;
    if (purchase->mayBeBought)
        LookForEarlierPurchase(id);
    else
        Buy(id);
}

// A purchase sent before may have been served with its answer lost: its item then waits unconsumed in the
// player's inventory, and consuming it completes the spend without paying again.
void AsynchronousSyncmanager::LookForEarlierPurchase(std::uint64_t id)
{
    // The callbacks capture `this`, and the answer may come after this object is destroyed. life_
    // dies with it, so the expired check has to come before a member is touched.
    std::weak_ptr<int> life = life_;
    Platform::Backend().GetUserInventory(
        [this, life, id](const GetUserInventoryResult& result)
        {
            if (life.expired())
                return;
            const Purchase* purchase = FindPurchase(id);
            if (!purchase)
                return;
            // An item without a count of remaining uses passes as having 1; a count of 0 does not
            // pass. With two stored purchases of one item and a single unconsumed instance, the
            // first answer takes that instance and the second finds it in takenInstances_ and
            // buys.
            for (const ItemInstance& item : result.inventory)
                if (item.itemId == purchase->model.ItemId && item.remainingUses.value_or(1) > 0 &&
                    !takenInstances_.contains(item.itemInstanceId))
                {
                    SmartDebug::Log("[AsynchronousSyncmanager] " + item.itemId +
                                    " was bought before and not consumed; consuming it instead of buying "
                                    "it again.");
                    QueueConsume(*purchase, item.itemInstanceId);
                    return;
                }
            Buy(id);
        },
        [this, life, id](const BackendError& error)
        {
            SmartDebug::LogError(
                "[AsynchronousSyncmanager] Could not read the inventory before a purchase: " +
                error.errorMessage);
            if (!life.expired())
                PurchaseFailed(id, error);
        });
}

void AsynchronousSyncmanager::Buy(std::uint64_t id)
{
    Purchase* purchase = FindPurchase(id);
    if (!purchase)
        return;
    // From here on the backend may hold its item, whether or not an answer comes.
    purchase->mayBeBought = true;
    std::weak_ptr<int> life = life_;
    Platform::Backend().PurchaseItem(
        {.itemId = purchase->model.ItemId,
         .price = purchase->model.Cost,
         .virtualCurrency = purchase->model.VirtualCurrency},
        [this, life, id](const PurchaseItemResult& result)
        {
            if (life.expired())
                return;
            const Purchase* purchase = FindPurchase(id);
            if (!purchase)
                return;
            if (result.items.empty())
            {
                RemovePurchase(id);
                Store();
                return;
            }
            QueueConsume(*purchase, result.items.front().itemInstanceId);
        },
        [this, life, id](const BackendError& error)
        {
            SmartDebug::LogError(error.errorMessage);
            if (!life.expired())
                PurchaseFailed(id, error);
        });
}

// There are three outcomes: a spend the player waits for shows the popup and stays queued; a
// replay that failed on the connection stays for the next run without a popup; a replay refused
// for another reason is dropped.
void AsynchronousSyncmanager::PurchaseFailed(std::uint64_t id, const BackendError& error)
{
    Purchase* purchase = FindPurchase(id);
    if (!purchase)
        return;
    // onPurchase matches only entries that are not under way, so without this the same spend
    // chosen again would be queued as a second one.
    purchase->underWay = false;
    if (!purchase->replay)
        InternetConnection::ShowFatalPopup();
    else if (!error.IsConnectionFailure())
    {
        // Refused by the backend: replaying it again would not change the answer.
        RemovePurchase(id);
        Store();
    }
}

// The purchase's step is done: its consumption takes its place in the queue.
void AsynchronousSyncmanager::QueueConsume(const Purchase& purchase, const std::string& instance)
{
    // `purchase` refers to the list entry that RemovePurchase destroys below, so what is still
    // needed from it is copied first.
    const bool replay = purchase.replay;
    PurchaseItemModel spend = purchase.model;
    takenInstances_.insert(instance);
    RemovePurchase(purchase.id);
    const std::uint64_t consume = nextId_++;
    consumeItemList_.push_back({consume, {1, instance}, replay, std::move(spend)});
    // One write covers both the removed purchase and the added consumption. A kill before it
    // leaves the purchase stored, and the next run looks for its item in the inventory.
    Store();
    SendConsume(consume);
}

void AsynchronousSyncmanager::SendConsume(std::uint64_t id)
{
    Consume* consume = FindConsume(id);
    if (!consume || consume->underWay)
        return;
    consume->underWay = true;
    std::weak_ptr<int> life = life_;
    Platform::Backend().ConsumeItem(
        {.itemInstanceId = consume->model.ItemInstanceId, .consumeCount = consume->model.Cost},
        [this, life, id](const ConsumeItemResult&)
        {
            SmartDebug::Log("Consumed charge item.");
            if (life.expired())
                return;
            RemoveConsume(id);
            Store();
        },
        [this, life, id](const BackendError& error)
        {
            SmartDebug::LogError(ConsumeErrorLine + error.errorMessage);
            if (life.expired())
                return;
            Consume* failed = FindConsume(id);
            if (!failed)
                return;
            failed->underWay = false;
            // No such item any more: an earlier consumption whose answer was lost used it up.
            const bool usedUp = error.errorCode == BackendErrorCode::ItemNotFound;
            // ItemNotFound removes the entry whether replayed or not; a connection failure keeps
            // it, with a popup unless replayed; any other error keeps a spend the player waits for
            // and drops a replayed one.
            if (!usedUp && !failed->replay)
                InternetConnection::ShowFatalPopup();
            else if (usedUp || !error.IsConnectionFailure())
            {
                RemoveConsume(id);
                Store();
            }
        });
}

// Pointers into a std::list stay valid while other entries come and go, but not past the removal
// of their own entry; that is why callbacks carry the id and look it up again.
AsynchronousSyncmanager::Purchase* AsynchronousSyncmanager::FindPurchase(std::uint64_t id)
{
    for (auto& purchase : purchaseItemList_)
        if (purchase.id == id)
            return &purchase;
    return nullptr;
}

AsynchronousSyncmanager::Consume* AsynchronousSyncmanager::FindConsume(std::uint64_t id)
{
    for (auto& consume : consumeItemList_)
        if (consume.id == id)
            return &consume;
    return nullptr;
}

void AsynchronousSyncmanager::RemovePurchase(std::uint64_t id)
{
    purchaseItemList_.remove_if([id](const Purchase& purchase) { return purchase.id == id; });
}

void AsynchronousSyncmanager::RemoveConsume(std::uint64_t id)
{
    consumeItemList_.remove_if([id](const Consume& consume) { return consume.id == id; });
}

} // namespace quillmere
