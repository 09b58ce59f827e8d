/*
 * Fetches three player statistics from the backend and stores them in the player state. The
 * request's answer is awaited, converted to the plain value type and reduced to one entry for each
 * name before the setters run. An error or an empty answer is logged and leaves the stored numbers
 * as they were.
 */
#include "account/player/player_info.h"
#include "core/logging/smart_debug.h"
#include "platform/backend/backend_answer.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

#include <map>

namespace quillmere
{

engine::Routine PlayerInfo::GetPlayerStatistics()
{
    auto reply = BackendAnswer<GetPlayerStatisticsResult>::New();
    Platform::Backend().GetPlayerStatistics(
        {.statisticNames = std::vector<std::string>{"GemsSpent", "StoriesPlayed", "ReferralsMade"}},
        Fill(reply), FillError(reply));
    // The reply is shared with both handlers and the wait, so it lives until the last of them lets
    // go.
    co_await engine::WaitUntil{[reply] { return reply->done; }};
    if (const auto& result = reply->value)
        ProcessStatistics(result->statistics);
    else if (const auto& failure = reply->error)
        SmartDebug::LogError("[PlayerInfo.GetPlayerStatistics] Error when getting player statistics: " +
                             failure->errorMessage);
    else
        SmartDebug::LogError("[PlayerInfo.GetPlayerStatistics] The player statistics came back empty.");
}

void PlayerInfo::ProcessStatistics(const std::vector<StatisticModel>& statistics)
{
    std::vector<StatisticValue> values;
    values.reserve(statistics.size());
    for (const auto& model : statistics)
        values.push_back({.statisticName = model.name,
                          .value = model.value,
                          .version = static_cast<std::uint32_t>(model.version)});
    // The converted element type selects the other overload, so this is no recursion.
    ProcessStatistics(values);
}

void PlayerInfo::ProcessStatistics(const std::vector<StatisticValue>& statistics)
{
    // Zeroed first, so a statistic absent from the answer reads 0 and not its earlier value.
    SetGemsSpent(0);
    SetReferralsMade(0);
    SetStoriesPlayed(0);
    // The lowest version of each statistic is taken, the first among equals.
    std::map<std::string, const StatisticValue*> chosen;
    // Keeps the names in order of first appearance, since the map would sort them.
    std::vector<std::string> order;
    for (const auto& value : statistics)
    {
        // The map points into the caller's vector, which must stay unchanged until the loop below
        // ends. With GemsSpent given as version 3 value 50, version 2 value 40 and version 2 value
        // 45, the second replaces the first and the third is not lower, so 40 is stored.
        auto [entry, added] = chosen.try_emplace(value.statisticName, &value);
        if (added)
            order.push_back(value.statisticName);
        else if (value.version < entry->second->version)
            entry->second = &value;
    }
    for (const auto& name : order)
    {
        const int value = chosen[name]->value;
        if (name == "GemsSpent")
            SetGemsSpent(value);
        else if (name == "ReferralsMade")
            SetReferralsMade(value);
        else if (name == "StoriesPlayed")
            SetStoriesPlayed(value);
    }
}

} // namespace quillmere
