#pragma once

namespace quillmere
{

struct Story;
struct Episode;

// Takes an episode from the reader's "play" to a running story; the content folder's loader serves it.
class EpisodeLoader
{
public:
    virtual ~EpisodeLoader() = default;
    virtual void BeginLoad(const Story& story, const Episode& episode) = 0;
};

} // namespace quillmere
