#include "shell/story_page/player_story_services.h"

#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "account/voting/player_voting.h"
#include "core/catalogue/story.h"
#include "core/logging/smart_debug.h"
#include "core/ports/episode_loader.h"
#include "core/store/google_app_updater.h"
#include "engine/base/port.h"

namespace quillmere
{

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
    return player ? player->CanAccessEpisode(story, episode) : episode.IsFree;
}

bool PlayerStoryServices::OwnsEpisode(const Story& story, const Episode& episode) const
{
    auto* player = PlayerInfo::Instance();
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
    return progress ? progress->GetCurrentEpisodeIndex(story) : -1;
}

bool PlayerStoryServices::IsFinishedEpisode(const Episode& episode) const
{
    auto* progress = Progress();
    return progress && progress->IsFinishedEpisode(episode);
}

engine::Routine PlayerStoryServices::ResetStoryProgress(const Story& story, const Episode& episode)
{
    if (auto* progress = Progress())
        co_await progress->ResetStoryProgress(&story, &episode);
}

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
    const bool reload = player->reloadCurrentEpisode;
    player->reloadCurrentEpisode = false;
    return reload;
}

engine::Routine PlayerStoryServices::PurchaseContent(const Story&, const Episode& episode, bool,
                                                     std::function<void()>, std::function<void()> failed)
{
    SmartDebug::LogWarning("[PlayerStoryServices] Unlocking is not available; '" + episode.Id +
                           "' stays locked.");
    if (failed)
        failed();
    co_return;
}

engine::Routine PlayerStoryServices::PurchaseMultipleContents(std::vector<std::string>, std::function<void()>,
                                                              std::function<void()> failed)
{
    SmartDebug::LogWarning("[PlayerStoryServices] Unlocking is not available.");
    if (failed)
        failed();
    co_return;
}

engine::Routine PlayerStoryServices::ShowRewardedAdvert(std::function<void()>,
                                                        std::function<void()> notRewarded)
{
    SmartDebug::LogWarning("[PlayerStoryServices] No rewarded advert can be shown.");
    if (notRewarded)
        notRewarded();
    co_return;
}

void PlayerStoryServices::BeginLoad(const Story& story, const Episode& episode)
{
    if (auto* loader = engine::Port<EpisodeLoader>::Get())
        loader->BeginLoad(story, episode);
    else
        SmartDebug::LogError("[PlayerStoryServices] No episode loader to start '" + episode.Id + "'.");
}

void PlayerStoryServices::GetHorizontalPoster(Story& story, PosterArrived)
{
    SmartDebug::LogWarning("[PlayerStoryServices] No poster loader for '" + story.Id + "'.");
}

void PlayerStoryServices::PlayPosterVideo(Story& story)
{
    SmartDebug::LogWarning("[PlayerStoryServices] No video player for '" + story.Id + "'.");
}

void PlayerStoryServices::Share(const Story& story)
{
    SmartDebug::LogWarning("[PlayerStoryServices] No sharing for '" + story.Id + "'.");
}

void PlayerStoryServices::ShareWhatsApp(const Story& story)
{
    SmartDebug::LogWarning("[PlayerStoryServices] No sharing for '" + story.Id + "'.");
}

void PlayerStoryServices::PlayOnboardingClip(const std::string& tag)
{
    SmartDebug::Log("[PlayerStoryServices] No onboarding voice for '" + tag + "'.");
}

void PlayerStoryServices::PerformVote(const Story& story, const Episode& episode, bool positive)
{
    if (auto* voting = dynamic_cast<PlayerVoting*>(PlayerInfo::PlayerVoting()))
        voting->PerformVote(story, episode, positive);
}

void PlayerStoryServices::RequestReview()
{
    if (auto* review = InAppReviewManager::Instance())
        review->ShowInappReview();
}

} // namespace quillmere
