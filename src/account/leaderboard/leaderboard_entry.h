#pragma once

#include "engine/render/sprite.h"
#include "platform/backend/backend_types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillmere
{

// One row of a board, made from one backend entry and kept unchanged afterwards except for its picture.
struct LeaderboardEntry
{
    PlayerLeaderboardEntry PlayfabLeaderboardEntry;
    std::int64_t Rank = 0;
    // "---" when the backend gave no name.
    std::string PlayerName;
    std::int64_t GemsSpent = 0;
    bool IsCurrentPlayer = false;
    // None until the avatar has been loaded.
    std::optional<engine::Sprite> DisplayPicture;

    static LeaderboardEntry From(const PlayerLeaderboardEntry& entry, const std::string& currentPlayerId);
};

} // namespace quillmere
