#pragma once

namespace quillmere
{

// The story video player's modal, as the modal framework sees it; the ads folder's video player connects
// itself as engine::Port<StoryVideo> while it exists.
class StoryVideo
{
public:
    virtual ~StoryVideo() = default;
    // Stops a playing story video; nothing when none plays.
    virtual void StopVideo() = 0;
};

} // namespace quillmere
