#include "backend.h"

#include "backend_support.h"
#include "engine/reflect/reflect_error.h"
#include "secrets.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace quillmere::services
{
using namespace support;

namespace
{
std::string Envelope(int status, Json data)
{
    Json envelope = Json::Object();
    envelope.Set("code", status);
    envelope.Set("status", "OK");
    envelope.Set("data", std::move(data));
    return envelope.Dump();
}

std::string StatusName(int status)
{
    switch (status)
    {
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 404:
        return "NotFound";
    default:
        return "ServiceUnavailable";
    }
}

// The social network's user whom an access token names: the network's tokens change with each login but
// begin with their user, so that the same reader on another device or after a new login reaches the same
// account. A token without the user before its "." stands for itself.
std::string SocialUser(const std::string& token)
{
    const auto dot = token.find('.');
    return dot == std::string::npos || dot == 0 ? token : token.substr(0, dot);
}
} // namespace

Backend::Backend(const std::filesystem::path& databaseFile, Catalogue catalogue, BackendOptions options)
    : db_(databaseFile),
      catalogue_(std::move(catalogue)),
      options_(std::move(options))
{
    CreateSchema();
}

void Backend::CreateSchema()
{
    for (const char* sql :
         {"CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, created INTEGER NOT NULL, display_name "
          "TEXT,"
          " avatar_url TEXT, email TEXT, friend INTEGER NOT NULL DEFAULT 0, referred_by TEXT,"
          " last_check_in INTEGER NOT NULL DEFAULT 0)",
          "CREATE TABLE IF NOT EXISTS links(kind TEXT NOT NULL, key TEXT NOT NULL, player TEXT NOT NULL,"
          " PRIMARY KEY(kind, key))",
          "CREATE TABLE IF NOT EXISTS sessions(ticket_hash TEXT PRIMARY KEY, player TEXT NOT NULL,"
          " created INTEGER NOT NULL)",
          "CREATE TABLE IF NOT EXISTS user_data(player TEXT NOT NULL, readonly INTEGER NOT NULL, key TEXT "
          "NOT NULL,"
          " value TEXT NOT NULL, permission TEXT NOT NULL, updated INTEGER NOT NULL,"
          " PRIMARY KEY(player, readonly, key))",
          "CREATE TABLE IF NOT EXISTS currency(player TEXT NOT NULL, code TEXT NOT NULL, amount INTEGER NOT "
          "NULL,"
          " PRIMARY KEY(player, code))",
          "CREATE TABLE IF NOT EXISTS items(instance TEXT PRIMARY KEY, player TEXT NOT NULL, item TEXT NOT "
          "NULL,"
          " uses INTEGER NOT NULL, currency TEXT, price INTEGER)",
          "CREATE TABLE IF NOT EXISTS statistics(player TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT "
          "NULL,"
          " PRIMARY KEY(player, name))",
          "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL,"
          " name TEXT NOT NULL, body TEXT, time INTEGER NOT NULL)",
          "CREATE TABLE IF NOT EXISTS codes(player TEXT NOT NULL, number TEXT NOT NULL, code_hash TEXT NOT "
          "NULL,"
          " expires INTEGER NOT NULL, PRIMARY KEY(player, number))"})
        db_.Run(sql);
}

ApiAnswer Backend::Handle(const std::string& call, const std::optional<std::string>& ticket,
                          const std::string& body)
{
    std::lock_guard lock(mutex_);
    try
    {
        Json request;
        try
        {
            request = body.empty() ? Json::Object() : Json::Parse(body);
        }
        catch (const engine::ReadError& error)
        {
            throw InvalidParams(std::string("The request is not JSON: ") + error.what());
        }
        if (!request.View().IsObject())
            throw InvalidParams("The request is not a JSON object");
        Json data;
        if (call == "LoginWithAndroidDeviceID")
            data = Login("device", Text(request.View(), "AndroidDeviceId"), request.View());
        else if (call == "LoginWithFacebook")
            data = Login("facebook", SocialUser(Text(request.View(), "AccessToken")), request.View());
        else
        {
            const std::string player = PlayerOf(ticket);
            data = Dispatch(call, player, request.View());
        }
        return ApiAnswer{200, Envelope(200, std::move(data))};
    }
    catch (const ApiError& error)
    {
        Json envelope = Json::Object();
        envelope.Set("code", error.status);
        envelope.Set("status", std::string_view(StatusName(error.status)));
        envelope.Set("error", std::string_view(error.error));
        envelope.Set("errorCode", error.errorCode);
        envelope.Set("errorMessage", std::string_view(error.errorMessage));
        return ApiAnswer{error.status, envelope.Dump()};
    }
    catch (const engine::ReadError& error)
    {
        // A value of the wrong kind somewhere in the request.
        Json envelope = Json::Object();
        envelope.Set("code", 400);
        envelope.Set("status", "BadRequest");
        envelope.Set("error", "InvalidParams");
        envelope.Set("errorCode", kInvalidParams);
        envelope.Set("errorMessage", error.what());
        return ApiAnswer{400, envelope.Dump()};
    }
    catch (const std::exception& error)
    {
        // The players' file failed.
        Json envelope = Json::Object();
        envelope.Set("code", 503);
        envelope.Set("status", "ServiceUnavailable");
        envelope.Set("error", "ServiceUnavailable");
        envelope.Set("errorCode", 1123);
        envelope.Set("errorMessage", error.what());
        return ApiAnswer{503, envelope.Dump()};
    }
}

std::string Backend::PlayerOf(const std::optional<std::string>& ticket)
{
    if (!ticket || ticket->empty())
        throw ApiError{401, "NotAuthenticated", kNotAuthenticated, "This call needs a session ticket"};
    auto row = db_.QueryOne("SELECT player FROM sessions WHERE ticket_hash = ?", {Sha256Hex(*ticket)});
    if (!row)
        throw ApiError{401, "InvalidSessionTicket", kInvalidSessionTicket, "The session ticket is not valid"};
    return row->Text(0);
}

Backend::Json Backend::Dispatch(const std::string& call, const std::string& player, View request)
{
    if (call == "LinkFacebookAccount")
    {
        const std::string token = Text(request, "AccessToken");
        if (token.empty())
            throw InvalidParams("AccessToken is missing");
        Link(player, "facebook", SocialUser(token), Flag(request, "ForceLink"));
        return Json::Object();
    }
    if (call == "UnlinkAndroidDeviceID")
    {
        const std::string device = Text(request, "AndroidDeviceId");
        if (device.empty())
            db_.Run("DELETE FROM links WHERE kind = 'device' AND player = ?", {player});
        else
            db_.Run("DELETE FROM links WHERE kind = 'device' AND key = ? AND player = ?", {device, player});
        return Json::Object();
    }
    if (call == "GetPlayerProfile")
    {
        std::string whom = Text(request, "PlayFabId");
        if (whom.empty())
            whom = player;
        if (!db_.QueryOne("SELECT 1 FROM players WHERE id = ?", {whom}))
            throw BadRequest("AccountNotFound", kAccountNotFound, "No player " + whom);
        Json data = Json::Object();
        data.Set("PlayerProfile", Profile(whom, request.Find("ProfileConstraints")));
        return data;
    }
    if (call == "UpdateAvatarUrl")
    {
        db_.Run("UPDATE players SET avatar_url = ? WHERE id = ?", {Text(request, "ImageUrl"), player});
        return Json::Object();
    }
    if (call == "UpdateUserTitleDisplayName")
    {
        const std::string name = Text(request, "DisplayName");
        if (name.empty() || name.size() > 25)
            throw InvalidParams("A display name has 1 to 25 characters");
        db_.Run("UPDATE players SET display_name = ? WHERE id = ?", {name, player});
        Json data = Json::Object();
        data.Set("DisplayName", std::string_view(name));
        return data;
    }
    if (call == "AddOrUpdateContactEmail")
    {
        const std::string email = Text(request, "EmailAddress");
        if (email.find('@') == std::string::npos)
            throw InvalidParams("Not an e-mail address");
        db_.Run("UPDATE players SET email = ? WHERE id = ?", {email, player});
        return Json::Object();
    }
    if (call == "GetUserData" || call == "GetUserReadOnlyData")
    {
        std::string whom = Text(request, "PlayFabId");
        const bool other = !whom.empty() && whom != player;
        return UserData(other ? whom : player, call == "GetUserReadOnlyData", request.Find("Keys"), other);
    }
    if (call == "UpdateUserData")
    {
        const std::string permission = Text(request, "Permission") == "Public" ? "Public" : "Private";
        db_.Transaction(
            [&]
            {
                if (View data = request.Find("Data"); data.IsObject())
                    for (const engine::JsonMember member : data.Members())
                    {
                        if (!member.value.IsNull() && !member.value.IsString())
                            throw InvalidParams("User data values are texts");
                        SetUserData(player, false, std::string(member.key),
                                    member.value.IsNull()
                                        ? std::nullopt
                                        : std::optional(std::string(member.value.AsString())),
                                    permission);
                    }
                if (View remove = request.Find("KeysToRemove"); remove.IsArray())
                    for (std::size_t i = 0; i < remove.Size(); ++i)
                        if (remove[i].IsString())
                            SetUserData(player, false, std::string(remove[i].AsString()), std::nullopt);
            });
        Json data = Json::Object();
        data.Set("DataVersion", 0);
        return data;
    }
    if (call == "GetUserInventory")
        return Inventory(player);
    if (call == "PurchaseItem")
        return PurchaseItem(player, request);
    if (call == "ConsumeItem")
        return ConsumeItem(player, request);
    if (call == "GetPlayerStatistics")
    {
        Json statistics = Json::Array();
        for (const SqlRow& row :
             db_.Query("SELECT name, value FROM statistics WHERE player = ? ORDER BY name", {player}))
        {
            View names = request.Find("StatisticNames");
            bool wanted = !names.IsArray();
            for (std::size_t i = 0; !wanted && i < names.Size(); ++i)
                wanted = names[i].IsString() && names[i].AsString() == row.Text(0);
            if (!wanted)
                continue;
            Json value = Json::Object();
            value.Set("StatisticName", std::string_view(row.Text(0)));
            value.Set("Value", row.Integer(1));
            value.Set("Version", 0);
            statistics.Push(std::move(value));
        }
        Json data = Json::Object();
        data.Set("Statistics", std::move(statistics));
        return data;
    }
    if (call == "GetLeaderboard" || call == "GetLeaderboardAroundPlayer" || call == "GetFriendLeaderboard" ||
        call == "GetFriendLeaderboardAroundPlayer")
        return Leaderboard(call, player, request);
    if (call == "WritePlayerEvent")
        return WriteEvent(player, request);
    if (call == "ExecuteCloudScript")
        return ExecuteFunction(player, request);
    throw ApiError{404, "NotFound", kInvalidParams, "No call " + call};
}

Backend::Json Backend::Login(const std::string& kind, const std::string& key, View request)
{
    if (Text(request, "TitleId") != options_.titleId)
        throw InvalidParams("Unknown title");
    if (key.empty())
        throw InvalidParams(kind == "device" ? "AndroidDeviceId is missing" : "AccessToken is missing");
    std::string player;
    bool created = false;
    db_.Transaction(
        [&]
        {
            if (auto row = db_.QueryOne("SELECT player FROM links WHERE kind = ? AND key = ?", {kind, key}))
                player = row->Text(0);
            else if (Flag(request, "CreateAccount"))
            {
                player = NewPlayer({});
                db_.Run("INSERT INTO links(kind, key, player) VALUES(?, ?, ?)", {kind, key, player});
                created = true;
            }
            else
                throw BadRequest("AccountNotFound", kAccountNotFound, "No account is linked to this login");
        });

    const std::string ticket = RandomHex(32);
    db_.Run("INSERT INTO sessions(ticket_hash, player, created) VALUES(?, ?, ?)",
            {Sha256Hex(ticket), player, Now()});

    Json data = Json::Object();
    data.Set("SessionTicket", std::string_view(ticket));
    data.Set("PlayFabId", std::string_view(player));
    data.Set("NewlyCreated", created);
    if (View info = request.Find("InfoRequestParameters"); info.IsObject())
    {
        Json payload = Json::Object();
        // A new account's profile is not ready at once; its owner reads it a moment later.
        if (Flag(info, "GetPlayerProfile") && !created)
            payload.Set("PlayerProfile", Profile(player, info.Find("ProfileConstraints")));
        if (Flag(info, "GetUserData"))
            payload.Set("UserData", UserData(player, false, {}, false).View().Find("Data").Copy());
        if (Flag(info, "GetUserReadOnlyData"))
            payload.Set("UserReadOnlyData", UserData(player, true, {}, false).View().Find("Data").Copy());
        if (Flag(info, "GetUserInventory") || Flag(info, "GetUserVirtualCurrency"))
        {
            Json inventory = Inventory(player);
            if (Flag(info, "GetUserInventory"))
                payload.Set("UserInventory", inventory.View().Find("Inventory").Copy());
            payload.Set("UserVirtualCurrency", inventory.View().Find("VirtualCurrency").Copy());
        }
        data.Set("InfoResultPayload", std::move(payload));
    }
    Json entity = Json::Object();
    entity.Set("Id", std::string_view(player));
    entity.Set("Type", "title_player_account");
    Json token = Json::Object();
    token.Set("Entity", std::move(entity));
    token.Set("EntityToken", std::string_view(RandomHex(24)));
    token.Set("TokenExpiration", std::string_view(IsoTime(Now() + 86400)));
    data.Set("EntityToken", std::move(token));
    data.Set("LastLoginTime", std::string_view(IsoTime(Now())));
    return data;
}

std::string Backend::NewPlayer(const std::string& displayName)
{
    std::string id = RandomHex(8);
    std::transform(id.begin(), id.end(), id.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    db_.Run("INSERT INTO players(id, created, display_name) VALUES(?, ?, ?)",
            {id, Now(), displayName.empty() ? SqlValue(nullptr) : SqlValue(displayName)});
    for (const auto& [code, amount] : catalogue_.initialCurrency)
        AddCurrency(id, code, amount);
    return id;
}

void Backend::Link(const std::string& player, const std::string& kind, const std::string& key, bool force)
{
    auto owner = db_.QueryOne("SELECT player FROM links WHERE kind = ? AND key = ?", {kind, key});
    if (owner && owner->Text(0) != player && !force)
        throw BadRequest("LinkedAccountAlreadyClaimed", kLinkedAccountAlreadyClaimed,
                         "This login already belongs to another account");
    db_.Run("INSERT OR REPLACE INTO links(kind, key, player) VALUES(?, ?, ?)", {kind, key, player});
}

Backend::Json Backend::Profile(const std::string& player, View constraints)
{
    auto row =
        db_.QueryOne("SELECT display_name, avatar_url, email, created FROM players WHERE id = ?", {player});
    Json profile = Json::Object();
    profile.Set("PlayerId", std::string_view(player));
    profile.Set("TitleId", std::string_view(options_.titleId));
    if (!row)
        return profile;
    const bool all = !constraints.IsObject();
    if ((all || Flag(constraints, "ShowDisplayName")) && !row->IsNull(0))
        profile.Set("DisplayName", std::string_view(row->Text(0)));
    if (Flag(constraints, "ShowAvatarUrl") && !row->IsNull(1))
        profile.Set("AvatarUrl", std::string_view(row->Text(1)));
    if (Flag(constraints, "ShowCreated"))
        profile.Set("Created", std::string_view(IsoTime(row->Integer(3))));
    if (Flag(constraints, "ShowContactEmailAddresses"))
    {
        Json emails = Json::Array();
        if (!row->IsNull(2))
        {
            Json email = Json::Object();
            email.Set("EmailAddress", std::string_view(row->Text(2)));
            email.Set("Name", "email");
            emails.Push(std::move(email));
        }
        profile.Set("ContactEmailAddresses", std::move(emails));
    }
    if (Flag(constraints, "ShowLocations"))
        profile.Set("Locations", Json::Array());
    if (Flag(constraints, "ShowStatistics"))
    {
        Json statistics = Json::Array();
        for (const SqlRow& stat :
             db_.Query("SELECT name, value FROM statistics WHERE player = ? ORDER BY name", {player}))
        {
            Json model = Json::Object();
            model.Set("Name", std::string_view(stat.Text(0)));
            model.Set("Value", stat.Integer(1));
            model.Set("Version", 0);
            statistics.Push(std::move(model));
        }
        profile.Set("Statistics", std::move(statistics));
    }
    return profile;
}

Backend::Json Backend::UserData(const std::string& player, bool readOnly, View keys, bool publicOnly)
{
    Json records = Json::Object();
    for (const SqlRow& row : db_.Query("SELECT key, value, permission, updated FROM user_data"
                                       " WHERE player = ? AND readonly = ? ORDER BY key",
                                       {player, std::int64_t(readOnly)}))
    {
        if (publicOnly && row.Text(2) != "Public")
            continue;
        bool wanted = !keys.IsArray();
        for (std::size_t i = 0; !wanted && i < keys.Size(); ++i)
            wanted = keys[i].IsString() && keys[i].AsString() == row.Text(0);
        if (!wanted)
            continue;
        Json record = Json::Object();
        record.Set("Value", std::string_view(row.Text(1)));
        record.Set("LastUpdated", std::string_view(IsoTime(row.Integer(3))));
        record.Set("Permission", std::string_view(row.Text(2)));
        records.Set(row.Text(0), std::move(record));
    }
    Json data = Json::Object();
    data.Set("Data", std::move(records));
    data.Set("DataVersion", 0);
    return data;
}

void Backend::SetUserData(const std::string& player, bool readOnly, const std::string& key,
                          const std::optional<std::string>& value, const std::string& permission)
{
    if (!value)
        db_.Run("DELETE FROM user_data WHERE player = ? AND readonly = ? AND key = ?",
                {player, std::int64_t(readOnly), key});
    else
        db_.Run("INSERT OR REPLACE INTO user_data(player, readonly, key, value, permission, updated)"
                " VALUES(?, ?, ?, ?, ?, ?)",
                {player, std::int64_t(readOnly), key, *value, permission, Now()});
}

std::optional<std::string> Backend::UserValue(const std::string& player, bool readOnly,
                                              const std::string& key)
{
    auto row = db_.QueryOne("SELECT value FROM user_data WHERE player = ? AND readonly = ? AND key = ?",
                            {player, std::int64_t(readOnly), key});
    if (!row)
        return std::nullopt;
    return row->Text(0);
}

Backend::Json Backend::Document(const std::string& player, bool readOnly, const std::string& key)
{
    if (auto text = UserValue(player, readOnly, key))
    {
        try
        {
            Json document = Json::Parse(*text);
            if (document.View().IsObject())
                return document;
        }
        catch (const engine::ReadError&)
        {
            // A stored value that is not JSON reads as an empty document.
            return Json::Object();
        }
    }
    return Json::Object();
}

} // namespace quillmere::services
