#include "backend.h"
#include "backend_support.h"
#include "secrets.h"

#include <algorithm>
#include <fstream>
#include <string_view>

// Leaderboards, player events (and the votes built from them), the seeded players and their avatars.
namespace quillmere::services
{
using namespace support;

namespace
{
// A path inside the content root, as the content server serves it: relative, and never climbing out.
bool IsContentPath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

Backend::Json Backend::Leaderboard(const std::string& call, const std::string& player, View request)
{
    const std::string statistic = Text(request, "StatisticName");
    if (statistic.empty())
        throw InvalidParams("StatisticName is missing");
    const std::int64_t maximum = Number(request, "MaxResultsCount").value_or(10);
    const std::int64_t start = Number(request, "StartPosition").value_or(0);
    if (maximum < 1 || maximum > 100 || start < 0)
        throw InvalidParams("MaxResultsCount is 1 to 100 and StartPosition at least 0");
    const bool friends = call.find("Friend") != std::string::npos;
    const bool around = call.find("AroundPlayer") != std::string::npos;

    // The player stands on every board, with 0 until the statistic has a value.
    auto rows = db_.Query("SELECT p.id, COALESCE(s.value, 0) AS v FROM players p"
                          " LEFT JOIN statistics s ON s.player = p.id AND s.name = ?"
                          " WHERE (s.player IS NOT NULL OR p.id = ?) AND (? = 0 OR p.friend = 1 OR p.id = ?)"
                          " ORDER BY v DESC, p.rowid ASC",
                          {statistic, player, std::int64_t(friends), player});
    std::size_t first = static_cast<std::size_t>(start);
    if (around)
    {
        std::size_t index = 0;
        while (index < rows.size() && rows[index].Text(0) != player)
            ++index;
        const std::size_t count = static_cast<std::size_t>(maximum);
        first = index >= count / 2 ? index - count / 2 : 0;
        if (rows.size() >= count)
            first = std::min(first, rows.size() - count);
        else
            first = 0;
    }
    Json entries = Json::Array();
    for (std::size_t i = first; i < rows.size() && i < first + static_cast<std::size_t>(maximum); ++i)
    {
        const std::string id = rows[i].Text(0);
        Json profile = Profile(id, request.Find("ProfileConstraints"));
        Json entry = Json::Object();
        entry.Set("PlayFabId", std::string_view(id));
        if (View name = profile.View().Find("DisplayName"); name.IsString())
            entry.Set("DisplayName", name.AsString());
        entry.Set("Position", static_cast<std::int64_t>(i));
        entry.Set("StatValue", rows[i].Integer(1));
        entry.Set("Profile", std::move(profile));
        entries.Push(std::move(entry));
    }
    Json data = Json::Object();
    data.Set("Leaderboard", std::move(entries));
    return data;
}

Backend::Json Backend::WriteEvent(const std::string& player, View request)
{
    const std::string name = Text(request, "EventName");
    if (name.empty() || name.size() > 64)
        throw InvalidParams("An event name has 1 to 64 characters");
    View body = request.Find("Body");
    if (body.Exists() && !body.IsNull() && !body.IsObject())
        throw InvalidParams("An event body is an object");
    db_.Transaction(
        [&]
        {
            db_.Run("INSERT INTO events(player, name, body, time) VALUES(?, ?, ?, ?)",
                    {player, name, body.IsObject() ? SqlValue(body.Dump()) : SqlValue(nullptr), Now()});
            // The vote document is the backend's own record of the player's votes.
            if (name == "player_vote" && body.IsObject())
            {
                const std::string content = Text(body, "contentId");
                if (content.empty() || body.Find("isPositive").Kind() != engine::JsonKind::Bool)
                    throw InvalidParams("A vote names contentId and isPositive");
                Json votes = Document(player, false, "Votes");
                Json vote = Json::Object();
                vote.Set("IsPositive", Flag(body, "isPositive"));
                vote.Set("Time", Now());
                votes.Set(content, std::move(vote));
                SetUserData(player, false, "Votes", votes.Dump());
            }
        });
    auto row = db_.QueryOne("SELECT last_insert_rowid()");
    Json data = Json::Object();
    data.Set("EventId", std::string_view(row ? row->Text(0) : std::string()));
    return data;
}

void Backend::SeedPlayers(const std::filesystem::path& file)
{
    std::lock_guard lock(mutex_);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the players " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    const Json json = Json::Parse(text.str());
    View players = json.View().IsArray() ? json.View() : json.View().Find("Players");
    db_.Transaction(
        [&]
        {
            for (std::size_t i = 0; i < players.Size(); ++i)
            {
                View seed = players[i];
                const std::string id = Text(seed, "PlayFabId");
                if (id.empty())
                    continue;
                std::string avatarUrl = Text(seed, "AvatarUrl");
                if (const std::string picture = Text(seed, "Avatar"); IsContentPath(picture))
                {
                    seededAvatars_[id] = picture;
                    // The lookup's address follows the port these services have now.
                    avatarUrl = options_.avatarUrl + "/" + id + "/picture";
                    db_.Run("UPDATE players SET avatar_url = ? WHERE id = ?", {avatarUrl, id});
                }
                if (db_.QueryOne("SELECT 1 FROM players WHERE id = ?", {id}))
                    continue;
                db_.Run(
                    "INSERT INTO players(id, created, display_name, avatar_url, friend) VALUES(?, ?, ?, "
                    "?, ?)",
                    {id, Now(), Text(seed, "DisplayName"), avatarUrl, std::int64_t(Flag(seed, "Friend"))});
                if (View statistics = seed.Find("Statistics"); statistics.IsObject())
                    for (const engine::JsonMember statistic : statistics.Members())
                        AddStatistic(id, std::string(statistic.key),
                                     static_cast<int>(statistic.value.AsDouble()));
            }
        });
}

std::optional<std::string> Backend::AvatarPictureFor(const std::string& id)
{
    std::lock_guard lock(mutex_);
    if (id.empty() || id.size() > 128)
        return std::nullopt;
    if (auto seeded = seededAvatars_.find(id); seeded != seededAvatars_.end())
        return options_.contentUrl + "/" + seeded->second;
    return options_.avatarUrl + "/avatars/" + Sha256Hex(id).substr(0, 16) + ".png";
}

} // namespace quillmere::services
