#pragma once

#include "account/data/player_data.h"
#include "account/player/player_parts.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/event.h"
#include "engine/scene/singleton.h"
#include "platform/backend/backend_types.h"
#include "playback/ports/episode_restart.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}

namespace quillmere
{

struct Story;
struct Episode;

// The player's state for the run: owns the user-data store, the progress store, the preferences and the vote
// store; holds the wallet (gems from the backend's "GM"), the statistics, display name and avatar, and the
// owned episodes; runs the staged initialisation after each login (at most one at a time; requests made
// meanwhile make one more run), with the daily check-in; and raises the change events. When the login's
// player changes, the old player's cached data, pending writes, progress and votes are emptied first.
// Main thread only. The login singleton must exist when this wakes.
class PlayerInfo : public engine::Singleton<PlayerInfo>, public PlayerPreferencesHolder, public EpisodeRestart
{
public:
    using Picture = std::shared_ptr<engine::Texture>;
    using TimePoint = std::chrono::system_clock::time_point;

    static quillmere::PlayerData* PlayerData() { return Instance() ? &Instance()->playerData_ : nullptr; }
    static quillmere::PlayerPreferences* PlayerPreferences();
    static PlayerProgressPart* PlayerProgress() { return Instance() ? Instance()->progress_.get() : nullptr; }
    static PlayerVotingPart* PlayerVoting() { return Instance() ? Instance()->voting_.get() : nullptr; }

    // The owned stores of later parts, and the avatar lookup; absent ones are skipped.
    void SetPlayerProgress(std::unique_ptr<PlayerProgressPart> progress) { progress_ = std::move(progress); }
    void SetPlayerVoting(std::unique_ptr<PlayerVotingPart> voting) { voting_ = std::move(voting); }
    // A profile read before the lookup was set has its avatar looked up now.
    void SetAvatarLoader(AvatarLoader* loader);
    bool AvatarLoaderIs(const AvatarLoader* loader) const { return avatarLoader_ == loader; }

    int Gems() const { return gems_; }
    void SetGems(int value);
    int Keys() const { return keys_; }
    void SetKeys(int value);
    int GemsSpent() const { return gemsSpent_; }
    void SetGemsSpent(int value);
    int ReferralsMade() const { return referralsMade_; }
    void SetReferralsMade(int value);
    int StoriesPlayed() const { return storiesPlayed_; }
    void SetStoriesPlayed(int value);
    const std::optional<std::string>& DisplayName() const { return displayName_; }
    void SetDisplayName(std::optional<std::string> value);
    const Picture& AvatarSprite() const { return avatarSprite_; }
    void SetAvatarSprite(Picture value);
    TimePoint NextFreeKeyUtc() const { return nextFreeKeyUtc_; }
    void SetNextFreeKeyUtc(TimePoint value);
    int MaxFreeKeys = 0;
    bool reloadCurrentEpisode = false;

    bool IsInitialised() const { return isInitialised_; }
    bool IsGemsUpdatingFirstTime() const { return isGemsUpdatingFirsttime_; }
    // True once the backend has told this player's balances (the login's wallet, or an inventory answer),
    // or, on an offline start, once the balances it told last on this device are taken up; until then
    // `Gems` and `Keys` are placeholders that no screen should show.
    bool BalancesKnown() const { return balancesKnown_; }
    const std::optional<std::vector<std::string>>& OwnedContent() const { return ownedContent_; }
    bool IsLoggedIn() const;
    static bool isWhatsappLogin();

    engine::Event<int> GemsUpdated;
    engine::Event<int> KeysUpdated;
    // Raised when `BalancesKnown` changes.
    engine::Event<bool> BalancesKnownChanged;
    engine::Event<TimePoint> FreeKeyTimeUpdated;
    engine::Event<Picture> AvatarSpriteUpdated;
    engine::Event<const std::optional<std::string>&> DisplayNameUpdated;
    engine::Event<int> GemsSpentUpdated;
    engine::Event<int> ReferralsMadeUpdated;
    engine::Event<int> StoriesPlayedUpdated;
    engine::Event<> OwnContentUpdated;
    engine::Event<> PlayerDataUpdated;

    // Asks for an initialisation: starts one now, or one more after the one running.
    void RequestInitialisation();
    // A start after the fatal popup's restart: the state of the run before is dropped and the player is
    // loaded again once this start has tested the connection and logged in. Does nothing before the
    // player state first started loading, as the first start loads it by itself.
    void StartOver();
    bool IsInitialising() const { return initialising_; }

    // The wallet from the backend; the answer is held, not applied, while `deferUpdate` or right after a
    // local charge. Offline only logs; `callback` runs after an answer or an error.
    void GetInventory(bool deferUpdate, const std::function<void()>& callback);
    void ProcessDeferredInventoryResult();
    bool HasDeferredInventoryResult() const { return deferredInventoryResult_.has_value(); }
    // An episode starts: a wallet answer held back (by the daily reward) is applied now.
    void EpisodeStarted();
    void ChargeGems(int amount);

    engine::Routine GetPlayerStatistics();
    void ProcessStatistics(const std::vector<StatisticModel>& statistics);
    void ProcessStatistics(const std::vector<StatisticValue>& statistics);
    // `playCallback` (may be empty) runs exactly once, when this read has ended.
    engine::Routine GetContentOwnershipData(std::function<void()> playCallback);
    bool CanAccessEpisode(const Story& story, const Episode& episode) const;
    bool OwnsEpisode(const Story& story, const Episode& episode) const;
    engine::Routine LoadProfileInfo();
    // `shouldDeferCallback` gets whether the wallet answer must be held; it is not called when no check-in
    // was sent or it failed.
    engine::Routine CheckDailyRewards(std::function<void(bool)> shouldDeferCallback);

    quillmere::PlayerPreferences* Preferences() override;
    // The stuck reader's restart: the story page restarts the episode when it next opens.
    void MarkReloadCurrentEpisode() override { reloadCurrentEpisode = true; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadPendingAvatar();
    engine::Routine StartRoutineBody(bool again = false);
    engine::Routine Initialise();
    engine::Routine RunInitialisations();
    void OnLoginStatusChanged();
    void OnPlayerIdChanged();
    void SeedFromLogin();
    void ApplyBalances(const engine::OrderedMap<int>& currencies, bool gemsToo);
    void SetBalancesKnown(bool known);
    // Keeps the balances the backend told in the local preferences, and takes them up again offline.
    void RememberBalances();
    void RecallBalances();
    static std::optional<std::vector<std::string>> OwnedIds(const std::string& document);
    bool InternetTested();

    template <class F>
    auto Guard(F f) const
    {
        return [life = std::weak_ptr<int>(life_), f = std::move(f)](auto&&... args)
        {
            if (!life.expired())
                f(std::forward<decltype(args)>(args)...);
        };
    }

    quillmere::PlayerData playerData_;
    std::unique_ptr<PlayerVotingPart> voting_;
    std::unique_ptr<PlayerProgressPart> progress_;
    std::unique_ptr<quillmere::PlayerPreferences> preferences_;
    AvatarLoader* avatarLoader_ = nullptr;
    // The avatar address and player id of the last profile read, while no lookup was there to ask.
    std::optional<std::pair<std::string, std::string>> pendingAvatar_;
    TimePoint nextFreeKeyUtc_ = TimePoint::min();
    int gems_ = 0;
    int keys_ = 0;
    int gemsSpent_ = 0;
    int referralsMade_ = 0;
    int storiesPlayed_ = 0;
    std::optional<std::string> displayName_;
    Picture avatarSprite_;
    std::optional<GetUserInventoryResult> deferredInventoryResult_;
    bool isInitialised_ = false;
    bool isGemsUpdatingFirsttime_ = false;
    bool balancesKnown_ = false;
    std::optional<std::vector<std::string>> ownedContent_;
    bool initialising_ = false;
    bool initialiseAgain_ = false;
    bool internetTested_ = false;
    // The login answer whose payload was last seeded, so that a repeated initialisation does not seed it
    // again.
    std::uint64_t seededPayload_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
