#pragma once

#include "content/ports/episode_ownership.h"
#include "content/ports/story_progress_source.h"
#include "engine/scene/component.h"

namespace quillmere
{

// The player state as content delivery asks it: story progress to resume from, finished episodes, and the
// wallet and ownership refreshes after an unlock, and the held wallet answer applied as an episode starts.
// Connects itself as engine::Port<StoryProgressSource> and engine::Port<EpisodeOwnership> while it lives;
// answers as a player with nothing would before the player state stands.
class ContentAccount : public engine::Component, public StoryProgressSource, public EpisodeOwnership
{
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine LoadStoryProgress(const Story& story,
                                      std::function<void(StoryProgress&)> callback) override;
    bool IsFinishedEpisode(const Episode& episode) const override;
    void RefreshWallet() override;
    engine::Routine RefreshOwnership(std::function<void()> play) override;
    void EpisodeStarted() override;
};

} // namespace quillmere
