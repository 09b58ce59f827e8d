/*
 * Fetches story posters, either as single pictures or from one bookshelf atlas, and caches the
 * stories' poster videos. Results go into the story's StoryPosters entry for the current language,
 * and a single fetch also hands its picture to the caller's callback. Such a fetch runs from the
 * bookshelf or horizontal request through FetchPoster to GetStoryPoster, which starts the cached
 * load. Answers come later, so pending requests hold on to the index that owns the story.
 */
#include "content/posters/poster_loader.h"

#include "content/atlas/loading.h"
#include "content/atlas/texture_loader.h"
#include "content/cache/cache.h"
#include "content/ports/poster_video_player.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/ports/current_language.h"
#include "engine/base/port.h"

namespace quillmere
{

namespace
{

std::string LanguageTag()
{
    auto* language = engine::Port<CurrentLanguage>::Get();
    return language ? language->LanguageTag() : std::string();
}

// The absolute address of a path below the content root, with the hash as its version.
std::string AbsoluteAddress(const std::string& path, const std::optional<std::string>& hash)
{
    // Without a data manager or its config the bare path is returned instead of an absolute
    // address.
    CacheableUri resource(path, hash, false, std::nullopt);
    auto* data = DataManager::Instance();
    return data && data->Config ? data->Config->GetAbsoluteUri(resource) : path;
}

} // namespace

engine::Routine PosterLoader::Initialise()
{
    isInitialised_ = true;
    co_return;
}

// Gives the file name at the end of an address: "a/b/cover.png" becomes "cover.png", while an
// empty address or one ending in a slash gives the default name.
std::string PosterLoader::GetPosterType(const std::string& address, const std::string& defaultName)
{
    if (address.empty())
        return defaultName;
    const auto slash = address.rfind('/');
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    return name.empty() ? defaultName : name;
}

namespace
{
// The story index that holds `story`, if it is the current one's: a fetch keeps it alive until its answer,
// since a reload or a restart may replace the index meanwhile.
std::shared_ptr<Index> IndexHolding(const Story& story)
{
    auto* data = DataManager::Instance();
    if (!data || !data->Index || data->Index->Stories.empty())
        return nullptr;
    const auto& stories = data->Index->Stories;
    // The story belongs to the index if its address lies within the vector's storage. A copy of a
    // story fails this test even when its Id matches.
    const bool inside = &story >= stories.data() && &story < stories.data() + stories.size();
    return inside ? data->Index : nullptr;
}
} // namespace

StoryPosters* PosterLoader::PostersFor(Story& story)
{
    return story.Posters.Find(LanguageTag());
}

void PosterLoader::GetStoryPoster(const Story& story, const std::string& fileName,
                                  const std::optional<std::string>& hash, SpriteCallback callback,
                                  bool saveCache)
{
    const std::string path = "content/posters/" + story.Id + "/" + fileName;
    // The cache name is the content path without its leading "content/".
    // HasStoryBookshelfPosterCached builds the same name, so the two must change together.
    StartRoutine(Loading::GetCachedRawSprite(AbsoluteAddress(path, hash), std::move(callback), nullptr,
                                             "posters/" + story.Id + "/" + fileName, hash, saveCache));
}

void PosterLoader::FetchPoster(Story& story, const CacheableUri& picture, const char* defaultName,
                               std::shared_ptr<RawSprite> StoryPosters::* slot, SpriteCallback callback,
                               bool saveCache)
{
    // The callback keeps a plain pointer to the story, and held keeps the index behind it alive.
    // For a story outside the current index held is null, and the caller must keep the story alive
    // until the answer.
    Story* target = &story;
    GetStoryPoster(
        story, GetPosterType(picture.Uri, defaultName), picture.Hash,
        [target, held = IndexHolding(story), slot,
         callback = std::move(callback)](std::shared_ptr<RawSprite> sprite)
        {
            // The entry is looked up again at the answer rather than kept as a pointer from the
            // request.
            if (StoryPosters* posters = PostersFor(*target))
                posters->*slot = sprite;
            if (callback)
                callback(std::move(sprite));
        },
        saveCache);
}

void PosterLoader::GetStoryBookshelfPoster(Story& story, SpriteCallback callback, bool saveCache)
{
    StoryPosters* posters = PostersFor(story);
    if (!posters)
    {
        // Without an entry for the current language there is nothing to fetch, and the callback is
        // not run.
        SmartDebug::LogWarning("[PosterLoader] Story '" + story.Id + "' has no posters for '" +
                               LanguageTag() + "'.");
        return;
    }
    FetchPoster(story, posters->Bookshelf, "bookshelf.png", &StoryPosters::BookshelfSprite,
                std::move(callback), saveCache);
}

void PosterLoader::GetStoryHorizontalPoster(Story& story, SpriteCallback callback, bool saveCache)
{
    StoryPosters* posters = PostersFor(story);
    if (!posters)
    {
        SmartDebug::LogWarning("[PosterLoader] Story '" + story.Id + "' has no posters for '" +
                               LanguageTag() + "'.");
        return;
    }
    FetchPoster(story, posters->Horizontal, "horizontal.png", &StoryPosters::HorizontalSprite,
                std::move(callback), saveCache);
    // The video is wanted if either the current language's entry or the default one asks for it.
    const StoryPosters* fallback = story.Posters.Find("default");
    if (posters->ShowVideo || (fallback && fallback->ShowVideo))
        LoadandCachevideo(story);
}

bool PosterLoader::HasStoryBookshelfPosterCached(const Story& story) const
{
    auto* cache = Cache::Instance();
    const StoryPosters* posters = story.Posters.Find(LanguageTag());
    if (!cache || !posters)
        return false;
    return cache->IsCached("posters/" + story.Id + "/" +
                           GetPosterType(posters->Bookshelf.Uri, "bookshelf.png"));
}

void PosterLoader::LoadandCachevideo(Story& story)
{
    StoryPosters* own = PostersFor(story);
    // The language's own entry wins if it shows a video; otherwise the default entry supplies the
    // address and hash.
    const StoryPosters* chosen = own && own->ShowVideo ? own : story.Posters.Find("default");
    if (!chosen)
        return;
    const std::string key =
        "content/posters/" + story.Id + "/" + GetPosterType(chosen->Video.Uri, "video.mp4");
    const auto hash = chosen->Video.Hash;
    Story* target = &story;
    // The set holds the stories whose videos are still loading, and the flag stays true until the
    // last of them ends: with two running, the first to finish leaves it true.
    loadingVideoStories.insert(story.Id);
    isVideoLoading = true;
    // Success and failure both end here, so the story leaves the set either way. A failure passes
    // an empty path, which is stored and told to the player too.
    auto finish = [this, target, held = IndexHolding(story)](const std::string& path)
    {
        if (StoryPosters* posters = PostersFor(*target))
            posters->VideoChacheUrl = path;
        loadingVideoStories.erase(target->Id);
        isVideoLoading = !loadingVideoStories.empty();
        if (auto* player = engine::Port<PosterVideoPlayer>::Get())
            player->OnVideoLoadingComplete(target->Id, path);
    };
    StartRoutine(Loading::GetCachedRawVideo(
        AbsoluteAddress(key, hash), [finish](const std::filesystem::path& path) { finish(path.string()); },
        [finish](const std::string&) { finish(std::string()); }, key, hash, true));
}

engine::Routine PosterLoader::GetBookshelfPosters(std::shared_ptr<Config> config)
{
    SmartDebug::Log("Getting bookshelf posters.");
    auto* data = DataManager::Instance();
    if (config && data)
        if (TexturePlatforms* textures = config->Textures.Find("bookshelf"))
        {
            CacheableUri& atlas = textures->Android;
            // Waiting here matters: the callback stores the loader in the data manager, and the
            // code below reads it from there.
            co_await Loading::GetTextures(
                "textures-bookshelf", atlas.Hash, config->GetAbsoluteUri(atlas),
                [data](std::shared_ptr<TextureLoader> loader)
                { data->SetHeld<TextureLoader>(std::move(loader)); }, nullptr, nullptr);
        }
    SmartDebug::Log("Finished getting bookshelf posters.");
    // When no atlas was requested above, a loader held from before is still used.
    auto atlas = data ? data->Held<TextureLoader>() : nullptr;
    if (!atlas)
    {
        SmartDebug::LogError("Bookshelf texture loader is null, continuing without textures.");
        co_return;
    }
    SmartDebug::Log("Getting bookshelf sprites.");
    if (data->Index)
        for (Story& story : data->Index->Stories)
            if (StoryPosters* posters = PostersFor(story))
            {
                // The atlas is asked by story Id and picture kind. Stories without an entry for
                // the current language are skipped.
                posters->BookshelfSprite = atlas->GetSprite(story.Id, "bookshelf");
                posters->HorizontalSprite = atlas->GetSprite(story.Id, "horizontal");
            }
    SmartDebug::Log("Finished getting bookshelf sprites.");
    // Set before the event is raised, so a listener that checks the flag already finds it true.
    arePostersLoaded_ = true;
    PostersLoaded.Raise();
}

} // namespace quillmere
