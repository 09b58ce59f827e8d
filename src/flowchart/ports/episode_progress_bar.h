#pragma once

namespace quillmere
{

// The episode's progress bar, moved one step whenever a story command continues.
class EpisodeProgressBar
{
public:
    virtual ~EpisodeProgressBar() = default;
    virtual void AdvanceOneCommand() = 0;
};

} // namespace quillmere
