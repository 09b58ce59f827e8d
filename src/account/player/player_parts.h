#pragma once

#include "engine/routine/routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{
class Texture;
}

namespace quillmere
{

// What the player state needs of the stores it owns and of the avatar lookup; the progress store, the vote
// store and the leaderboard service serve them.
class PlayerProgressPart
{
public:
    virtual ~PlayerProgressPart() = default;
    // Loads the player's progress; one of the initialisation's start-up routines.
    virtual engine::Routine Initialise() = 0;
    // Forgets everything of the player before, as when another player logs in.
    virtual void Clear() = 0;
};

class PlayerVotingPart
{
public:
    virtual ~PlayerVotingPart() = default;
    virtual engine::Routine Initialise() = 0;
    virtual void Clear() = 0;
};

class AvatarLoader
{
public:
    virtual ~AvatarLoader() = default;
    // Serves a cached picture at once when it has one, then the one the address leads to.
    virtual void GetFacebookAvatarSprite(const std::string& url, const std::string& playerId,
                                         std::function<void(std::shared_ptr<engine::Texture>)> setter,
                                         const std::string& pictureType) = 0;
};

} // namespace quillmere
