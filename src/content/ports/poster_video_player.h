#pragma once

#include <string>

namespace quillmere
{

// The story video player as the poster loader tells it of a cached poster video; the ads folder's video
// player serves it.
class PosterVideoPlayer
{
public:
    virtual ~PosterVideoPlayer() = default;
    // The story's video file's local path, or empty when it could not be cached.
    virtual void OnVideoLoadingComplete(const std::string& storyId, const std::string& path) = 0;
};

} // namespace quillmere
