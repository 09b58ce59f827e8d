/*
 * Passes poster requests on to the app's PosterLoader instance, looked up anew on each call.
 * Without an instance no poster counts as cached, and a request is dropped without its callback
 * being run, so callers must not wait on an answer.
 */
#include "shell/homepage/poster_loader_posters.h"

#include "content/posters/poster_loader.h"

namespace quillmere
{

bool PosterLoaderPosters::HasBookshelfPosterCached(const Story& story) const
{
    auto* loader = PosterLoader::Instance();
    return loader && loader->HasStoryBookshelfPosterCached(story);
}

void PosterLoaderPosters::GetBookshelfPoster(Story& story, Callback callback)
{
    if (auto* loader = PosterLoader::Instance())
        loader->GetStoryBookshelfPoster(story, std::move(callback), true);
}

void PosterLoaderPosters::GetHorizontalPoster(Story& story, Callback callback)
{
    if (auto* loader = PosterLoader::Instance())
        loader->GetStoryHorizontalPoster(story, std::move(callback), true);
}

PosterLoaderPosters& PosterLoaderPosters::Shared()
{
    static PosterLoaderPosters posters;
    return posters;
}

} // namespace quillmere
