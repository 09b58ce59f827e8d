#pragma once

#include "engine/routine/routine.h"

#include <functional>

namespace quillmere
{

struct Episode;

// What unlocking an episode asks of the player state; the account folder serves it.
class EpisodeOwnership
{
public:
    virtual ~EpisodeOwnership() = default;
    virtual bool IsFinishedEpisode(const Episode& episode) const = 0;
    // Refreshes the wallet and the inventory from the backend; reports nothing.
    virtual void RefreshWallet() = 0;
    // Reloads the owned episodes, then runs `play`.
    virtual engine::Routine RefreshOwnership(std::function<void()> play) = 0;
};

} // namespace quillmere
