#pragma once

#include "engine/base/event.h"
#include "engine/render/rect.h"
#include "engine/routine/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}

namespace quillmere
{

struct Story;
struct Episode;

// What the story page, the first-run screens and the vote popup ask of the reader's account, the content
// delivery and the adverts. The app connects one as engine::Port<StoryPageServices>; tests connect a fake.
class StoryPageServices
{
public:
    using PosterArrived = std::function<void(std::shared_ptr<engine::Texture>, engine::Rect uvRect)>;

    virtual ~StoryPageServices() = default;

    // The wallet and the owned episodes.
    virtual int Gems() const = 0;
    // Free or owned.
    virtual bool CanAccessEpisode(const Story& story, const Episode& episode) const = 0;
    virtual bool OwnsEpisode(const Story& story, const Episode& episode) const = 0;
    // Set once the wallet held back at start-up has been applied; balance changes before it are ignored.
    virtual bool IsGemsUpdatingFirstTime() const = 0;
    // Raised after every change of the balance and of the owned episodes.
    engine::Event<int> GemsUpdated;
    engine::Event<> OwnContentUpdated;

    // The reader's progress: the position of the current episode (-1 when none), finished episodes, and
    // the two restarts (from one episode, or forgetting the story).
    virtual int GetCurrentEpisodeIndex(const Story& story) const = 0;
    virtual bool IsFinishedEpisode(const Episode& episode) const = 0;
    virtual engine::Routine ResetStoryProgress(const Story& story, const Episode& episode) = 0;
    virtual void ResetStoryProgress(const Story& story) = 0;
    // Set by leaving gameplay after a stuck playthrough was restarted; read and cleared by the story page.
    virtual bool TakeReloadCurrentEpisode() = 0;

    // Unlocking on the backend. Exactly one notice runs, after the owned episodes have been refreshed on
    // success; the routine may also end with neither (an unusable answer).
    virtual engine::Routine PurchaseContent(const Story& story, const Episode& episode, bool sponsored,
                                            std::function<void()> succeeded,
                                            std::function<void()> failed) = 0;
    virtual engine::Routine PurchaseMultipleContents(std::vector<std::string> episodeIds,
                                                     std::function<void()> succeeded,
                                                     std::function<void()> failed) = 0;
    // A rewarded advert in place of a payment; ends once it has closed, or at once when none can be shown.
    // Exactly one of the notices runs.
    virtual engine::Routine ShowRewardedAdvert(std::function<void()> rewarded,
                                               std::function<void()> notRewarded) = 0;

    // Starts an episode: the loading screen, then gameplay.
    virtual void BeginLoad(const Story& story, const Episode& episode) = 0;

    // The story's wide poster for the UI language; `arrived` is not called when it cannot be had.
    virtual void GetHorizontalPoster(Story& story, PosterArrived arrived) = 0;
    // The poster video in the story video player: the cached file, or the wait for the caching under way.
    virtual void PlayPosterVideo(Story& story) = 0;
    virtual void Share(const Story& story) = 0;
    virtual void ShareWhatsApp(const Story& story) = 0;

    // A guiding voice clip of the first-run screens; nothing when onboarding audio is off.
    virtual void PlayOnboardingClip(const std::string& tag) = 0;

    // The end-of-episode vote and the platform's review prompt.
    virtual void PerformVote(const Story& story, const Episode& episode, bool positive) = 0;
    virtual void RequestReview() = 0;
};

} // namespace quillmere
