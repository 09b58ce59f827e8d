/*
 * Carries the player's state from start to quit: it waits for the connection test and the login,
 * then loads the stores side by side, sends the daily check-in and reads the wallet. Starts,
 * logins and logouts meet in RequestInitialisation, which lets one load run at a time. Balances
 * come from the login's answer, an inventory answer or, offline, the local preferences, and pass
 * through SetGems and SetKeys, which raise the events. A wallet answer can be held in
 * deferredInventoryResult_ until an episode starts. Answers may arrive late, so handlers that
 * touch this object are wrapped in Guard.
 */
#include "account/player/player_info.h"

#include "account/economy/iap_manager.h"
#include "account/login/playfab_facebook_auth.h"
#include "account/ports/account_screens.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/preferences/player_preferences.h"
#include "core/settings/settings.h"
#include "core/util/engine_extensions.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/io/preference_store.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_answer.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

#include <charconv>

namespace quillmere
{
namespace
{
constexpr const char* LastDailyRewardKey = "lastDailyReward";
// The balances the backend last told on this device, shown on an offline start.
constexpr const char* KnownGemsKey = "knownGems";
constexpr const char* KnownKeysKey = "knownKeys";
// Must stay equal to WhatsappLoginManager::keyName, or isWhatsappLogin would not see a linked
// number.
constexpr const char* PhoneLinkKey = "whatsapp_key";
constexpr std::int64_t OneDaySeconds = std::int64_t{24} * 60 * 60;

bool Offline()
{
    // Asked afresh at each use, because the mode can change while a routine waits.
    return InternetConnection::IsOfflineMode();
}

std::int64_t UnixSecondsNow()
{
    // Wall-clock time, because the value is stored and compared in a later run, where a steady
    // clock's readings would mean nothing.
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch())
        .count();
}

bool IsBlank(const std::optional<std::string>& text)
{
    // Missing, empty and whitespace-only text all count as blank; on an empty string
    // find_first_not_of gives npos too.
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

quillmere::PlayerPreferences* PlayerInfo::PlayerPreferences()
{
    // Null before the singleton exists and also until OnAwake has made the preferences, so callers
    // must test it.
    return Instance() ? Instance()->preferences_.get() : nullptr;
}

quillmere::PlayerPreferences* PlayerInfo::Preferences()
{
    return preferences_.get();
}

// The splash that tells it goes with its scene: once the test has ended it stays ended for the run, so that
// an initialisation after a login or a logout does not wait for a splash that is gone.
bool PlayerInfo::InternetTested()
{
    if (!internetTested_)
    {
        auto* startup = engine::Port<StartupProgress>::Get();
        // With no startup object connected this stays false, and the routines waiting on it go on
        // waiting.
        internetTested_ = startup && startup->InternetAvailabilityTested();
    }
    return internetTested_;
}

void PlayerInfo::OnAwake()
{
    // Made before the holder port is connected, so that whoever finds this object through the port
    // gets preferences and not null.
    preferences_ = std::make_unique<quillmere::PlayerPreferences>(playerData_);
    engine::Port<PlayerPreferencesHolder>::Connect(this);
    engine::Port<UserDataStore>::Connect(&playerData_);
    engine::Port<EpisodeRestart>::Connect(this);
    subscriptions_.clear();
    if (auto* login = PlayfabFacebookAuth::Instance())
    {
        subscriptions_.push_back(login->LoginStatusChanged.Subscribe([this] { OnLoginStatusChanged(); }));
        subscriptions_.push_back(login->PlayerIdChanged.Subscribe(
            [this](const std::string&, const std::string&) { OnPlayerIdChanged(); }));
    }
    else
        SmartDebug::LogError("[PlayerInfo.Awake] The login must exist before the player state.");
}

void PlayerInfo::OnDestroyed()
{
    subscriptions_.clear();
    // The ports point at this object and at playerData_, so both are withdrawn before the members
    // are destroyed.
    engine::Port<PlayerPreferencesHolder>::Disconnect(this);
    engine::Port<UserDataStore>::Disconnect(&playerData_);
    engine::Port<EpisodeRestart>::Disconnect(this);
}

void PlayerInfo::Start()
{
    StartRoutine(StartRoutineBody());
}

void PlayerInfo::LateUpdate()
{
    if (!Offline())
        playerData_.Tick();
    // Also runs offline, when Tick is skipped, so that writes made without a connection are still
    // kept.
    playerData_.SaveUnconfirmed();
}

// Writes made while quitting (the reader's place) have no frame left to be sent in: they are kept for the
// next start.
void PlayerInfo::OnApplicationQuit()
{
    playerData_.SaveUnconfirmed();
}

void PlayerInfo::OnApplicationPause(bool paused)
{
    // Mobile systems may end a paused app without a quit call, so going into the pause is the last
    // sure moment to save.
    if (paused)
        playerData_.SaveUnconfirmed();
}

void PlayerInfo::StartOver()
{
    if (!isInitialised_ && !initialising_)
        return;
    isInitialised_ = false;
    internetTested_ = false; // this start tests the connection again
    StartRoutine(StartRoutineBody(true));
}

engine::Routine PlayerInfo::StartRoutineBody(bool again)
{
    SmartDebug::Log("[PlayerInfo.Start] Waiting for internet availability test.");
    co_await engine::WaitUntil{[this] { return InternetTested(); }};
    if (!Offline())
    {
        SmartDebug::Log("[PlayerInfo.Start] Waiting for PlayFab authentication.");
        co_await engine::WaitUntil{[]
                                   {
                                       auto* login = PlayfabFacebookAuth::Instance();
                                       // Offline is tested here as well, or a connection lost
                                       // during the login would leave this wait without an end.
                                       return Offline() || (login && login->IsAuthenticatedWithPlayFab());
                                   }};
    }
    // A first start leaves out its request when a login event has already begun or finished a
    // load. A restart asks regardless; if a load is running, the request becomes one more run.
    if (again || (!isInitialised_ && !initialising_))
        RequestInitialisation();
    SmartDebug::Log("[PlayerInfo.Start] Finished.");
}

void PlayerInfo::OnLoginStatusChanged()
{
    engine::Log::Error(std::string("OnLoginStatusChanged: IsLoggedIn") + (IsLoggedIn() ? "True" : "False"));
    if (!IsLoggedIn())
    {
        // Otherwise a lookup set later would fetch the picture of the player who has just logged
        // out.
        pendingAvatar_.reset();
        SetAvatarSprite(nullptr);
        SetDisplayName(std::nullopt);
    }
    // Reached after a login and after a logout alike, since the state has to be loaded again in
    // both cases.
    RequestInitialisation();
}

void PlayerInfo::OnPlayerIdChanged()
{
    SmartDebug::Log("[PlayerInfo.OnPlayerIdChanged] Another player logged in; forgetting the one before.");
    playerData_.Clear();
    if (progress_)
        progress_->Clear();
    if (voting_)
        voting_->Clear();
    ownedContent_.reset();
    // A held wallet answer belongs to the player before; left here, the next episode start would
    // apply it to the new one.
    deferredInventoryResult_.reset();
    pendingAvatar_.reset();
    // Marked unknown before the keys are deleted: from here RememberBalances writes nothing, so
    // the old numbers still in gems_ and keys_ cannot be stored again.
    SetBalancesKnown(false);
    auto& preferences = engine::PreferenceStore::Instance();
    preferences.DeleteKey(KnownGemsKey);
    preferences.DeleteKey(KnownKeysKey);
}

void PlayerInfo::RequestInitialisation()
{
    if (initialising_)
    {
        // A flag and not a count: three requests during one run lead to a single further run,
        // which sees the latest state.
        initialiseAgain_ = true;
        return;
    }
    StartRoutine(RunInitialisations());
}

engine::Routine PlayerInfo::RunInitialisations()
{
    initialising_ = true;
    do
    {
        // Cleared before the run, not after it, so that a request made while Initialise waits is
        // still set when the loop tests it.
        initialiseAgain_ = false;
        co_await Initialise();
    } while (initialiseAgain_);
    initialising_ = false;
}

void PlayerInfo::SeedFromLogin()
{
    auto* login = PlayfabFacebookAuth::Instance();
    if (!login)
        return;
    const auto& answer = login->LastLoginInfoPayload();
    // The generation number tells one login answer from the next. seededPayload_ starts at 0, so
    // an answer of generation 0 would count as already seeded.
    if (!answer || login->LoginPayloadGeneration() == seededPayload_)
        return;
    // Seeded once per login answer: seeding again would put the start-up values back over what this run
    // has written since.
    seededPayload_ = login->LoginPayloadGeneration();
    const auto& payload = *answer;
    playerData_.SetCachedData(payload.userData, payload.userReadOnlyData);
    // The session's own player: the login's stored id may still be the one before while a social login
    // fills in its profile.
    if (const std::string player = Platform::Backend().PlayFabId(); !player.empty())
        playerData_.AdoptUnconfirmed(player);
    // The login's wallet is the balance before today's check-in, so the header shows the real balance at
    // once and a held daily reward still rises into it when collected.
    ApplyBalances(payload.userVirtualCurrency, true);
}

// Takes over the balances that are present and leaves the others as they are. With 120 gems and 3
// keys arriving while the balances are unknown, both setters raise their events without storing,
// then SetBalancesKnown stores the pair. The flag comes last so that its listeners read the new
// numbers. It depends on the gems: keys alone do not make the balances known.
void PlayerInfo::ApplyBalances(const engine::OrderedMap<int>& currencies, bool gemsToo)
{
    const auto* gems = currencies.Find("GM");
    if (gemsToo && gems)
        SetGems(*gems);
    if (const auto* keys = currencies.Find("KY"))
        SetKeys(*keys);
    if (gems)
        SetBalancesKnown(true);
}

void PlayerInfo::SetBalancesKnown(bool known)
{
    if (known == balancesKnown_)
        return;
    balancesKnown_ = known;
    // Stores the numbers that were set while the balances were still unknown, which the setters
    // themselves did not write.
    RememberBalances();
    BalancesKnownChanged.Raise(known);
}

void PlayerInfo::RememberBalances()
{
    // Placeholders must not reach the preferences, or the next offline start would show them as
    // real balances.
    if (!balancesKnown_)
        return;
    auto& preferences = engine::PreferenceStore::Instance();
    preferences.SetInt(KnownGemsKey, gems_);
    preferences.SetInt(KnownKeysKey, keys_);
    preferences.Save();
}

void PlayerInfo::RecallBalances()
{
    // Balances already known in this run are at least as recent as the stored ones.
    if (balancesKnown_)
        return;
    const auto& preferences = engine::PreferenceStore::Instance();
    const auto gems = preferences.GetInt(KnownGemsKey);
    const auto keys = preferences.GetInt(KnownKeysKey);
    // Both are needed: with one alone, the other would be declared known while still a
    // placeholder.
    if (!gems || !keys)
        return;
    SetGems(static_cast<int>(*gems));
    SetKeys(static_cast<int>(*keys));
    SetBalancesKnown(true);
}

engine::Routine PlayerInfo::Initialise()
{
    SmartDebug::Log("[PlayerInfo.Initialise]");
    {
        auto stage = TaskTracker::StartTaskSection("wait-for-internet-test");
        // A login event can request a load before the test has ended, so the wait in
        // StartRoutineBody does not cover this path.
        co_await engine::WaitUntil{[this] { return InternetTested(); }};
    }
    // Comes before the loads below because preferences_ is built on playerData_, which this fills
    // from the login's answer.
    SeedFromLogin();

    {
        auto stage = TaskTracker::StartTaskSection("init-managers");
        std::vector<engine::RoutineHandle> managers;
        managers.push_back(StartRoutine(preferences_->LoadPrefs()));
        if (progress_)
            managers.push_back(StartRoutine(progress_->Initialise()));
        managers.push_back(StartRoutine(GetContentOwnershipData(nullptr)));
        managers.push_back(StartRoutine(LoadProfileInfo()));
        if (voting_)
            managers.push_back(StartRoutine(voting_->Initialise()));
        // All were started above and run side by side, so awaiting them in turn takes about as
        // long as the slowest, not the sum.
        for (auto& manager : managers)
            co_await manager;
    }

    // Offline, the backend tells nothing: the header shows what it told last on this device.
    if (Offline())
        RecallBalances();
    else
    {
        // Stays false when CheckDailyRewards ends without calling back, so the wallet is then
        // applied at once. It is shared with the callback, as is `answered` below.
        auto defer = std::make_shared<bool>(false);
        {
            auto stage = TaskTracker::StartTaskSection("check-daily-rewards");
            co_await CheckDailyRewards([defer](bool shouldDefer) { *defer = shouldDefer; });
        }
        // The connection may have gone during the check-in, and GetInventory does not run its
        // callback when offline.
        if (!Offline())
        {
            auto stage = TaskTracker::StartTaskSection("get-inventory");
            auto answered = std::make_shared<bool>(false);
            GetInventory(*defer, [answered] { *answered = true; });
            co_await engine::WaitUntil{[answered] { return *answered || Offline(); }};
        }
    }
    // Set before the event, so that listeners asking IsInitialised already get true.
    isInitialised_ = true;
    PlayerDataUpdated.Raise();
    if (auto* login = PlayfabFacebookAuth::Instance())
        login->LoadBookShelf();
}

engine::Routine PlayerInfo::CheckDailyRewards(std::function<void(bool)> shouldDeferCallback)
{
    SmartDebug::Log("[PlayerInfo.CheckDailyRewards]");
    if (auto stored = engine::PreferenceStore::Instance().GetString(LastDailyRewardKey))
    {
        std::int64_t last = 0;
        auto [end, fault] = std::from_chars(stored->data(), stored->data() + stored->size(), last);
        // The whole text must parse as a number; anything else counts as no earlier check-in. With
        // 1000000 stored, a start at 1086399 is 86399 seconds later and stops here, while one at
        // 1086400 sends the request.
        if (fault == std::errc() && end == stored->data() + stored->size() &&
            UnixSecondsNow() - last < OneDaySeconds)
        {
            SmartDebug::Log("[PlayerInfo.CheckDailyRewards] Not enough time has passed, aborting.");
            co_return;
        }
    }
    SmartDebug::Log("[PlayerInfo.CheckDailyRewards] Sending request.");
    auto reply = BackendAnswer<ExecuteCloudScriptResult>::New();
    Platform::Backend().ExecuteCloudScript(
        {.functionName = "dailyRewardCheckIn", .specificRevision = Settings::CloudScriptRevision()},
        Fill(reply), FillError(reply));
    co_await engine::WaitUntil{[reply] { return reply->done; }};
    const auto& answer = reply->value;
    // Returns without storing a time, so the next initialisation tries the check-in again.
    if (!answer)
    {
        const auto& failure = reply->error;
        SmartDebug::LogError("[PlayerInfo.CheckDailyRewards] Error when performing daily reward checkin: " +
                             (failure ? failure->errorMessage : std::string()));
        co_return;
    }
    std::optional<std::string> rewarded;
    if (auto text = answer->ResultText(); text && !IsBlank(text))
    {
        const std::string& body = *text;
        try
        {
            auto document = engine::JsonValue::Parse(body);
            // A missing member or one that is not a string leaves `rewarded` empty, which is
            // treated below as no reward.
            if (auto member = document.View().Find("rewarded"); member.IsString())
                rewarded = std::string(member.AsString());
        }
        catch (const engine::ReadError& error)
        {
            SmartDebug::LogError(
                std::string("[PlayerInfo.CheckDailyRewards] The answer could not be read: ") + error.what());
        }
    }
    // No time is stored here either, so a check-in without a reward does not start the one-day
    // wait.
    if (!rewarded)
    {
        if (shouldDeferCallback)
            shouldDeferCallback(false);
        co_return;
    }
    SmartDebug::Log("[PlayerInfo.CheckDailyRewards] Response received.");
    if (auto* data = DataManager::Instance())
        data->DailyReward = rewarded;
    auto& preferences = engine::PreferenceStore::Instance();
    // The day is counted from the arrival of a rewarded answer, by the device's clock.
    preferences.SetString(LastDailyRewardKey, std::to_string(UnixSecondsNow()));
    preferences.Save();
    // Asks for the wallet to be held, so that the gems do not rise before the reward is collected.
    if (shouldDeferCallback)
        shouldDeferCallback(true);
}

void PlayerInfo::GetInventory(bool deferUpdate, const std::function<void()>& callback)
{
    SmartDebug::Log(std::string("[PlayerInfo.GetInventory] (deferUpdate: ") +
                    (deferUpdate ? "True" : "False") + ")");
    if (Offline())
    {
        SmartDebug::LogError("[PlayerInfo.GetInventory] Tried to get player inventory when in offline mode.");
        // The callback is not run on this path, so a caller that waits for it must watch for
        // offline mode itself.
        return;
    }
    Platform::Backend().GetUserInventory(
        Guard(
            [this, deferUpdate, callback](const GetUserInventoryResult& result)
            {
                // Each answer replaces the one held before, so only the newest wallet can be
                // applied later.
                deferredInventoryResult_ = result;
                if (!deferUpdate)
                {
                    auto* iap = IAPManager::Instance();
                    // While the purchase flag is set, the answer stays held instead of overwriting
                    // the gems. The flag is cleared below, so it holds back one undeferred answer
                    // and the next is applied.
                    if (!iap || !iap->gemsUpdatedFromIAP)
                        ProcessDeferredInventoryResult();
                    if (iap)
                        iap->gemsUpdatedFromIAP = false;
                }
                if (callback)
                    callback();
            }),
        [callback](const BackendError& error)
        {
            SmartDebug::LogError("[PlayerInfo.GetInventory] Error when updating inventory: " +
                                 error.errorMessage);
            InternetConnection::ShowPopup();
            // Runs after an error too, or Initialise would keep waiting for its inventory stage.
            if (callback)
                callback();
        });
}

void PlayerInfo::ProcessDeferredInventoryResult()
{
    SmartDebug::Log("[PlayerInfo.ProcessDeferredInventoryResult]");
    if (!deferredInventoryResult_)
        return;
    // Taken out and reset before any event is raised, so a listener that calls this method again
    // finds nothing held.
    GetUserInventoryResult result = std::move(*deferredInventoryResult_);
    deferredInventoryResult_.reset();
    // An answer without gems is dropped whole, including its keys.
    const auto* gems = result.virtualCurrency.Find("GM");
    if (!gems)
        return;
    SetGems(*gems);
    // The gems were set just above; this adds the keys and marks the balances known.
    ApplyBalances(result.virtualCurrency, false);
    if (!isGemsUpdatingFirsttime_)
    {
        isGemsUpdatingFirsttime_ = true;
        engine::Log::Info("[PlayerInfo.ProcessDeferredInventoryResult] True");
    }
}

void PlayerInfo::EpisodeStarted()
{
    if (deferredInventoryResult_)
        ProcessDeferredInventoryResult();
}

void PlayerInfo::ChargeGems(int amount)
{
    // Lowers the shown balance at once, and the backend's answer then replaces the local figure.
    // From 120 gems a charge of 20 shows 100; if the answer also says 100, SetGems raises no
    // second event.
    SetGems(gems_ - amount);
    GetInventory(false, nullptr);
}

engine::Routine PlayerInfo::LoadProfileInfo()
{
    if (Offline())
    {
        SmartDebug::Log("[PlayerInfo.LoadProfileInfo] Internet offline, aborting profile load.");
        co_return;
    }
    auto* login = PlayfabFacebookAuth::Instance();
    if (!login)
        co_return;
    const auto& held = login->PlayerProfile();
    if (!held)
        co_return;
    // A copy, because the setters below raise events whose listeners could lead the login to
    // change the profile it holds.
    const PlayerProfileModel profile = *held;
    if (!IsBlank(profile.displayName))
        SetDisplayName(profile.displayName);
    pendingAvatar_.reset();
    if (!IsBlank(profile.avatarUrl))
    {
        // Held first, then asked for: with no lookup set yet it stays here until SetAvatarLoader
        // supplies one.
        pendingAvatar_.emplace(profile.avatarUrl.value_or(""), login->PlayFabId());
        LoadPendingAvatar();
    }
    if (profile.statistics)
        ProcessStatistics(*profile.statistics);
}

void PlayerInfo::SetAvatarLoader(AvatarLoader* loader)
{
    // Null is allowed; a pending avatar then waits for the next lookup.
    avatarLoader_ = loader;
    LoadPendingAvatar();
}

void PlayerInfo::LoadPendingAvatar()
{
    if (!avatarLoader_ || !pendingAvatar_)
        return;
    auto [url, playerId] = std::move(*pendingAvatar_);
    // Emptied before the call, so one profile read asks for its picture at most once.
    pendingAvatar_.reset();
    avatarLoader_->GetFacebookAvatarSprite(
        url, playerId, Guard([this](Picture picture) { SetAvatarSprite(std::move(picture)); }), "normal");
}

bool PlayerInfo::IsLoggedIn() const
{
    return PlayfabFacebookAuth::IsLoggedIn();
}

bool PlayerInfo::isWhatsappLogin()
{
    // Only the key's presence counts; the stored number is not read.
    return engine::PreferenceStore::Instance().HasKey(PhoneLinkKey);
}

void PlayerInfo::SetGems(int value)
{
    // An unchanged value raises nothing. A player who really has 0 gems matches the starting 0, so
    // screens learn of it through BalancesKnownChanged.
    if (value == gems_)
        return;
    gems_ = value;
    // Does nothing while the balances are unknown; once they are, each change is stored before
    // listeners hear of it.
    RememberBalances();
    GemsUpdated.Raise(value);
}

void PlayerInfo::SetKeys(int value)
{
    if (value == keys_)
        return;
    keys_ = value;
    RememberBalances();
    KeysUpdated.Raise(value);
}

void PlayerInfo::SetGemsSpent(int value)
{
    gemsSpent_ = value;
    // Unlike the gems and keys, the statistics raise their event even when the value is unchanged,
    // and are not stored locally.
    GemsSpentUpdated.Raise(value);
}

void PlayerInfo::SetReferralsMade(int value)
{
    referralsMade_ = value;
    ReferralsMadeUpdated.Raise(value);
}

void PlayerInfo::SetStoriesPlayed(int value)
{
    storiesPlayed_ = value;
    StoriesPlayedUpdated.Raise(value);
}

void PlayerInfo::SetDisplayName(std::optional<std::string> value)
{
    displayName_ = std::move(value);
    // Listeners get a reference to the member itself; nullopt tells them that there is no name to
    // show.
    DisplayNameUpdated.Raise(displayName_);
}

void PlayerInfo::SetAvatarSprite(Picture value)
{
    avatarSprite_ = std::move(value);
    // A null picture is raised as well, which is how a logout takes the old avatar off the
    // screens.
    AvatarSpriteUpdated.Raise(avatarSprite_);
}

void PlayerInfo::SetNextFreeKeyUtc(TimePoint value)
{
    nextFreeKeyUtc_ = value;
    FreeKeyTimeUpdated.Raise(value);
}

} // namespace quillmere
