#pragma once

#include "account/leaderboard/leaderboard_entry.h"
#include "account/player/player_parts.h"
#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"
#include "platform/backend/backend_types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// The two boards of gems spent that the leaderboard page shows: the global top ten and the top ten among the
// player's friends, each with the player's own row merged in when the player is not among the ten. Both are
// dropped on every login change and fetched again while the player is logged in with the social network.
// Avatars are kept in the content cache under "leaderboard/<player id>"; a cached one is shown at once and a
// failed refresh leaves it in place. Main thread only; a scene singleton of the main scene.
class LeaderboardApi : public engine::Singleton<LeaderboardApi>, public AvatarLoader
{
public:
    using Board = std::shared_ptr<std::vector<LeaderboardEntry>>;
    using BoardSetter = std::function<void(Board)>;

    static constexpr int MaxEntries = 10;
    static constexpr const char* LeaderboardName = "GemsSpent";
    static PlayerProfileViewConstraints LeaderboardProfileConstraints();

    // Null while a board is not published. Rows are shared, so a picture that arrives later shows on them.
    const Board& GlobalLeaderboardEntries() const { return global_; }
    const Board& FriendLeaderboardEntries() const { return friends_; }

    void OnLoginStatusChanged();
    engine::Routine GetLeaderboardData();
    engine::Routine GetFriendLeaderboardData();
    // Merges the player's own entry into the answered list and publishes it through the setter, before the
    // avatars have arrived; ends once they have, with the cache's manifest saved.
    engine::Routine ProcessLeaderboardData(std::vector<PlayerLeaderboardEntry> list,
                                           std::optional<PlayerLeaderboardEntry> own, BoardSetter setter);
    // The list as published: the own entry appended or put in place of the last row when it is absent.
    static std::vector<PlayerLeaderboardEntry> MergeOwnEntry(std::vector<PlayerLeaderboardEntry> list,
                                                             const std::optional<PlayerLeaderboardEntry>& own,
                                                             bool& ownMerged);

    // The avatar lookup: a cached picture at once, then the one the address leads to (the lookup is asked
    // over https). A failed refresh keeps what was handed first.
    void GetFacebookAvatarSprite(const std::string& url, const std::string& playerId,
                                 std::function<void(std::shared_ptr<engine::Texture>)> setter,
                                 const std::string& pictureType) override;
    static engine::Routine AvatarSprite(std::string url, std::string playerId,
                                        std::function<void(std::optional<engine::Sprite>)> setter,
                                        std::string pictureType);
    // The lookup's address: https, with the host, path, query and fragment of `url` and no port when `url`
    // is not https already; then the lookup's own query.
    static std::string AvatarQueryAddress(const std::string& url, const std::string& pictureType);

protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Kind;
    engine::Routine FetchBoard(bool friends);

    Board global_;
    Board friends_;
    // Grows on every login change, so that a fetch of an earlier login publishes nothing.
    int generation_ = 0;
    engine::Subscription loginChanged_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
