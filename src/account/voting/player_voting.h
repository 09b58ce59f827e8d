#pragma once

#include "account/player/player_parts.h"
#include "engine/routine/routine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace quillmere
{

class PlayerData;
struct Story;
struct Episode;

// The reader's thumbs-up or thumbs-down on episodes. Each vote goes to the backend as a player event, from
// which the backend keeps the player's vote document (user data "Votes", only read here); the votes kept in
// memory stop the same vote going twice and mark a changed one as a revote. Main thread only.
class PlayerVoting final : public PlayerVotingPart
{
public:
    struct Vote
    {
        bool IsPositive = false;
        // Written by the backend; not used here.
        std::int64_t Time = 0;
    };
    static constexpr const char* VotesKey = "Votes";

    explicit PlayerVoting(PlayerData& data) : data_(data) {}

    engine::Routine Initialise() override;
    // Forgets the player before's votes.
    void Clear() override;
    bool IsInitialised() const { return isInitialised_; }

    bool HasVotedOnEpisode(const Episode& episode) const;
    // Callers ask HasVotedOnEpisode first.
    bool GetVote(const Episode& episode) const;
    void PerformVote(const Story& story, const Episode& episode, bool isPositive);

    const std::map<std::string, Vote>& Votes() const { return votes_; }

private:
    PlayerData& data_;
    std::map<std::string, Vote> votes_;
    bool isInitialised_ = false;
    // Grows with every Clear, so that answers meant for the player before are told apart.
    std::uint64_t generation_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
