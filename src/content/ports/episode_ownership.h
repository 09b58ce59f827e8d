#pragma once

#include "engine/routine/routine.h"

#include <functional>

namespace quillmere
{

struct Episode;

// What unlocking and starting an episode ask of the player state; the account folder serves it.
class EpisodeOwnership
{
public:
    virtual ~EpisodeOwnership() = default;
    virtual bool IsFinishedEpisode(const Episode& episode) const = 0;
    // Refreshes the wallet and the inventory from the backend; reports nothing.
    virtual void RefreshWallet() = 0;
    // Reloads the owned episodes, then runs `play`.
    virtual engine::Routine RefreshOwnership(std::function<void()> play) = 0;
    // An episode starts loading: a wallet answer held back (by the daily reward) is applied, so that the
    // story's premium choices see the balance the backend holds.
    virtual void EpisodeStarted() = 0;
};

} // namespace quillmere
