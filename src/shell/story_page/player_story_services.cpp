/*
 * Answers the story page's requests by passing them to the player, content, advert, loader and
 * sharing services. The object connects itself as the StoryPageServices port in Awake and
 * disconnects in OnDestroy; between the two the page reaches it through that port. Each service is
 * looked up on every call instead of being kept, so one may appear or go between calls. When one
 * is absent, the call returns a fixed answer, logs, or does nothing.
 */
#include "shell/story_page/player_story_services.h"

#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "account/referral/referral.h"
#include "account/voting/player_voting.h"
#include "ads/video/video_ads_manager.h"
#include "content/episode/content_api.h"
#include "content/posters/poster_loader.h"
#include "core/catalogue/index.h"
#include "core/catalogue/story.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/ports/episode_loader.h"
#include "core/store/google_app_updater.h"
#include "engine/base/port.h"
#include "playback/onboarding/onboarding_voice_manager.h"
#include "playback/ports/adverts.h"

#include <memory>

namespace quillmere
{

// Null both when no progress exists and when the object is of another type, so callers have one
// case to test.
PlayerProgress* PlayerStoryServices::Progress()
{
    return dynamic_cast<PlayerProgress*>(PlayerInfo::PlayerProgress());
}

void PlayerStoryServices::Awake()
{
    engine::Port<StoryPageServices>::Connect(this);
}

void PlayerStoryServices::OnDestroy()
{
    engine::Port<StoryPageServices>::Disconnect(this);
}

// The player state may come after this object: its events are passed on from the frame it exists.
void PlayerStoryServices::Update()
{
    auto* player = PlayerInfo::Instance();
    if (!player)
        return;
    subscriptions_.push_back(player->GemsUpdated.Subscribe([this](int gems) { GemsUpdated.Raise(gems); }));
    subscriptions_.push_back(player->OwnContentUpdated.Subscribe([this] { OwnContentUpdated.Raise(); }));
    Component::Update();
}

int PlayerStoryServices::Gems() const
{
    auto* player = PlayerInfo::Instance();
    return player ? player->Gems() : 0;
}

bool PlayerStoryServices::CanAccessEpisode(const Story& story, const Episode& episode) const
{
    auto* player = PlayerInfo::Instance();
    // Before the player state exists, free episodes are open and priced ones closed.
    return player ? player->CanAccessEpisode(story, episode) : episode.IsFree;
}

bool PlayerStoryServices::OwnsEpisode(const Story& story, const Episode& episode) const
{
    auto* player = PlayerInfo::Instance();
    // Unlike access, ownership makes no exception for free episodes here: without a player even a
    // free one is not owned.
    return player && player->OwnsEpisode(story, episode);
}

bool PlayerStoryServices::IsGemsUpdatingFirstTime() const
{
    auto* player = PlayerInfo::Instance();
    return player && player->IsGemsUpdatingFirstTime();
}

int PlayerStoryServices::GetCurrentEpisodeIndex(const Story& story) const
{
    auto* progress = Progress();
    // Missing progress gives -1, which is no valid episode index, so callers must test for it
    // before indexing.
    return progress ? progress->GetCurrentEpisodeIndex(story) : -1;
}

bool PlayerStoryServices::IsFinishedEpisode(const Episode& episode) const
{
    auto* progress = Progress();
    // Without progress nothing is finished, which makes ContentPage::OnPlayClicked refuse every
    // episode that has a previous one.
    return progress && progress->IsFinishedEpisode(episode);
}

// Both references are held across the wait, so the story and the episode must live until the
// routine ends.
engine::Routine PlayerStoryServices::ResetStoryProgress(const Story& story, const Episode& episode)
{
    if (auto* progress = Progress())
        co_await progress->ResetStoryProgress(&story, &episode);
}

// Resets the whole story without a routine: the caller gets no sign of when, or whether, it took
// place.
void PlayerStoryServices::ResetStoryProgress(const Story& story)
{
    if (auto* progress = Progress())
        progress->ResetStoryProgress(story);
}

bool PlayerStoryServices::TakeReloadCurrentEpisode()
{
    auto* player = PlayerInfo::Instance();
    if (!player)
        return false;
    // Reading clears the flag, so one request for a reload is answered true once, then false until
    // it is set again.
    const bool reload = player->reloadCurrentEpisode;
    player->reloadCurrentEpisode = false;
    return reload;
}

engine::Routine PlayerStoryServices::PurchaseContent(const Story& story, const Episode& episode,
                                                     bool sponsored, std::function<void()> succeeded,
                                                     std::function<void()> failed)
{
    auto* content = ContentApi::Instance();
    if (!content)
    {
        SmartDebug::LogWarning("[PlayerStoryServices] No content service; '" + episode.Id +
                               "' stays locked.");
        // The failure is reported before the routine ends, so by the time the caller's wait is
        // over its callback has already run.
        if (failed)
            failed();
        co_return;
    }
    co_await content->PurchaseContent(story, episode, sponsored, std::move(succeeded), std::move(failed));
}

engine::Routine PlayerStoryServices::PurchaseMultipleContents(std::vector<std::string> episodeIds,
                                                              std::function<void()> succeeded,
                                                              std::function<void()> failed)
{
    auto* content = ContentApi::Instance();
    if (!content)
    {
        SmartDebug::LogWarning("[PlayerStoryServices] No content service to grant episodes.");
        if (failed)
            failed();
        co_return;
    }
    co_await content->PurchaseMultipleContents(std::move(episodeIds), std::move(succeeded),
                                               std::move(failed));
}

// Ends only once the advert has answered, and the matching callback runs before the wait sees that
// answer. ContentPage::Purchase relies on this when it reads its rewarded flag straight after the
// wait.
engine::Routine PlayerStoryServices::ShowRewardedAdvert(std::function<void()> rewarded,
                                                        std::function<void()> notRewarded)
{
    auto* adverts = engine::Port<Adverts>::Get();
    if (!adverts)
    {
        SmartDebug::LogWarning("[PlayerStoryServices] No rewarded advert can be shown.");
        if (notRewarded)
            notRewarded();
        co_return;
    }
    // The advert answers in a later frame, exactly once.
    auto answered = std::make_shared<bool>(false);
    adverts->ShowRewardBasedVideoWithNoReward(
        [answered, rewarded]
        {
            *answered = true;
            if (rewarded)
                rewarded();
        },
        [answered, notRewarded]
        {
            *answered = true;
            if (notRewarded)
                notRewarded();
        });
    co_await engine::WaitUntil{[answered] { return *answered; }};
}

void PlayerStoryServices::BeginLoad(const Story& story, const Episode& episode)
{
    if (auto* loader = engine::Port<EpisodeLoader>::Get())
        loader->BeginLoad(story, episode);
    else
        SmartDebug::LogError("[PlayerStoryServices] No episode loader to start '" + episode.Id + "'.");
}

// The arrived callback is called only for a sprite that exists; with no loader or no poster the
// caller hears nothing, so it must not wait for a reply.
void PlayerStoryServices::GetHorizontalPoster(Story& story, PosterArrived arrived)
{
    auto* posters = PosterLoader::Instance();
    if (!posters)
        return;
    posters->GetStoryHorizontalPoster(
        story,
        [arrived](const std::shared_ptr<RawSprite>& sprite)
        {
            if (sprite && arrived)
                arrived(sprite->Texture(), sprite->UvRect());
        },
        true);
}

void PlayerStoryServices::PlayPosterVideo(Story& story)
{
    auto* player = VideoAdsManager::Instance();
    if (!player)
    {
        SmartDebug::LogWarning("[PlayerStoryServices] No story video player.");
        return;
    }
    // Looked up again when asked: the index may have been read anew meanwhile.
    videoReloaded_ = player->onVideoReLoaded.Subscribe(
        [id = story.Id]
        {
            auto* data = DataManager::Instance();
            auto* posters = PosterLoader::Instance();
            if (!data || !data->Index || !posters)
                return;
            for (Story& candidate : data->Index->Stories)
                if (candidate.Id == id)
                {
                    posters->LoadandCachevideo(candidate);
                    return;
                }
        });
    // The page started caching the video when it showed; the player waits for it while it is under way.
    const StoryPosters* posters = PosterLoader::PostersFor(story);
    // Without posters the url is empty, and the player has only the story id to go by.
    player->PlayVideo(posters ? posters->VideoChacheUrl : std::string(), story.Id);
}

void PlayerStoryServices::Share(const Story& story)
{
    // Without a referral service the request has no effect, and nothing is logged.
    if (auto* referral = Referral::Instance())
        referral->Share(story);
}

void PlayerStoryServices::ShareWhatsApp(const Story& story)
{
    if (auto* referral = Referral::Instance())
        referral->ShareWhatsApp(story);
}

void PlayerStoryServices::PlayOnboardingClip(const std::string& tag)
{
    if (auto* voice = OnboardingVoiceManager::Instance())
        voice->Play(tag);
}

void PlayerStoryServices::PerformVote(const Story& story, const Episode& episode, bool positive)
{
    // The cast gives null for a missing or different voting object, and the vote is then dropped
    // without a message.
    if (auto* voting = dynamic_cast<PlayerVoting*>(PlayerInfo::PlayerVoting()))
        voting->PerformVote(story, episode, positive);
}

void PlayerStoryServices::RequestReview()
{
    if (auto* review = InAppReviewManager::Instance())
        review->ShowInappReview();
}

} // namespace quillmere
