/*
 * Keeps a map from episode id to vote, filled from the stored document and then changed by votes
 * the backend has accepted. Initialise loads the map, PerformVote checks it before sending and
 * updates it in the success callback, and Clear empties it. Both asynchronous paths note the
 * generation before they start and compare it when the answer comes, so an answer that spans a
 * Clear is dropped.
 */
#include "account/voting/player_voting.h"

#include "account/data/player_data.h"
#include "core/analytics/analytics.h"
#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "playback/controller/gameplay_manager.h"

#include <optional>

namespace quillmere
{
namespace
{
// None, with the error logged, for a document that cannot be read.
std::optional<std::map<std::string, PlayerVoting::Vote>> ReadVotes(const std::string& text)
{
    try
    {
        const auto document = engine::JsonValue::Parse(text);
        if (!document.View().IsObject())
            throw engine::ReadError("the votes are an object");
        // The votes gather in a local map, so one entry that is not an object rejects the whole
        // document and leaves the caller's map as it was.
        std::map<std::string, PlayerVoting::Vote> votes;
        for (const auto& member : document.View().Members())
        {
            if (!member.value.IsObject())
                throw engine::ReadError("a vote is an object (at " + std::string(member.key) + ")");
            PlayerVoting::Vote vote;
            // An absent or null IsPositive leaves the default false: the entry reads as a
            // thumbs-down, and HasVotedOnEpisode still answers true for it.
            if (auto positive = member.value.Find("IsPositive"); positive.Exists() && !positive.IsNull())
                vote.IsPositive = positive.AsBool();
            if (auto time = member.value.Find("Time"); time.Exists() && time.IsNumber())
                vote.Time = std::int64_t(time.AsBits());
            votes[std::string(member.key)] = vote;
        }
        return votes;
    }
    catch (const engine::ReadError& error)
    {
        SmartDebug::LogError(std::string("[PlayerVoting.Initialise] ") + PlayerVoting::VotesKey + ": " +
                             error.what());
        return std::nullopt;
    }
}

// True for empty text as well as for pure whitespace, since in both cases the search finds no
// other character.
bool Blank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

engine::Routine PlayerVoting::Initialise()
{
    // Offline still ends as initialised, with the map untouched, so code that waits for
    // IsInitialised is not held up.
    if (InternetConnection::IsOfflineMode())
    {
        SmartDebug::Log("[PlayerVoting.Initialise] Internet offline, aborting votes loading.");
        isInitialised_ = true;
        co_return;
    }
    const std::uint64_t generation = generation_;
    // The callback holds its own copy of this pointer, so the slot outlives the routine if need
    // be. It stays empty when the answer has no entry under the key.
    auto found = std::make_shared<std::optional<std::string>>();
    co_await data_.GetData(
        {VotesKey},
        [found](const UserData& data)
        {
            if (auto entry = data.find(VotesKey); entry != data.end())
                *found = entry->second;
        },
        false);
    // A Clear during the wait means the answer belongs to the former player. A load begun at
    // generation 0 finds 1 after one Clear and leaves here, before it can fill the map or set the
    // initialised flag for the next player.
    if (generation != generation_)
        co_return;
    // With no stored document, or an unreadable one, the map stays as it is and initialisation
    // still completes.
    if (const std::optional<std::string>& stored = *found)
        if (auto votes = ReadVotes(*stored))
            votes_ = std::move(*votes);
    isInitialised_ = true;
}

void PlayerVoting::Clear()
{
    votes_.clear();
    isInitialised_ = false;
    ++generation_;
}

bool PlayerVoting::HasVotedOnEpisode(const Episode& episode) const
{
    return votes_.contains(episode.Id);
}

bool PlayerVoting::GetVote(const Episode& episode) const
{
    // False stands for a thumbs-down and for no vote alike. The lookup uses find because
    // operator[] would add an entry, which HasVotedOnEpisode would then take for a vote.
    auto vote = votes_.find(episode.Id);
    return vote != votes_.end() && vote->second.IsPositive;
}

void PlayerVoting::PerformVote(const Story& story, const Episode& episode, bool isPositive)
{
    SmartDebug::Log("[PlayerVoting.PerformVote] Episode: " + episode.ToString() +
                    ", IsPositive: " + (isPositive ? "True" : "False"));
    auto existing = votes_.find(episode.Id);
    const bool isRevote = existing != votes_.end();
    // With a thumbs-up in the map, another thumbs-up stops here, while a thumbs-down is sent with
    // isRevote true. An episode without an entry is sent with isRevote false.
    if (isRevote && existing->second.IsPositive == isPositive)
    {
        SmartDebug::Log("[PlayerVoting.PerformVote] Existing vote for episode '" + episode.ToString() + "' ");
        return;
    }
    std::string playthroughId;
    if (auto* gameplay = GameplayManager::Instance(); gameplay && !Blank(gameplay->PlaythroughId))
        playthroughId = gameplay->PlaythroughId;

    engine::OrderedMap<engine::JsonValue> body;
    body.Set("contentId", engine::JsonValue(std::string_view(episode.Id)));
    body.Set("isPositive", engine::JsonValue(isPositive));
    body.Set("isRevote", engine::JsonValue(isRevote));
    if (!playthroughId.empty())
        body.Set("PlaythroughId", engine::JsonValue(std::string_view(playthroughId)));

    std::weak_ptr<int> life = life_;
    const std::uint64_t generation = generation_;
    // The callback takes the ids by value, because the story and episode references need not
    // outlive this call.
    Platform::Backend().WritePlayerEvent(
        {.eventName = "player_vote", .body = std::move(body)},
        [this, life, generation, storyId = story.Id, episodeId = episode.Id, isPositive, isRevote,
         playthroughId](const WriteEventResponse&)
        {
            SmartDebug::Log("[PlayerVoting.PerformVote] Vote successful.");
            // The order matters: generation_ is a member, so it may be read only once life has
            // shown that the object still exists.
            if (life.expired() || generation != generation_)
                return;
            // Recorded only after the backend has accepted the vote, so a failed write leaves the
            // map unchanged and the same vote can be sent again. A first vote creates its entry
            // here; a revote changes only IsPositive.
            votes_[episodeId].IsPositive = isPositive;
            AnalyticsBody analytics{{"StoryId", storyId},
                                    {"ContentId", episodeId},
                                    {"IsPositive", std::string(isPositive ? "1" : "0")},
                                    {"isRevote", std::string(isRevote ? "1" : "0")}};
            if (!playthroughId.empty())
                analytics.emplace_back("PlaythroughId", playthroughId);
            Analytics::LogEvent("player_vote", analytics, true);
        },
        [](const BackendError& error)
        {
            SmartDebug::LogError("[PlayerVoting.PerformVote] Error when writing event: " +
                                 error.errorMessage);
        });
}

} // namespace quillmere
