#pragma once

namespace quillmere
{

// The player state's mark that the story page restarts the episode when it opens; the account folder serves
// it.
class EpisodeRestart
{
public:
    virtual ~EpisodeRestart() = default;
    virtual void MarkReloadCurrentEpisode() = 0;
};

} // namespace quillmere
