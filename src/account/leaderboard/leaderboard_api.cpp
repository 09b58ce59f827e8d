/*
 * Builds the global and the friend leaderboard after a login and fetches the players' pictures.
 * OnLoginStatusChanged clears both boards and starts a FetchBoard for each, which asks for the top
 * list and the player's own entry together; ProcessLeaderboardData merges them into rows, hands
 * the board over and then waits for the pictures that AvatarSprite fills in. generation_ ties a
 * fetch to the login state it began under, so late answers are dropped. GetFacebookAvatarSprite
 * offers the same picture lookup for a single player.
 */
#include "account/leaderboard/leaderboard_api.h"

#include "account/login/login_calls.h"
#include "account/login/playfab_facebook_auth.h"
#include "account/player/player_info.h"
#include "content/atlas/loading.h"
#include "content/cache/cache.h"
#include "core/config/address.h"
#include "core/logging/smart_debug.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "text/engine/ui_format.h"

#include <algorithm>
#include <cctype>

namespace quillmere
{
namespace
{
using login_calls::IsBlank;

// Keyed by player rather than by address, so a cached picture can be found before its address is
// looked up; the "small" and "normal" types share the one entry.
std::string AvatarKey(const std::string& playerId)
{
    return "leaderboard/" + playerId;
}

std::string CurrentPlayerId()
{
    auto* login = PlayfabFacebookAuth::Instance();
    return login ? login->PlayFabId() : std::string();
}

// The picture's address in the lookup's answer {"data": {"url": ...}}; none for anything else.
std::optional<std::string> PictureAddress(const std::string& answer)
{
    try
    {
        const auto document = engine::JsonValue::Parse(answer);
        auto url = document.View().Find("data").Find("url");
        if (url.IsString())
            return std::string(url.AsString());
    }
    catch (const engine::ReadError&)
    {
        // An answer that is not JSON names no picture.
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

struct LeaderboardApi::Kind
{
    using Call = void (BackendClient::*)(const LeaderboardRequest&, BackendClient::Done<LeaderboardResult>,
                                         BackendClient::Failed);
    Call list;
    Call aroundPlayer;
    const char* listError;
    const char* ownError;
};

LeaderboardEntry LeaderboardEntry::From(const PlayerLeaderboardEntry& entry,
                                        const std::string& currentPlayerId)
{
    LeaderboardEntry row;
    row.PlayfabLeaderboardEntry = entry;
    // Positions count from 0 and ranks from 1, so position 0 becomes Rank 1; the widening comes
    // first so that the addition is done in 64 bits.
    row.Rank = std::int64_t(entry.position) + 1;
    const bool named = entry.profile && !IsBlank(entry.profile->displayName);
    row.PlayerName = named ? entry.profile->displayName.value_or("---") : "---";
    row.GemsSpent = entry.statValue;
    // Without a login the current id is empty, and an entry with an empty id must not pass for the
    // player.
    row.IsCurrentPlayer = !entry.playFabId.empty() && entry.playFabId == currentPlayerId;
    return row;
}

PlayerProfileViewConstraints LeaderboardApi::LeaderboardProfileConstraints()
{
    return {.showAvatarUrl = true, .showDisplayName = true};
}

void LeaderboardApi::OnAwake()
{
    if (auto* player = PlayerInfo::Instance())
        player->SetAvatarLoader(this);
    auto* login = PlayfabFacebookAuth::Instance();
    if (login && login->IsAuthenticatedWithPlayFab())
        OnLoginStatusChanged();
}

void LeaderboardApi::OnDestroyed()
{
    // Another loader may have been registered in the meantime, and that registration must stay.
    if (auto* player = PlayerInfo::Instance(); player && player->AvatarLoaderIs(this))
        player->SetAvatarLoader(nullptr);
}

void LeaderboardApi::OnEnable()
{
    loginChanged_ = {};
    if (auto* login = PlayfabFacebookAuth::Instance())
        loginChanged_ = login->LoginStatusChanged.Subscribe([this] { OnLoginStatusChanged(); });
}

void LeaderboardApi::OnDisable()
{
    loginChanged_ = {};
}

void LeaderboardApi::OnLoginStatusChanged()
{
    // Fetches still running hold the former number: one begun at 1 finds 2 here when its answers
    // come and stores nothing. The boards are emptied on a logout too, so that no rows of the
    // former player remain.
    ++generation_;
    global_.reset();
    friends_.reset();
    if (!PlayfabFacebookAuth::IsLoggedIn())
        return;
    StartRoutine(GetLeaderboardData());
    StartRoutine(GetFriendLeaderboardData());
}

engine::Routine LeaderboardApi::GetLeaderboardData()
{
    return FetchBoard(false);
}

engine::Routine LeaderboardApi::GetFriendLeaderboardData()
{
    return FetchBoard(true);
}

engine::Routine LeaderboardApi::FetchBoard(bool friends)
{
    static const Kind global{
        &BackendClient::GetLeaderboard, &BackendClient::GetLeaderboardAroundPlayer,
        "Error getting global leaderboard: ", "Error getting player global leaderboard position: "};
    static const Kind friendly{
        &BackendClient::GetFriendLeaderboard, &BackendClient::GetFriendLeaderboardAroundPlayer,
        "Error getting friend leaderboard: ", "Error getting player friend leaderboard position: "};
    const Kind& kind = friends ? friendly : global;
    const int generation = generation_;

    // Both requests go out together; each answer lands in shared state, as the routine may be gone by then.
    struct Answers
    {
        bool ownDone = false;
        bool listDone = false;
        bool failed = false;
        std::optional<PlayerLeaderboardEntry> own;
        std::vector<PlayerLeaderboardEntry> list;
    };
    auto answers = std::make_shared<Answers>();
    // The own entry is asked for as a window of 1 around the player, as the top list may not reach
    // that far down.
    auto& backend = Platform::Backend();
    (backend.*kind.aroundPlayer)(
        {.statisticName = LeaderboardName,
         .maxResultsCount = 1,
         .profileConstraints = LeaderboardProfileConstraints()},
        [answers](const LeaderboardResult& result)
        {
            if (!result.leaderboard.empty())
                answers->own = result.leaderboard.front();
            // Success and failure both have to set the done flag, or the wait below would never
            // end.
            answers->ownDone = true;
        },
        [answers, message = std::string(kind.ownError)](const BackendError& error)
        {
            SmartDebug::LogError(message + error.errorMessage);
            answers->failed = true;
            answers->ownDone = true;
        });
    (backend.*kind.list)(
        {.statisticName = LeaderboardName,
         .startPosition = 0,
         .maxResultsCount = MaxEntries,
         .profileConstraints = LeaderboardProfileConstraints()},
        [answers](const LeaderboardResult& result)
        {
            answers->list = result.leaderboard;
            answers->listDone = true;
        },
        [answers, message = std::string(kind.listError)](const BackendError& error)
        {
            SmartDebug::LogError(message + error.errorMessage);
            answers->failed = true;
            answers->listDone = true;
        });
    co_await engine::WaitUntil{[answers] { return answers->listDone && answers->ownDone; }};
    // One failed request discards both answers, and the board stays empty as OnLoginStatusChanged
    // left it.
    if (answers->failed || generation != generation_)
        co_return;
    co_await ProcessLeaderboardData(std::move(answers->list), std::move(answers->own),
                                    [this, friends, generation](Board board)
                                    {
                                        if (generation == generation_)
                                            (friends ? friends_ : global_) = std::move(board);
                                    });
}

// Gives the player a row when `own` is known. A missing or already listed own entry leaves the
// list as it is; ownMerged tells the caller whether `own` itself was put in.
std::vector<PlayerLeaderboardEntry>
LeaderboardApi::MergeOwnEntry(std::vector<PlayerLeaderboardEntry> list,
                              const std::optional<PlayerLeaderboardEntry>& own, bool& ownMerged)
{
    ownMerged = false;
    if (!own)
        return list;
    if (list.empty())
    {
        ownMerged = true;
        return {*own};
    }
    const bool listed = std::any_of(list.begin(), list.end(), [&](const PlayerLeaderboardEntry& entry)
                                    { return entry.playFabId == own->playFabId; });
    if (listed)
        return list;
    PlayerLeaderboardEntry mine = *own;
    // With room left, the player follows the last row: after positions 0, 1 and 2 the entry gets
    // position 3, whatever the backend answered.
    if (list.size() < std::size_t(MaxEntries))
    {
        mine.position = list.back().position + 1;
        list.push_back(std::move(mine));
    }
    else
    {
        // In a full list the last row gives way to the player, who keeps the answered position
        // unless tied with the row above. If that row is at position 98 with the same value, the
        // player gets 99; with a different value, an answered 4211 stays. The index needs
        // MaxEntries to be at least 2.
        list.resize(MaxEntries);
        const auto& before = list[MaxEntries - 2];
        if (before.statValue == mine.statValue)
            mine.position = before.position + 1;
        list.back() = std::move(mine);
    }
    ownMerged = true;
    return list;
}

engine::Routine LeaderboardApi::ProcessLeaderboardData(std::vector<PlayerLeaderboardEntry> list,
                                                       std::optional<PlayerLeaderboardEntry> own,
                                                       BoardSetter setter)
{
    if (list.empty() && !own)
        co_return;
    // The gaps filled here show only when MergeOwnEntry inserts `own`; a player already in the
    // list keeps the profile listed there. The guest name is not filled in from the player record,
    // so a nameless row reads "---".
    if (own)
    {
        if (!own->profile)
            own->profile = PlayerProfileModel{};
        auto* player = PlayerInfo::Instance();
        const std::string guest = UiString("Guest", "Guest");
        if (IsBlank(own->profile->displayName) && player && player->DisplayName() &&
            player->DisplayName() != guest)
            own->profile->displayName = player->DisplayName();
        auto* login = PlayfabFacebookAuth::Instance();
        if (IsBlank(own->profile->avatarUrl) && login)
            if (const auto& profile = login->PlayerProfile())
                own->profile->avatarUrl = profile->avatarUrl;
    }
    bool ownMerged = false;
    const auto merged = MergeOwnEntry(std::move(list), own, ownMerged);

    const std::string me = CurrentPlayerId();
    auto board = std::make_shared<std::vector<LeaderboardEntry>>();
    board->reserve(merged.size());
    for (const auto& entry : merged)
        board->push_back(LeaderboardEntry::From(entry, me));

    std::vector<engine::RoutineHandle> avatars;
    for (std::size_t i = 0; i < merged.size(); ++i)
    {
        const auto& entry = merged[i];
        if (!entry.profile || IsBlank(entry.profile->avatarUrl))
            continue;
        const bool isMerged = ownMerged && own && entry.playFabId == own->playFabId;
        // Weak, so a picture that arrives after the board has been dropped is discarded instead of
        // keeping the rows alive.
        std::weak_ptr<std::vector<LeaderboardEntry>> rows = board;
        avatars.push_back(StartRoutine(AvatarSprite(
            entry.profile->avatarUrl.value_or(""), entry.playFabId,
            [rows, i](std::optional<engine::Sprite> sprite)
            {
                if (auto alive = rows.lock())
                    (*alive)[i].DisplayPicture = std::move(sprite);
            },
            isMerged ? "normal" : "small")));
    }
    // The rows are handed over before the pictures are waited for, so they can be shown at once,
    // and each picture is set in the shared rows as it comes. Waiting for all of them lets one
    // Save cover the lot.
    setter(board);
    for (auto& avatar : avatars)
        co_await avatar;
    if (auto* cache = Cache::Instance())
        cache->Save();
}

// An address with a scheme other than https is rebuilt with https; one that does not parse keeps
// its own beginning. redirect=false makes the lookup answer with JSON naming the picture, which
// PictureAddress reads, rather than with the picture itself.
std::string LeaderboardApi::AvatarQueryAddress(const std::string& url, const std::string& pictureType)
{
    std::string address = url;
    auto parts = Address::Parse(url);
    if (parts)
    {
        std::string scheme = parts->scheme;
        // std::tolower is undefined for negative character values, hence the unsigned char;
        // "HTTPS" compares equal to "https" after this.
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (scheme != "https")
            address = "https://" + parts->host + parts->path + parts->query + parts->fragment;
    }
    return address + "?redirect=false&type=" + pictureType;
}

void LeaderboardApi::GetFacebookAvatarSprite(const std::string& url, const std::string& playerId,
                                             std::function<void(std::shared_ptr<engine::Texture>)> setter,
                                             const std::string& pictureType)
{
    // The player state's object outlives the main scene, so a lookup it asks for finishes even when this
    // component goes first.
    engine::Component* host = PlayerInfo::Instance();
    if (!host)
        host = this;
    host->StartRoutine(AvatarSprite(
        url, playerId,
        [setter](std::optional<engine::Sprite> sprite)
        {
            if (setter)
                setter(sprite ? sprite->texture : nullptr);
        },
        pictureType));
}

// Calls `setter` up to twice: with the cached picture, then with the freshly loaded one. It is not
// called at all when there is no cache, or when nothing is cached and the address is blank or the
// lookup fails. The strings are taken by value because the routine can outlive the call that
// started it.
engine::Routine LeaderboardApi::AvatarSprite(std::string url, std::string playerId,
                                             std::function<void(std::optional<engine::Sprite>)> setter,
                                             std::string pictureType)
{
    const std::string key = AvatarKey(playerId);
    auto* cache = Cache::Instance();
    if (!cache)
        co_return;
    bool servedCached = false;
    if (cache->IsCached(key))
    {
        if (auto texture = cache->LoadTextureFromCache(key))
        {
            setter(Loading::CreateSpriteFromTexture(std::move(texture)));
            servedCached = true;
        }
    }
    // Tested after the cache, so a player whose address is blank still gets the picture kept
    // earlier.
    if (IsBlank(url))
        co_return;

    // The callbacks write to these locals by reference; they live in the routine's frame and so
    // last across the co_await.
    std::optional<std::string> answer;
    bool failed = false;
    co_await cache->GetString(
        AvatarQueryAddress(url, pictureType), [&answer](const std::string& text) { answer = text; },
        [&failed](const std::string&) { failed = true; }, true);
    if (failed || !answer)
        co_return;
    const auto picture = PictureAddress(*answer);
    if (!picture)
    {
        SmartDebug::LogError("The avatar lookup for PlayFab ID '" + playerId +
                             "' answered no picture address; the avatar is left as it was.");
        co_return;
    }

    std::optional<engine::Sprite> loaded;
    bool loadFailed = false;
    co_await Loading::GetCachedSprite(
        *picture, [&loaded](engine::Sprite sprite) { loaded = std::move(sprite); },
        [&loadFailed](const std::string&) { loadFailed = true; }, key, std::string(), false);
    if (loaded)
    {
        setter(std::move(loaded));
        co_return;
    }
    SmartDebug::LogError("Couldn't download facebook avatar for FB user with PlayFab ID '" + playerId +
                         "', continuing anyway.");
    // A picture shown from the cache stays: a failed refresh must not blank it.
    if (!servedCached)
        setter(std::nullopt);
}

} // namespace quillmere
