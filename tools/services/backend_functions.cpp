#include "backend.h"
#include "backend_support.h"
#include "engine/reflect/reflect_error.h"
#include "secrets.h"

#include <chrono>
#include <fstream>

// The backend functions. Each takes its parameter object and answers a JSON text; a refusal is a script
// error in the call's result.
namespace quillmere::services
{
using support::Now;
using support::Text;

namespace
{
using Json = engine::JsonValue;
using View = engine::JsonView;

struct ScriptError
{
    std::string error;
    std::string message;
};

Json Object(std::initializer_list<std::pair<std::string_view, Json>> members)
{
    Json object = Json::Object();
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

constexpr std::int64_t kCodeLifetimeSeconds = 600;
constexpr std::int64_t kCheckInInterval = std::int64_t{24} * 60 * 60;
} // namespace

Backend::Json Backend::ExecuteFunction(const std::string& player, View request)
{
    const std::string name = Text(request, "FunctionName");
    if (name.empty())
        throw ApiError{400, "InvalidParams", 1000, "FunctionName is missing"};
    View parameter = request.Find("FunctionParameter");
    Json data = Json::Object();
    data.Set("FunctionName", std::string_view(name));
    data.Set("Revision", request.Find("SpecificRevision").IsNumber()
                             ? Json(static_cast<std::int64_t>(request.Find("SpecificRevision").AsDouble()))
                             : Json(0));
    Json logs = Json::Array();
    try
    {
        Json result;
        db_.Transaction([&]
                        { result = RunFunction(name, player, parameter.IsObject() ? parameter : View()); });
        data.Set("FunctionResult", std::string_view(result.Dump()));
    }
    catch (const ScriptError& error)
    {
        data.Set("Error", Object({{"Error", std::string_view(error.error)},
                                  {"Message", std::string_view(error.message)},
                                  {"StackTrace", ""}}));
        logs.Push(Object({{"Level", "Error"}, {"Message", std::string_view(error.message)}}));
    }
    data.Set("Logs", std::move(logs));
    data.Set("ExecutionTimeSeconds", 0.0);
    return data;
}

Backend::Json Backend::RunFunction(const std::string& name, const std::string& player, View parameter)
{
    if (name == "getContentDownloadURL")
        return ContentDownloadUrls(player, parameter);
    if (name == "purchaseContent")
        return PurchaseContent(player, parameter);
    if (name == "purchaseMultipleContents")
        return PurchaseMultipleContents(player, parameter);
    if (name == "dailyRewardCheckIn")
        return DailyRewardCheckIn(player);
    if (name == "requestOTPWA")
        return RequestCode(player, parameter);
    if (name == "onLinkWhatsapp")
        return LinkPhone(player, parameter);
    if (name == "finishedContent")
        return FinishedContent(player, parameter);
    if (name == "removeFinishedContent")
        return RemoveFinishedContent(player, parameter);
    if (name == "getReferralUri")
        return ReferralUri(player);
    if (name == "completeReferral")
        return CompleteReferral(player, parameter);
    if (name == "reportRewardedAd")
        return ReportRewardedAd(player, parameter);
    throw ScriptError{"CloudScriptNotFound", "No function named " + name};
}

bool Backend::Owns(const std::string& player, const std::string& episode)
{
    return Document(player, true, "ContentOwnership").View().Find(episode).Exists();
}

void Backend::GrantEpisode(const std::string& player, const std::string& episode)
{
    Json owned = Document(player, true, "ContentOwnership");
    owned.Set(episode, Now());
    SetUserData(player, true, "ContentOwnership", owned.Dump());
}

Backend::Json Backend::ContentDownloadUrls(const std::string& player, View parameter)
{
    const std::string id = Text(parameter, "contentId");
    const Catalogue::Episode* episode = catalogue_.FindEpisode(id);
    if (!episode)
        throw ScriptError{"ContentNotFound", "No episode " + id};
    if (!episode->isFree && !Owns(player, id))
        throw ScriptError{"NotOwned", "The player does not own episode " + id};

    const std::string folder = "content/" + episode->storyId + "/" + id + "/";
    auto address = [&](const std::string& chunk)
    { return options_.contentUrl + "/" + folder + chunk + ".tar.lz4"; };
    auto present = [&](const std::string& chunk)
    { return std::filesystem::is_regular_file(options_.contentRoot / folder / (chunk + ".tar.lz4")); };

    Json uris = Object(
        {{"ContentId", std::string_view(id)},
         {"IntroUri", ""},
         {"MainUri", ""},
         {"MainUri1", ""},
         {"MainUri2", ""},
         {"LocalisationUri", std::string_view(options_.contentUrl + "/" + folder + "localisation.csv")}});
    // "files" maps a chunk key ("android-main1") to the address field that receives it.
    Json files;
    if (View given = parameter.Find("files"); given.IsString())
    {
        try
        {
            files = Json::Parse(given.AsString());
        }
        catch (const engine::ReadError&)
        {
            throw ScriptError{"InvalidParameter", "files is not a JSON object"};
        }
    }
    else if (given.IsObject())
        files = given.Copy();
    if (files.View().IsObject())
    {
        for (const engine::JsonMember member : files.View().Members())
        {
            const std::string_view key = member.key;
            const std::string_view field = member.value.IsString() ? member.value.AsString() : "";
            if (!key.starts_with("android-") || !uris.View().Find(field).Exists() || field == "ContentId" ||
                field == "LocalisationUri")
                throw ScriptError{"InvalidParameter", "files names an unknown chunk or field"};
            uris.Set(field, std::string_view(address(std::string(key.substr(8)))));
        }
    }
    else
    {
        uris.Set("IntroUri", std::string_view(address("intro")));
        uris.Set("MainUri", std::string_view(address("main")));
        if (present("main1"))
            uris.Set("MainUri1", std::string_view(address("main1")));
        if (present("main2"))
            uris.Set("MainUri2", std::string_view(address("main2")));
    }
    return uris;
}

Backend::Json Backend::PurchaseContent(const std::string& player, View parameter)
{
    const std::string id = Text(parameter, "contentId");
    auto answer = [&](bool purchased, std::string_view reason)
    {
        Json result = Object({{"purchased", purchased}, {"contentId", std::string_view(id)}});
        if (!reason.empty())
            result.Set("reason", reason);
        return result;
    };
    const Catalogue::Episode* episode = catalogue_.FindEpisode(id);
    if (!episode)
        throw ScriptError{"ContentNotFound", "No episode " + id};
    if (Owns(player, id))
        return answer(false, "AlreadyPurchased");
    if (episode->isFree)
    {
        // A free episode is granted all the same, so that ownership lists every episode the reader has.
        GrantEpisode(player, id);
        return answer(false, "isFree");
    }
    const bool sponsored = parameter.Find("isSponsored").Kind() == engine::JsonKind::Bool &&
                           parameter.Find("isSponsored").AsBool();
    if (!sponsored)
    {
        if (Balance(player, episode->currency) < episode->price)
            return answer(false, "NoEnoughCurrency");
        AddCurrency(player, episode->currency, -episode->price);
        if (episode->currency == "GM")
            AddStatistic(player, "GemsSpent", episode->price);
    }
    GrantEpisode(player, id);
    return answer(true, "");
}

Backend::Json Backend::PurchaseMultipleContents(const std::string& player, View parameter)
{
    View ids = parameter.Find("contentIds");
    if (!ids.IsArray() || ids.Size() == 0)
        throw ScriptError{"InvalidParameter", "contentIds is a list of episode ids"};
    Json granted = Json::Array();
    for (std::size_t i = 0; i < ids.Size(); ++i)
    {
        const std::string id = ids[i].IsString() ? std::string(ids[i].AsString()) : std::string();
        if (!catalogue_.FindEpisode(id))
            throw ScriptError{"ContentNotFound", "No episode " + id};
        if (!Owns(player, id))
            GrantEpisode(player, id);
        granted.Push(std::string_view(id));
    }
    return Object({{"purchased", true}, {"contentIds", granted}});
}

Backend::Json Backend::DailyRewardCheckIn(const std::string& player)
{
    auto row = db_.QueryOne("SELECT last_check_in FROM players WHERE id = ?", {player});
    const std::int64_t last = row ? row->Integer(0) : 0;
    if (Now() - last < kCheckInInterval)
        return Object({{"next", std::string_view(std::to_string(last + kCheckInInterval))}});
    const Catalogue::Item* reward = catalogue_.FindItem("dailyreward");
    if (!reward)
        throw ScriptError{"ItemNotFound", "The catalogue has no daily reward"};
    Grant(player, reward->bundle);
    db_.Run("UPDATE players SET last_check_in = ? WHERE id = ?", {Now(), player});
    auto gems = reward->bundle.find("GM");
    return Object(
        {{"rewarded", std::string_view(std::to_string(gems == reward->bundle.end() ? 0 : gems->second))}});
}

Backend::Json Backend::RequestCode(const std::string& player, View parameter)
{
    const std::string number = Text(parameter, "number");
    if (number.size() < 8 || number.size() > 15 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        throw ScriptError{"InvalidPhoneNumber", "Not a phone number"};
    std::string code = std::to_string(RandomBelow(1000000));
    code.insert(0, 6 - code.size(), '0');
    db_.Run("INSERT OR REPLACE INTO codes(player, number, code_hash, expires) VALUES(?, ?, ?, ?)",
            {player, number, Sha256Hex(player + ":" + code), Now() + kCodeLifetimeSeconds});
    // The outbox stands for the phone: it holds the message the player would receive.
    std::ofstream outbox(options_.outbox, std::ios::app);
    outbox << Object({{"to", std::string_view(number)},
                      {"channel", "whatsapp"},
                      {"code", std::string_view(code)},
                      {"text", std::string_view("Your Quillmere code is " + code)}})
                  .Dump()
           << "\n";
    if (!outbox)
        throw ScriptError{"ServiceUnavailable", "The code could not be sent"};
    return Object({{"number", std::string_view(number)}});
}

Backend::Json Backend::LinkPhone(const std::string& player, View parameter)
{
    const std::string number = Text(parameter, "number");
    const std::string code = Text(parameter, "OTP");
    auto row = db_.QueryOne("SELECT code_hash, expires FROM codes WHERE player = ? AND number = ?",
                            {player, number});
    if (!row || row->Integer(1) < Now() || row->Text(0) != Sha256Hex(player + ":" + code))
        throw ScriptError{"InvalidOneTimeCode", "The one-time code is wrong or has expired"};
    auto owner = db_.QueryOne("SELECT player FROM links WHERE kind = 'phone' AND key = ?", {number});
    if (owner && owner->Text(0) != player)
        throw ScriptError{"LinkedAccountAlreadyClaimed", "This number belongs to another account"};
    db_.Run("DELETE FROM codes WHERE player = ? AND number = ?", {player, number});
    db_.Run("INSERT OR REPLACE INTO links(kind, key, player) VALUES('phone', ?, ?)", {number, player});
    return Object({{"number", std::string_view(number)}});
}

Backend::Json Backend::FinishedContent(const std::string& player, View parameter)
{
    const std::string id = Text(parameter, "contentId");
    if (id.empty())
        throw ScriptError{"InvalidParameter", "contentId is missing"};
    Json finished = Document(player, true, "FinishedContent");
    if (!finished.View().Find(id).Exists())
    {
        finished.Set(id, Now());
        SetUserData(player, true, "FinishedContent", finished.Dump());
        AddStatistic(player, "StoriesPlayed", 1);
    }
    return Object({{"contentId", std::string_view(id)}});
}

Backend::Json Backend::RemoveFinishedContent(const std::string& player, View parameter)
{
    View ids = parameter.Find("content");
    if (!ids.IsArray())
        throw ScriptError{"InvalidParameter", "content is a list of episode ids"};
    Json finished = Document(player, true, "FinishedContent");
    Json removed = Json::Array();
    for (std::size_t i = 0; i < ids.Size(); ++i)
        if (ids[i].IsString() && finished.View().Find(ids[i].AsString()).Exists())
        {
            finished.Erase(ids[i].AsString());
            removed.Push(ids[i].AsString());
        }
    SetUserData(player, true, "FinishedContent", finished.Dump());
    return Object({{"removed", removed}});
}

Backend::Json Backend::ReferralUri(const std::string& player)
{
    // The code is the link's first path segment.
    return Object({{"uri", std::string_view(options_.avatarUrl + "/" + player)}});
}

Backend::Json Backend::CompleteReferral(const std::string& player, View parameter)
{
    const std::string referrer = Text(parameter, "referralCode");
    if (referrer == player || !db_.QueryOne("SELECT 1 FROM players WHERE id = ?", {referrer}))
        throw ScriptError{"InvalidReferral", "Not a referral code of another player"};
    auto row = db_.QueryOne("SELECT referred_by FROM players WHERE id = ?", {player});
    if (row && !row->IsNull(0))
        throw ScriptError{"AlreadyReferred", "This player has been referred already"};
    db_.Run("UPDATE players SET referred_by = ? WHERE id = ?", {referrer, player});
    if (const Catalogue::Item* reward = catalogue_.FindItem("referralreward"))
        Grant(referrer, reward->bundle);
    AddStatistic(referrer, "ReferralsMade", 1);
    return Object({{"referrer", std::string_view(referrer)}});
}

Backend::Json Backend::ReportRewardedAd(const std::string& player, View parameter)
{
    const std::string type = Text(parameter, "Type");
    const char* itemId = type == "gems" ? "adreward__gem" : type == "keys" ? "adreward__key" : nullptr;
    const Catalogue::Item* reward = itemId ? catalogue_.FindItem(itemId) : nullptr;
    if (!reward)
        throw ScriptError{"InvalidParameter", "No reward of type " + type};
    Grant(player, reward->bundle);
    Json granted = Json::Object();
    for (const auto& [code, amount] : reward->bundle)
        granted.Set(code, std::string_view(std::to_string(amount)));
    return granted;
}

} // namespace quillmere::services
