/*
 * Fetches the splash's background picture and fades it in as the logo fades out, while the
 * start-up goes on. GetBackgroundPoster takes the address from the configuration, or from a story
 * once GetIndex has ended, downloads under a time limit and hands the sprite to
 * ShowBackgroundPoster. A failure ends the routine and leaves the splash as it was, since Load
 * does not wait for the result.
 */
#include "content/atlas/loading.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/base/time.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "shell/startup/splash_loader.h"

#include <fmt/format.h>

namespace quillmere
{

engine::Routine SplashLoader::GetBackgroundPoster(Config config)
{
    SmartDebug::Log("[SplashLoader.GetBackgroundPoster]");
    // Refers to the config parameter, which the routine holds by value, so it stays valid across
    // the waits below.
    const LoadingScreenPoster& poster = config.LoadingScreenPoster;
    CacheableUri chosen;
    switch (poster.Type)
    {
    case PosterType::Image:
        if (poster.Image.Uri.empty())
            co_return;
        chosen = poster.Image;
        break;
    case PosterType::Story:
    {
        if (poster.StoryId.empty())
            co_return;
        // Load starts this routine while GetIndex may still be running, so the story cannot be
        // looked up straight away.
        co_await engine::WaitUntil{[this] { return isIndexFinished_; }};
        auto* data = DataManager::Instance();
        // Without an index there is no story to take a poster from.
        if (!data || !data->Index)
            co_return;
        const Story* story = nullptr;
        for (const auto& candidate : data->Index->Stories)
            if (candidate.Id == poster.StoryId)
            {
                story = &candidate;
                break;
            }
        if (!story)
        {
            SmartDebug::LogError(
                "[SplashLoader.GetBackgroundPoster] Couldn't find story for background poster with ID '" +
                poster.StoryId + "'");
            co_return;
        }
        // Looked up for the default language, not the active one; without a poster for it the
        // routine ends.
        const StoryPosters* posters = story->Posters.Find(config.DefaultLanguage);
        if (!posters)
            co_return;
        chosen = posters->FullSize;
        break;
    }
    default:
        SmartDebug::LogError(
            fmt::format("[SplashLoader.GetBackgroundPoster] Can't handle background poster type: '{}'",
                        static_cast<int>(poster.Type)));
        co_return;
    }
    // Both boxes are shared with the download's callbacks. After a timeout this routine returns
    // while the download may still be running, and a late callback then writes to a box that still
    // exists.
    auto picture = std::make_shared<std::shared_ptr<engine::Sprite>>();
    auto errored = std::make_shared<bool>(false);
    std::string address = config.GetAbsoluteUri(chosen);
    double started = engine::Time::RealtimeSinceStartup();
    StartRoutine(Loading::GetCachedSprite(
        address,
        [picture](engine::Sprite sprite) { *picture = std::make_shared<engine::Sprite>(std::move(sprite)); },
        [errored](const std::string&) { *errored = true; }, "splash-poster", chosen.Hash, true));
    float timeout = backgroundPosterTimeout;
    // Ends on a picture, an error or the limit. Begun at 3 s with the default timeout of 5, it
    // gives up on the first check after 8 s.
    co_await engine::WaitUntil{[picture, errored, started, timeout]
                               {
                                   engine::Engine::FrameDueAt(engine::Timeline::Real, started + timeout);
                                   return *picture || *errored ||
                                          engine::Time::RealtimeSinceStartup() - started > timeout;
                               }};
    // Neither box set means that the time ran out; a reported error is handled below.
    if (!*picture && !*errored)
    {
        SmartDebug::LogError(
            "[SplashLoader.GetBackgroundPoster] Background poster took too long to download, skipping.");
        co_return;
    }
    if (!*picture)
    {
        SmartDebug::LogError(
            "[SplashLoader.GetBackgroundPoster] Couldn't download the background poster, continuing anyway.");
        co_return;
    }
    // The local config is a copy, so the sprite goes into the one DataManager holds.
    if (auto* data = DataManager::Instance(); data && data->Config)
        data->Config->LoadingScreenPoster.Sprite = *picture;
    ShowBackgroundPoster(*picture);
    SmartDebug::Log("[SplashLoader.GetBackgroundPoster] Finished.");
}

// Starts two fades of 0.4 seconds, the poster in and the logo out. Either widget may be missing,
// and the other still gets its fade.
void SplashLoader::ShowBackgroundPoster(std::shared_ptr<const engine::Sprite> sprite)
{
    auto fade =
        [](engine::Object& target, std::function<float()> get, std::function<void(float)> set, float to)
    {
        engine::Tweens::To<float>(engine::Handle<engine::Object>(&target), std::move(get), std::move(set), to,
                                  0.4f);
    };
    if (auto* image = backgroundPosterImage_.Get())
    {
        image->SetSprite(std::move(sprite));
        // The tween may outlive the image, so its callbacks use a handle instead of the raw
        // pointer.
        engine::Handle<engine::UiImage> handle(image);
        fade(
            *image, [handle] { return handle ? handle->Colour().a : 0.0f; },
            [handle](float alpha)
            {
                if (!handle)
                    return;
                // Changes the alpha alone, so the image keeps its tint.
                glm::vec4 colour = handle->Colour();
                colour.a = alpha;
                handle->SetColour(colour);
            },
            1);
    }
    if (auto* logo = logoImageCanvasGroup_.Get())
    {
        engine::Handle<engine::CanvasGroup> handle(logo);
        fade(
            *logo, [handle] { return handle ? handle->Alpha() : 0.0f; },
            [handle](float alpha)
            {
                if (handle)
                    handle->SetAlpha(alpha);
            },
            0);
    }
}

} // namespace quillmere
