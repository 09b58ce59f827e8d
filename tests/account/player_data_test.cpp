/*
 * Tests how the player data store queues, batches, confirms and reads back values kept on the
 * backend. A write is visible in the cache at once, waits in a pending queue, leaves in a spaced
 * batch and stays unconfirmed until the backend answers; unconfirmed writes and removals are
 * carried across a restart through a preference entry. Most cases run a whole account and compare
 * the store's counters with what the backend holds, so they first wait for the queue to drain and
 * then allow time for the reply. One case runs a bare store to inspect the request itself.
 */
#include "account_fixture.h"
#include "core/core_fixture.h"
#include "engine/base/time.h"
#include "engine/io/preference_store.h"
#include "engine/reflect/json_value.h"
#include "support/assert_value.h"

namespace account_tests
{
namespace
{

class PlayerDataTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        StartAccount();
        WaitInitialised();
    }
    // Looked up on each call, so a test that restarts the account reaches the store of the current
    // run and not the earlier one.
    PlayerData& Store() { return *PlayerInfo::PlayerData(); }
};

TEST_F(PlayerDataTest, WritesLeaveInBatchesOfTenAtLeastASecondAndAHalfApart)
{
    for (int i = 0; i < 25; ++i)
        Store().UpdateUserData({{"key" + std::to_string(i), "first"}});
    // Rewriting a key that is still pending replaces its value and adds no entry, so the queue
    // stays at 25 and drains as 25, 15, 5, 0.
    Store().UpdateUserData({{"key3", "second"}});
    Store().UpdateUserData({{"key3", "third"}});
    EXPECT_EQ(Store().GetDataIfInCache("key3", "none"), "third"); // read back before it leaves

    std::vector<std::pair<double, std::size_t>> departures;
    // A departure is noticed as a change in the pending count, so the starting count has to be
    // taken before any frame runs.
    std::size_t pending = Store().PendingWrites();
    RunUntil(
        [&]
        {
            if (Store().PendingWrites() != pending)
            {
                pending = Store().PendingWrites();
                departures.emplace_back(engine::Time::RealtimeSinceStartup(), pending);
            }
            return pending == 0;
        });
    ASSERT_EQ(departures.size(), 3u);
    EXPECT_EQ(departures[0].second, 15u);
    EXPECT_EQ(departures[1].second, 5u);
    // The small tolerance absorbs floating-point rounding in the difference of two clock readings.
    EXPECT_GE(departures[1].first - departures[0].first, PlayerData::minUpdateInterval - 1e-6);
    EXPECT_GE(departures[2].first - departures[1].first, PlayerData::minUpdateInterval - 1e-6);

    // An empty queue means the last batch has left, not that it has arrived, so the backend is
    // given a second before it is read.
    RunSeconds(1);
    auto held = BackendUserData();
    EXPECT_EQ(held.size(), 25u);
    EXPECT_EQ(held["key3"], "third");
    EXPECT_EQ(held["key24"], "first");
}

// The store alone against a backend whose requests the test reads.
class PlayerDataRequestTest : public core_tests::CoreTest
{
};

TEST_F(PlayerDataRequestTest, ABatchCarriesItsKeysInTheOrderTheyWereFirstWritten)
{
    ConnectBackend();
    BackendServer().Handle("POST", "/Client/UpdateUserData",
                           [](const testing_support::LoopbackRequest&)
                           {
                               return testing_support::LoopbackReply{
                                   200, R"({"code":200,"status":"OK","data":{"DataVersion":1}})",
                                   "application/json"};
                           });
    // This store belongs to no account, so the test itself has to start the update below.
    PlayerData store;
    // The second write to zeta takes the new value 4 but keeps the first position, which gives
    // zeta, alpha, mid in the body. Sorted keys would have put alpha first.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"zeta", "1"}, {"alpha", "2"}, {"mid", "3"}, {"zeta", "4"}})
        store.UpdateUserData({{key, value}});
    store.ForceUserDataUpdate();
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (const auto& request : BackendServer().Requests())
                if (request.path == "/Client/UpdateUserData")
                    return true;
            return false;
        },
        600));
    // The body is compared as dumped text because the order of the keys is part of what is tested.
    for (const auto& request : BackendServer().Requests())
        if (request.path == "/Client/UpdateUserData")
            EXPECT_EQ(engine::JsonValue::Parse(request.body).View().Find("Data").Dump(),
                      R"({"zeta":"4","alpha":"2","mid":"3"})");
    SettlePlayerEvents();
}

TEST_F(PlayerDataTest, AFailedBatchIsQueuedAgainUnlessANewerValueIsPendingAndNothingLeavesOffline)
{
    testing_support::ExpectErrorLine("Error when attempting data update");
    // One failure is enough: the batch that leaves after the reconnect has to succeed.
    Fail("UpdateUserData", 1);
    Store().UpdateUserData({{"story.s1", "saved place"}, {"Votes", "old vote"}});
    RunUntil([&] { return InternetConnection::IsOfflineMode(); }); // the failure shows the popup
    Store().UpdateUserData({{"Votes", "new vote"}});
    // The failed batch returns story.s1 to the queue, but its old Votes gives way to the newer
    // one. That makes two entries, and sending the old vote later would have overwritten the new
    // one.
    EXPECT_EQ(Store().PendingWrites(), 2u);

    RunSeconds(5); // offline: nothing is sent
    EXPECT_EQ(Store().PendingWrites(), 2u);
    EXPECT_TRUE(BackendUserData().empty());

    // Leaving offline mode is all it takes to resume sending; the test makes no further write.
    InternetConnection::Reset();
    RunUntil([&] { return Store().PendingWrites() == 0; });
    RunSeconds(1);
    auto held = BackendUserData();
    EXPECT_EQ(held["story.s1"], "saved place");
    EXPECT_EQ(held["Votes"], "new vote");
}

TEST_F(PlayerDataTest, WritesTheBackendNeverConfirmedAreSentByTheNextStart)
{
    testing_support::ExpectErrorLine("Error when attempting data update");
    // Quit before the batch could leave, and quit after it failed.
    for (const bool failed : {false, true})
    {
        SCOPED_TRACE(failed ? "failed batch" : "batch never sent");
        // The age differs between the rounds, so the second round cannot pass on the value the
        // first one left on the backend.
        const std::string age = failed ? "25" : "18";
        // The failed round goes offline by itself when the update fails, while the other is put
        // offline before the write so that its batch never leaves.
        if (failed)
            Fail("UpdateUserData", 1);
        else
            InternetConnection::SetOffline();
        Store().UpdateUserData({{"gender", "she"}, {"age", age}});
        RunUntil([] { return InternetConnection::IsOfflineMode(); });
        RunFrames(1);
        // A key the backend does not hold reads as an empty string here, which also differs from
        // the age.
        EXPECT_NE(BackendUserData()["age"], age);

        Restart();
        StartAccount();
        WaitInitialised();
        EXPECT_EQ(Store().GetDataIfInCache("age", "none"), age); // over the login's older value
        // Waits on the unconfirmed count instead of the pending one, because an entry counts as
        // done once the backend has accepted it.
        RunUntil([&] { return Store().UnconfirmedCount() == 0; });
        RunSeconds(1);
        auto held = BackendUserData();
        EXPECT_EQ(held["gender"], "she");
        EXPECT_EQ(held["age"], age);
        // The stored entry is removed once nothing is left to confirm, so a later start has
        // nothing to send again.
        EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(UnconfirmedWrites::PreferenceKey));
    }
}

TEST_F(PlayerDataTest, WritesKeptForAnotherPlayerAreNotSentToThisOne)
{
    auto& preferences = engine::PreferenceStore::Instance();
    // The entry maps a player id to that player's unconfirmed keys and values. Here the id belongs
    // to nobody who logs in.
    preferences.SetString(UnconfirmedWrites::PreferenceKey,
                          R"({"someone-else": {"story.s1": "their place"}})");
    preferences.Save();
    Restart();
    StartAccount();
    WaitInitialised();
    RunSeconds(3);
    EXPECT_EQ(Store().GetDataIfInCache("story.s1", "none"), "none");
    EXPECT_FALSE(BackendUserData().contains("story.s1"));
    // Entries of another player are discarded at the start, not kept until that player returns.
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(UnconfirmedWrites::PreferenceKey));
}

TEST_F(PlayerDataTest, DeleteWithdrawsPendingWritesAndRemovesFromTheBackend)
{
    Store().UpdateUserData({{"story.s1", "place"}});
    // The first value has to reach the backend, so that the deletion below must both withdraw a
    // pending write and remove a stored key.
    RunUntil([&] { return Store().PendingWrites() == 0; });
    RunSeconds(1);
    Store().UpdateUserData({{"story.s1", "newer place"}});
    // An unknown key is logged and does not stop the known key beside it from being removed.
    Store().DeleteData({"story.s1", "never-written"});
    EXPECT_TRUE(AnyLogHas("Tried to remove data with key 'never-written'"));
    // Longer than the interval between batches, so a write that had not been withdrawn would have
    // put the key back by now.
    RunSeconds(3);
    EXPECT_FALSE(BackendUserData().contains("story.s1"));
    EXPECT_EQ(Store().GetDataIfInCache("story.s1", "gone"), "gone");
}

// A write the backend refuses would be refused again: it is neither queued again, nor kept for the next
// start, nor taken for a lost connection.
TEST_F(PlayerDataTest, ARefusedBatchIsDroppedWithoutTheConnectionPopup)
{
    testing_support::ExpectErrorLine("Error when attempting data update: The call is refused on purpose");
    Refuse("UpdateUserData", 1);
    Store().UpdateUserData({{"Votes", "vote"}});
    // Leaves time for several batches, so a refused write that had been queued again would show
    // up.
    RunSeconds(5);
    EXPECT_FALSE(InternetConnection::IsOfflineMode());
    EXPECT_EQ(Store().PendingWrites(), 0u);
    EXPECT_EQ(Store().UnconfirmedCount(), 0u);
    EXPECT_FALSE(BackendUserData().contains("Votes"));
    // The refusal does not roll back the cache: this run keeps reading the value although the
    // backend never took it.
    EXPECT_EQ(Store().GetDataIfInCache("Votes", "none"), "vote");
}

// Removals made offline leave once the app is online again, or at the next start when it was quit first;
// the login's older copy of the key does not come back meanwhile.
TEST_F(PlayerDataTest, RemovalsMadeOfflineAreSentOnceOnlineOrAtTheNextStart)
{
    Store().UpdateUserData({{"story.s1", "place"}, {"story.s2", "other place"}});
    RunUntil([&] { return Store().PendingWrites() == 0; });
    RunSeconds(1);
    ASSERT_TRUE(BackendUserData().contains("story.s2"));

    InternetConnection::SetOffline();
    Store().DeleteData({"story.s1"});
    // Long enough for a removal to leave if being offline did not hold it back.
    RunSeconds(3);
    EXPECT_TRUE(BackendUserData().contains("story.s1"));
    InternetConnection::Reset();
    RunUntil([&] { return Store().PendingRemovals() == 0; });
    RunSeconds(1);
    EXPECT_FALSE(BackendUserData().contains("story.s1"));

    InternetConnection::SetOffline();
    Store().DeleteData({"story.s2"});
    RunFrames(2);
    Restart();
    StartAccount();
    WaitInitialised();
    // The backend still holds story.s2 at this login, so the removal kept from the last run has to
    // hide it before it is sent.
    EXPECT_EQ(Store().GetDataIfInCache("story.s2", "gone"), "gone");
    // Removals count as unconfirmed too, so this waits for the backend to have taken the deletion.
    RunUntil([&] { return Store().UnconfirmedCount() == 0; });
    RunSeconds(1);
    EXPECT_FALSE(BackendUserData().contains("story.s2"));
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(UnconfirmedWrites::PreferenceKey));
}

TEST_F(PlayerDataTest, ReadsShareOneRequestAndAnswerMissingKeysWithTheirDefault)
{
    auto& observer = Observer();
    bool written = false;
    // Written through the observer and not the store, so the values reach the backend without
    // passing through the store's queue.
    observer.UpdateUserData({.data = engine::OrderedMap<std::string>{{"gender", "f"}, {"age", "30"}}},
                            [&](const UpdateUserDataResult&) { written = true; }, {});
    RunUntil([&] { return written; });

    std::optional<std::pair<std::string, bool>> single;
    std::optional<UserData> several;
    // Both reads start before any frame runs, which lets them share one request. Their keys are
    // merged and sorted in the log line below: absent, age, gender.
    PlayerInfo::Instance()->StartRoutine(Store().GetData(
        "gender", [&](const std::string& value, bool isDefault) { single = {value, isDefault}; }, true,
        "none"));
    PlayerInfo::Instance()->StartRoutine(
        Store().GetData({"age", "absent"}, [&](const UserData& data) { several = data; }, true));
    RunUntil([&] { return single && several; });
    EXPECT_EQ(single, std::make_pair(std::string("f"), false));
    // A read of several keys leaves out the ones the backend lacks, while a read of one key
    // answers with its default and a flag.
    EXPECT_EQ(several, (UserData{{"age", "30"}}));
    EXPECT_TRUE(AnyLogHas("[PlayerData.PerformDataRequest] Keys: [absent, age, gender]"));

    single.reset();
    InternetConnection::SetOffline();
    PlayerInfo::Instance()->StartRoutine(Store().GetData(
        "uncached", [&](const std::string& value, bool isDefault) { single = {value, isDefault}; }, false,
        "dflt"));
    // No frame has run since the routine was started, so an offline read must answer at once and
    // not wait for the connection.
    ASSERT_HAS_VALUE(single); // in the caller's frame
    EXPECT_EQ(single, std::make_pair(std::string("dflt"), true));
}

TEST_F(PlayerDataTest, AFailedReadShowsTheFatalPopupAndIsAnsweredOnceTheAppIsOnLineAgain)
{
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup Show");
    testing_support::ExpectErrorLine("Error when requesting data");
    bool written = false;
    Observer().UpdateUserData({.data = engine::OrderedMap<std::string>{{"x", "1"}}},
                              [&](const UpdateUserDataResult&) { written = true; }, {});
    RunUntil([&] { return written; });
    Fail("GetUserData", 1);
    std::optional<UserData> answer;
    PlayerInfo::Instance()->StartRoutine(
        Store().GetData({"x"}, [&](const UserData& data) { answer = data; }, true));
    RunUntil([] { return InternetConnection::IsFatal(); });
    RunSeconds(1);
    EXPECT_FALSE(answer) << "nothing is asked while the fatal popup is up";

    // The popup's retry keeps the player state, whose start-up waits on this read.
    InternetConnection::Reset();
    // The test starts no second read: the routine that met the failure asks again and answers its
    // original callback.
    RunUntil([&] { return answer.has_value(); });
    EXPECT_EQ(answer, (UserData{{"x", "1"}}));
}

} // namespace
} // namespace account_tests
