/*
 * Follows gem spending from a charge to the backend and back. A charge lowers the displayed
 * balance at once and queues a purchase, then the consumption of the bought item; the queue is
 * stored in the preferences until each part is confirmed, and replayed at a later start. The tests
 * break this chain at different steps and compare the backend's balance, the displayed one and the
 * stored queue. The catalogue has to be filled before the account starts, because prices and
 * rewards are read from it.
 */
#include "account/economy/story_wallet.h"
#include "account_fixture.h"
#include "core/config/item_catalogue.h"
#include "database.h"
#include "engine/base/port.h"
#include "engine/reflect/json.h"
#include "playback/entities/gem_cost.h"
#include "support/assert_value.h"

namespace account_tests
{
namespace
{
// A cost of 0 leaves the amount out, so GetGemCost() has to find it in the catalogue by the item's
// tag.
GemCost Price(const std::string& item, std::int32_t cost = 0)
{
    GemCost price;
    price.safeTag = item;
    price.Cost = cost;
    return price;
}

class SpendingTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        testing_support::ExpectErrorLine("OnLoginStatusChanged");
        for (const char* line :
             {"Can't start new purchase, already performing one.", "failing on purpose",
              "Can't find matching catalog item with tag", "Item does not contain gem cost."})
            testing_support::ExpectErrorLine(line);
        StartUp();
    }

    // Builds a whole run: catalogue, account, then the purchase manager. It is repeated after a
    // restart, so it replaces the catalogue instead of adding to it. "choice" costs 10 GM, while
    // "outfit" has no price on purpose, for the lookup that must fail.
    void StartUp()
    {
        auto& data = *DataManager::Instance();
        data.Catalogue = std::make_shared<Catalogue>();
        data.Catalogue->Items.resize(2);
        data.Catalogue->Items[0].ItemId = "choice";
        data.Catalogue->Items[0].Price.Set("GM", 10);
        data.Catalogue->Items[1].ItemId = "outfit";
        for (const auto& [id, currency, amount] :
             std::vector<std::tuple<std::string, std::string, int>>{{"adreward__key", "KY", 1},
                                                                    {"adreward__gem", "GM", 3},
                                                                    {"loginreward", "GM", 8},
                                                                    {"referralreward", "GM", 20},
                                                                    {"dailyreward", "GM", 5}})
        {
            CatalogueItem item;
            item.ItemId = id;
            item.Bundle.Currencies.Set(currency, amount);
            data.Catalogue->Items.push_back(std::move(item));
        }
        StartAccount();
        WaitInitialised();
        IAPManager::Instance()->StartRoutine(IAPManager::Instance()->Initialise());
        RunFrames(1);
    }

    // The answer as it stands in the frame of the call; later answers land in the returned holder.
    std::shared_ptr<std::optional<bool>> Charge(int cost = 10)
    {
        // Shared with the callback, because the answer may come after the caller has dropped its
        // own holder. Empty means not answered yet, which differs from an answer of false.
        auto answer = std::make_shared<std::optional<bool>>();
        GemCost price = Price("choice", cost);
        IAPManager::Instance()->StartRoutine(
            IAPManager::Instance()->ChargeGems(price, [answer](bool ok) { *answer = ok; }));
        return answer;
    }

    // The queue of unconfirmed spends as text; empty when nothing is left to send. It is kept in
    // the preferences and so outlives a restart.
    std::string Stored() const
    {
        return engine::PreferenceStore::Instance().GetString("purchaseItemList", "");
    }

    void RestartAndStartUp()
    {
        Restart();
        StartUp();
    }
};

TEST_F(SpendingTest, RewardAmountsAndPricesComeFromTheCatalogue)
{
    auto& iap = *IAPManager::Instance();
    EXPECT_TRUE(iap.IsInitialised());
    EXPECT_EQ(iap.ReferralGemsReward, 20);
    EXPECT_EQ(iap.DailyGemsReward, 5);
    EXPECT_EQ(iap.GetGemCost(Price("choice")), 10);
    EXPECT_EQ(iap.GetGemCost(Price("missing")), 0);
    EXPECT_TRUE(AnyLogHas("Can't find matching catalog item with tag: missing"));
    EXPECT_EQ(iap.GetGemCost(Price("outfit")), 0);
    EXPECT_TRUE(AnyLogHas("Item does not contain gem cost."));
    // A missing price gives 0 and a log line, but a missing reward entry throws, here because the
    // catalogue passed in is empty.
    EXPECT_THROW(IAPManager::GetRewardCurrencyValue({}, "dailyreward", "GM"), std::runtime_error);
}

TEST_F(SpendingTest, AChargeSpendsOnceOnTheBackendAndASecondOneMeanwhileIsRefused)
{
    PlayerInfo::Instance()->EpisodeStarted(); // the held daily-reward answer
    const int before = BackendGems();
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), before);

    // The first charge is still open when the second is made in the same frame, so the second gets
    // false immediately and the displayed balance drops by 10, not 20.
    auto first = Charge();
    EXPECT_FALSE(first->has_value());
    EXPECT_EQ(*Charge(), false); // within the first one's 0.5 s
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), before - 10);
    RunSeconds(1);
    EXPECT_EQ(*first, true);
    // The answer comes before the backend has confirmed everything, so the balance is compared
    // only when both halves of the queue are empty.
    RunUntil(
        [&]
        {
            return AsynchronousSyncmanager::Instance()->Pending().purchaseItem.empty() &&
                   AsynchronousSyncmanager::Instance()->Pending().consumeItem.empty();
        });
    EXPECT_EQ(BackendGems(), before - 10);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), before - 10);
}

// The callback is not called at all when offline: the answer stays empty instead of becoming
// false, and neither the balance nor the stored queue changes.
TEST_F(SpendingTest, OfflineAChargeShowsThePopupAndLeavesAllAsItWas)
{
    InternetConnection::SetOffline();
    const int gems = PlayerInfo::Instance()->Gems();
    auto answer = Charge();
    RunSeconds(1);
    EXPECT_FALSE(answer->has_value());
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), gems);
    EXPECT_EQ(Stored(), "");
}

// A restart after each step of a spend: whatever was confirmed is never sent again, and whatever was not is
// sent once at the next start, when online and logged in.
TEST_F(SpendingTest, ARestartAtEachStepOfASpendChargesItExactlyOnce)
{
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup Show");
    const int before = BackendGems();
    // Names the call that fails and which half of the queue must then hold the spend. A failed
    // purchase keeps the purchase; a failed consumption keeps only the consumption, as the
    // purchase is already confirmed.
    struct Step
    {
        const char* failing;
        bool purchaseKept;
        bool consumeKept;
    };
    int spent = 0;
    for (const Step& step : {Step{"PurchaseItem", true, false}, Step{"ConsumeItem", false, true}})
    {
        SCOPED_TRACE(step.failing);
        Fail(step.failing);
        // The flag may still be set from an earlier charge, and the new one would then be refused.
        IAPManager::Instance()->isPerformingPurchase = false;
        Charge();
        RunSeconds(2);
        auto saved = SavedModel::FromJson(Stored());
        ASSERT_HAS_VALUE(saved);
        EXPECT_EQ(saved->purchaseItem.size(), step.purchaseKept ? 1u : 0u);
        EXPECT_EQ(saved->consumeItem.size(), step.consumeKept ? 1u : 0u);
        spent += 10;
        // With the purchase failing, nothing is paid yet: before - 10 + 10. With the consumption
        // failing, spent is 20 and both purchases are paid: before - 20. After the replay the
        // balance is before - spent in either case.
        EXPECT_EQ(BackendGems(), before - spent + (step.purchaseKept ? 10 : 0));

        services_->ClearFaults();
        RestartAndStartUp();
        RunSeconds(2);
        EXPECT_EQ(Stored(), "");
        EXPECT_EQ(BackendGems(), before - spent);
        RestartAndStartUp(); // a later start replays nothing
        RunSeconds(2);
        EXPECT_EQ(BackendGems(), before - spent);
    }
}

// A purchase whose answer was lost (the backend bought the item; the answer never came) looks like a failed
// one. Sent again, from the stored queue at the next start or because the reader made the choice again, it
// must use the item bought before rather than pay a second time; a refused purchase, or a failed
// consumption, chosen again is paid once.
TEST_F(SpendingTest, ASpendSentAgainIsNeverPaidTwice)
{
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup Show");
    testing_support::ExpectErrorLine("was cut short");
    using Kind = services::FaultRule::Kind;
    // Sets the balance directly in the backend's database, so that all four cases can pay their 10
    // gems.
    services::Database(folder_ / "data" / "players.sqlite")
        .Run("UPDATE currency SET amount = 100 WHERE code = 'GM'");
    struct Case
    {
        const char* name;
        const char* call;
        Kind fault;
        bool chosenAgain;
        bool paidAtOnce; // the backend took the gems before the fault
    };
    for (const Case& kase :
         {Case{"purchase answer lost, sent at the next start", "PurchaseItem", Kind::Cut, false, true},
          Case{"purchase answer lost, chosen again", "PurchaseItem", Kind::Cut, true, true},
          Case{"purchase refused, chosen again", "PurchaseItem", Kind::Fail, true, false},
          Case{"consumption refused, chosen again", "ConsumeItem", Kind::Fail, true, true}})
    {
        SCOPED_TRACE(kase.name);
        const int before = BackendGems();
        // Applies once only, so the repeated call gets through. A cut after 0 bytes loses the
        // whole answer although the backend has done the work; a failure refuses the call itself.
        services_->AddFault({.target = kase.call, .kind = kase.fault, .afterBytes = 0, .times = 1});
        IAPManager::Instance()->isPerformingPurchase = false;
        Charge();
        RunSeconds(2);
        // Whatever the fault, the spend must still be queued here; with an empty queue the rest of
        // the case would test nothing.
        ASSERT_NE(Stored(), "");
        EXPECT_EQ(BackendGems(), kase.paidAtOnce ? before - 10 : before);
        if (kase.chosenAgain)
        {
            // The fatal popup's retry starts the app again in the same process; the story went back to
            // before the choice, and the reader chooses it again.
            InternetConnection::Reset();
            IAPManager::Instance()->isPerformingPurchase = false;
            Charge();
            RunUntil([&] { return Stored().empty(); });
            RunSeconds(1);
            EXPECT_EQ(BackendGems(), before - 10);
        }
        // Runs in both variants: it is the replay itself when the choice was not made again, and
        // otherwise shows that nothing is left to be paid at a later start.
        RestartAndStartUp();
        RunSeconds(2);
        EXPECT_EQ(Stored(), "");
        EXPECT_EQ(BackendGems(), before - 10);
        // Starts as true, so an inventory request that fails or is never answered also fails the
        // check.
        bool unconsumed = true;
        Observer().GetUserInventory(
            [&](const GetUserInventoryResult& result)
            {
                unconsumed = std::ranges::any_of(result.inventory, [](const ItemInstance& item)
                                                 { return item.itemId == "choice"; });
            },
            [](const BackendError&) {});
        RunSeconds(1);
        EXPECT_FALSE(unconsumed);
    }
}

TEST_F(SpendingTest, TheStoredQueueWaitsUntilOnlineAndLoggedIn)
{
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup Show");
    const int before = BackendGems();
    Fail("PurchaseItem");
    Charge();
    RunSeconds(2);
    services_->ClearFaults();
    Restart();
    Fail("LoginWithAndroidDeviceID", 2, 400);
    testing_support::ExpectErrorLine("Couldn't connect to destination host");
    // Put together by hand because the login is made to fail, and StartUp() would wait for an
    // initialisation that needs it.
    auto& object = engine::GameObject::Create("Account");
    object.AddComponent<PlayfabFacebookAuth>();
    object.AddComponent<PlayerInfo>();
    object.AddComponent<IAPManager>();
    auto& queue = object.AddComponent<AsynchronousSyncmanager>();
    account_ = &object;
    RunFrames(2);
    // Asks for the replay while nobody is logged in; the queue must stay stored instead of being
    // sent or dropped.
    queue.PushCashedData();
    RunSeconds(5);
    EXPECT_NE(Stored(), ""); // kept while not logged in
    PlayfabFacebookAuth::Instance()->InitiateLogInOnReconnect();
    RunUntil([&] { return Stored().empty(); });
    RunSeconds(1);
    EXPECT_EQ(BackendGems(), before - 10);
}

TEST_F(SpendingTest, AStoredQueueThatDoesNotParseIsIgnored)
{
    testing_support::ExpectErrorLine("could not be read");
    // Valid JSON with a cost of the wrong type is rejected as a whole, just like text that is no
    // JSON at all.
    EXPECT_FALSE(SavedModel::FromJson("{\"purchaseItem\": [{\"Cost\": \"ten\"}]}"));
    EXPECT_FALSE(SavedModel::FromJson("not json"));
    SavedModel model{{{10, "choice", "GM"}}, {{1, "abc"}}};
    auto back = SavedModel::FromJson(model.ToJson());
    ASSERT_HAS_VALUE(back);
    EXPECT_EQ(back->purchaseItem[0].ItemId, "choice");
    EXPECT_EQ(back->consumeItem[0].ItemInstanceId, "abc");
    // Pins the exact text, names and order included, since one run writes the queue and a later
    // one has to read it.
    EXPECT_EQ(model.ToJson(), R"({"purchaseItem":[{"Cost":10,"ItemId":"choice","VirtualCurrency":"GM"}],)"
                              R"("consumeItem":[{"Cost":1,"ItemInstanceId":"abc"}]})");
}

// Playback knows only the Wallet port. The component registers itself there when added, passes
// charges on to the purchase manager, and must be gone from the port after its destruction, or
// playback would hold a dangling pointer.
TEST_F(SpendingTest, StoryPlaybackSpendsThroughTheWalletItSeesAsAPort)
{
    PlayerInfo::Instance()->EpisodeStarted();
    auto& wallet = engine::GameObject::Create("Wallet").AddComponent<StoryWallet>();
    ASSERT_EQ(engine::Port<Wallet>::Get(), &wallet);
    const int before = PlayerInfo::Instance()->Gems();
    EXPECT_EQ(wallet.Gems(), before);
    EXPECT_EQ(wallet.ReferralGemsReward(), 20);
    auto answer = std::make_shared<std::optional<bool>>();
    wallet.StartRoutine(wallet.ChargeGems(Price("choice", 10), [answer](bool ok) { *answer = ok; }));
    RunSeconds(1);
    EXPECT_EQ(*answer, true);
    EXPECT_EQ(wallet.Gems(), before - 10);
    // The port is checked one frame later, giving the destruction time to take effect.
    engine::GameObject::Destroy(wallet.Owner());
    RunFrames(1);
    EXPECT_EQ(engine::Port<Wallet>::Get(), nullptr);
}

} // namespace
} // namespace account_tests
