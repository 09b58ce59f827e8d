#pragma once

namespace quillmere
{

struct Story;
struct Episode;

// The reader's episodes as the end of an episode asks about them; the account folder serves it.
class PlayerEpisodes
{
public:
    virtual ~PlayerEpisodes() = default;
    // Free, or owned.
    virtual bool CanAccessEpisode(const Story& story, const Episode& episode) const = 0;
    virtual bool OwnsEpisode(const Story& story, const Episode& episode) const = 0;
    virtual bool IsFinishedEpisode(const Story& story, const Episode& episode) const = 0;
    // Starts a refresh of the reader's statistics from the backend.
    virtual void RefreshStatistics() = 0;
    // Shares the story with the reader's referral link through the messenger.
    virtual void ShareStory(const Story& story) = 0;
};

} // namespace quillmere
