#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

#include <cstdint>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillmere
{

struct BackendError;

struct PurchaseItemModel
{
    std::int32_t Cost = 0;
    std::string ItemId;
    std::string VirtualCurrency;
};

struct ConsumeItemModel
{
    std::int32_t Cost = 1;
    std::string ItemInstanceId;
};

// The stored form of the spending queue (local preference "purchaseItemList").
struct SavedModel
{
    std::vector<PurchaseItemModel> purchaseItem;
    std::vector<ConsumeItemModel> consumeItem;

    std::string ToJson() const;
    // None, with an error line, for a text that does not parse as one.
    static std::optional<SavedModel> FromJson(const std::string& text);
};

// Performs each gem spend on the backend as an item purchase followed by the consumption of the purchased
// item. Every step not yet confirmed is kept in the local preference "purchaseItemList", written whenever
// the queue changes, so that a quit or a crash at any step loses nothing; steps kept from an earlier run are
// replayed once the app is online and logged in, and a confirmed step is never sent again. A purchase whose
// answer was lost cannot be told from one that failed, so a purchase that may have gone through (one kept
// from an earlier run, or one chosen again after it failed) first looks in the player's inventory: an
// unconsumed item of its id is consumed in its place instead of being bought a second time.
class AsynchronousSyncmanager : public engine::Singleton<AsynchronousSyncmanager>
{
public:
    static constexpr const char* PreferenceKey = "purchaseItemList";

    // Queues one spend and performs it. Offline, shows the recoverable popup and keeps it queued. A spend
    // equal to one still queued and not under way (its earlier attempt failed, or it was kept from an
    // earlier run) is that spend chosen again: it takes that entry over rather than adding another.
    void onPurchase(std::int32_t cost, std::string itemId, std::string virtualCurrency);
    // Replays the steps kept from the earlier run, once online and logged in.
    void PushCashedData();

    // What is queued now, in the stored form.
    SavedModel Pending() const;
    const std::string& SavedJsonData() const { return savedJsonData_; }

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    struct Purchase
    {
        std::uint64_t id;
        PurchaseItemModel model;
        bool replay;
        // Sent before (in this run or an earlier one): the backend may hold its item.
        bool mayBeBought = false;
        bool underWay = false;
    };
    struct Consume
    {
        std::uint64_t id;
        ConsumeItemModel model;
        bool replay;
        // The spend it completes, when bought in this run (a stored consumption does not say).
        std::optional<PurchaseItemModel> spend;
        bool underWay = false;
    };

    void Load();
    void Store() const;
    engine::Routine Perform(std::uint64_t id);
    engine::Routine Replay();
    void SendPurchase(std::uint64_t id);
    void LookForEarlierPurchase(std::uint64_t id);
    void Buy(std::uint64_t id);
    void PurchaseFailed(std::uint64_t id, const BackendError& error);
    void QueueConsume(const Purchase& purchase, const std::string& instance);
    void SendConsume(std::uint64_t id);
    void RemovePurchase(std::uint64_t id);
    void RemoveConsume(std::uint64_t id);
    Purchase* FindPurchase(std::uint64_t id);
    Consume* FindConsume(std::uint64_t id);

    std::list<Purchase> purchaseItemList_;
    std::list<Consume> consumeItemList_;
    // Item instances taken for a consumption in this run, so that no two spends take the same one.
    std::set<std::string> takenInstances_;
    std::string savedJsonData_;
    std::uint64_t nextId_ = 1;
    bool loaded_ = false;
    bool replaying_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
