#pragma once

#include "shell/homepage/shelf_posters.h"

namespace quillmere
{

// Story posters from the app's poster loader, saved to the cache.
class PosterLoaderPosters final : public ShelfPosters
{
public:
    bool HasBookshelfPosterCached(const Story& story) const override;
    void GetBookshelfPoster(Story& story, Callback callback) override;
    void GetHorizontalPoster(Story& story, Callback callback) override;
    static PosterLoaderPosters& Shared();
};

} // namespace quillmere
