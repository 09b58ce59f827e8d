#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "shell/story_page/story_page_services.h"

#include <vector>

namespace quillmere
{

class PlayerProgress;

// Serves the story screens' needs from the player state (wallet, owned episodes, progress, votes), the
// content service (unlocking), the poster loader and the story video player, the adverts, the referrals
// (sharing), the onboarding voice, the episode loader and the store's review prompt, and passes on the player
// state's change events. What is missing answers as failed or not rewarded. Connects itself as
// engine::Port<StoryPageServices> while it lives; it is kept across scene loads, since the vote popup of the
// gameplay scene needs it too.
class PlayerStoryServices : public engine::Component, public StoryPageServices
{
public:
    int Gems() const override;
    bool CanAccessEpisode(const Story& story, const Episode& episode) const override;
    bool OwnsEpisode(const Story& story, const Episode& episode) const override;
    bool IsGemsUpdatingFirstTime() const override;
    int GetCurrentEpisodeIndex(const Story& story) const override;
    bool IsFinishedEpisode(const Episode& episode) const override;
    engine::Routine ResetStoryProgress(const Story& story, const Episode& episode) override;
    void ResetStoryProgress(const Story& story) override;
    bool TakeReloadCurrentEpisode() override;
    engine::Routine PurchaseContent(const Story& story, const Episode& episode, bool sponsored,
                                    std::function<void()> succeeded, std::function<void()> failed) override;
    engine::Routine PurchaseMultipleContents(std::vector<std::string> episodeIds,
                                             std::function<void()> succeeded,
                                             std::function<void()> failed) override;
    engine::Routine ShowRewardedAdvert(std::function<void()> rewarded,
                                       std::function<void()> notRewarded) override;
    void BeginLoad(const Story& story, const Episode& episode) override;
    void GetHorizontalPoster(Story& story, PosterArrived arrived) override;
    void PlayPosterVideo(Story& story) override;
    void Share(const Story& story) override;
    void ShareWhatsApp(const Story& story) override;
    void PlayOnboardingClip(const std::string& tag) override;
    void PerformVote(const Story& story, const Episode& episode, bool positive) override;
    void RequestReview() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static PlayerProgress* Progress();

    std::vector<engine::Subscription> subscriptions_;
    // The video player asks for the poster video again (the connection came back on its retry view).
    engine::Subscription videoReloaded_;
};

} // namespace quillmere
