#pragma once

#include "content/atlas/raw_sprite.h"
#include "core/catalogue/story.h"
#include "core/config/config.h"
#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace quillmere
{

// Fetches a story's pictures and its poster video on demand, in the variant of the reader's UI language,
// through the content cache, and keeps each on the story's poster entry. The story given must outlive the
// request (the index's stories do). A picture that cannot be fetched calls nobody back. Its routines run
// on its own object.
class PosterLoader : public engine::Singleton<PosterLoader>
{
public:
    using SpriteCallback = std::function<void(std::shared_ptr<RawSprite>)>;

    engine::Routine Initialise();
    bool IsInitialised() const { return isInitialised_; }

    void GetStoryBookshelfPoster(Story& story, SpriteCallback callback, bool saveCache);
    // Also starts caching the story's video when its entry (or else its "default" entry) shows one.
    void GetStoryHorizontalPoster(Story& story, SpriteCallback callback, bool saveCache);
    void GetStoryPoster(const Story& story, const std::string& fileName,
                        const std::optional<std::string>& hash, SpriteCallback callback, bool saveCache);
    // Whether the UI language's bookshelf poster is in the cache, whatever its hash.
    bool HasStoryBookshelfPosterCached(const Story& story) const;
    // Caches the poster video and hands its local path (empty after a failure) to the video player.
    void LoadandCachevideo(Story& story);

    // The bulk alternative: every story's bookshelf and horizontal poster from the "bookshelf" atlas.
    engine::Routine GetBookshelfPosters(std::shared_ptr<Config> config);
    bool ArePostersLoaded() const { return arePostersLoaded_; }
    engine::Event<> PostersLoaded;

    // True while any poster video is being cached.
    bool isVideoLoading = false;
    // The stories whose poster video is being cached; the video player waits only for the one asked for.
    std::set<std::string> loadingVideoStories;
    bool IsVideoLoading(const std::string& storyId) const { return loadingVideoStories.contains(storyId); }

    // The part of the address after its last "/", or the default name when that is empty.
    static std::string GetPosterType(const std::string& address, const std::string& defaultName);
    // The story's poster entry for the UI language; none when it has no entry for it.
    static StoryPosters* PostersFor(Story& story);

private:
    void FetchPoster(Story& story, const CacheableUri& picture, const char* defaultName,
                     std::shared_ptr<RawSprite> StoryPosters::* slot, SpriteCallback callback,
                     bool saveCache);

    bool isInitialised_ = false;
    bool arePostersLoaded_ = false;
};

} // namespace quillmere
