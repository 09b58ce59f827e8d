#pragma once

#include "catalogue.h"
#include "database.h"
#include "engine/reflect/json_value.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quillmere::services
{

// An error answer of the client API.
struct ApiError
{
    int status;
    std::string error;
    int errorCode;
    std::string errorMessage;
};

struct ApiAnswer
{
    int status = 200;
    std::string body;
};

struct BackendOptions
{
    std::string titleId;
    // Where episode chunks are fetched from (the content server's root address).
    std::string contentUrl;
    // The https base of the avatar lookup; referral links are made below it too.
    std::string avatarUrl;
    std::filesystem::path contentRoot;
    // One-time codes are appended here, one JSON line each: the stand-in for the phone.
    std::filesystem::path outbox;
};

// The game backend's client API over the players' SQLite file: logins and sessions, profiles, user data,
// virtual currency and items, statistics and leaderboards, player events and the backend functions.
// Thread-safe: one call at a time.
class Backend
{
public:
    Backend(const std::filesystem::path& databaseFile, Catalogue catalogue, BackendOptions options);

    // Answers POST /Client/<call> with this body and X-Authorization header (absent: nullopt).
    ApiAnswer Handle(const std::string& call, const std::optional<std::string>& ticket,
                     const std::string& body);

    // Adds the players of a seed file (other players for the leaderboards) unless they exist. A seed's
    // "Avatar" (a picture's path in the content root) becomes its avatar, through the avatar lookup.
    void SeedPlayers(const std::filesystem::path& file);

    // The avatar lookup's picture address for a player known by any id; none when unknown.
    std::optional<std::string> AvatarPictureFor(const std::string& id);

private:
    using Json = engine::JsonValue;
    using View = engine::JsonView;

    // Seeded players' avatars: player id to the picture's path in the content root.
    std::map<std::string, std::string> seededAvatars_;

    void CreateSchema();
    std::string PlayerOf(const std::optional<std::string>& ticket);
    Json Dispatch(const std::string& call, const std::string& player, View request);

    Json Login(const std::string& kind, const std::string& key, View request);
    std::string NewPlayer(const std::string& displayName);
    void Link(const std::string& player, const std::string& kind, const std::string& key, bool force);

    Json Profile(const std::string& player, View constraints);
    Json UserData(const std::string& player, bool readOnly, View keys, bool publicOnly);
    void SetUserData(const std::string& player, bool readOnly, const std::string& key,
                     const std::optional<std::string>& value, const std::string& permission = "Private");
    std::optional<std::string> UserValue(const std::string& player, bool readOnly, const std::string& key);
    Json Inventory(const std::string& player);
    int Balance(const std::string& player, const std::string& code);
    void AddCurrency(const std::string& player, const std::string& code, int amount);
    void Grant(const std::string& player, const std::map<std::string, int>& currencies);
    void AddStatistic(const std::string& player, const std::string& name, int amount);
    Json PurchaseItem(const std::string& player, View request);
    Json ConsumeItem(const std::string& player, View request);
    Json Leaderboard(const std::string& call, const std::string& player, View request);
    Json WriteEvent(const std::string& player, View request);

    // Backend functions: each answers its result as a JSON text, or throws ScriptError.
    Json ExecuteFunction(const std::string& player, View request);
    Json RunFunction(const std::string& name, const std::string& player, View parameter);
    Json ContentDownloadUrls(const std::string& player, View parameter);
    Json PurchaseContent(const std::string& player, View parameter);
    Json PurchaseMultipleContents(const std::string& player, View parameter);
    Json DailyRewardCheckIn(const std::string& player);
    Json RequestCode(const std::string& player, View parameter);
    Json LinkPhone(const std::string& player, View parameter);
    Json FinishedContent(const std::string& player, View parameter);
    Json RemoveFinishedContent(const std::string& player, View parameter);
    Json ReferralUri(const std::string& player);
    Json CompleteReferral(const std::string& player, View parameter);
    Json ReportRewardedAd(const std::string& player, View parameter);

    bool Owns(const std::string& player, const std::string& episode);
    void GrantEpisode(const std::string& player, const std::string& episode);
    // A read-only document of the player's: a JSON object (empty when absent).
    Json Document(const std::string& player, bool readOnly, const std::string& key);

    std::mutex mutex_;
    Database db_;
    Catalogue catalogue_;
    BackendOptions options_;
};

} // namespace quillmere::services
