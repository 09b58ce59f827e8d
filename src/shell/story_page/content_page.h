#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class GameObject;
class RawImage;
class RectTransform;
} // namespace engine

namespace quillmere
{

struct Story;
struct Episode;
class I18NText;
class LanguageManager;
struct InternetStatusArgs;
class ContentPageEpisodeItem;
class StoryPageServices;

// The story page (the page "content"): one story's poster, texts and episode rows, and the play button
// whose offer says how a locked episode is unlocked (its gem price, or a sponsored advert). Opening it
// reads the story from the page framework's arguments; while open it rebuilds on every change of the
// language, the balance, the owned episodes and a regained connection, and it asks once per opening for
// every earlier episode the reader has passed but does not own. Works offline with what is held.
class ContentPage : public engine::Component
{
public:
    // The views, set by the page's view.
    engine::Handle<engine::RawImage> posterImage;
    engine::Handle<engine::RawImage> backgroundImage;
    engine::Handle<I18NText> titleText, episodeNumberText, descriptionText, episodesListText, comingSoonText,
        statusText, rewardValueText, playButtonGemPrice;
    engine::Handle<engine::CanvasGroup> rewardCanvasGroup, statusCanvasGroup;
    engine::Handle<engine::GameObject> headerBackButton, videoObject, comingSoonTextGameObject;
    engine::Handle<engine::GameObject> adPanel, gemPanel;
    // Makes one episode row under `container` (the row template).
    std::function<ContentPageEpisodeItem&(engine::RectTransform& container)> episodeItemPrefab;
    engine::Handle<engine::RectTransform> episodeItemTransform;
    // Rebuilt once, a frame after the page shows.
    std::vector<engine::Handle<engine::RectTransform>> forceUpdateOnShow;

    static constexpr float PosterFadeSeconds = 0.75f;
    static constexpr float OverlaySeconds = 30;

    const Story* CurrentStory() const { return story_; }
    const Episode* CurrentEpisode() const;
    int CurrentEpisodeIndex() const { return currentEpisodeIndex_; }
    bool HasFinishedEpisode() const;
    int InvalidEpisodes() const { return invalidEpisodes_; }
    bool IsPlayButtonClicked() const { return isPlayButtonClicked_; }
    // The rows in use, in story order (hidden ones included), and the pooled ones.
    std::vector<ContentPageEpisodeItem*> ActiveEpisodeItems() const;
    std::size_t PooledEpisodeItems() const { return inactiveEpisodeItems_.size(); }

    void Show(Story& story, int position);
    // The locked rule: not accessible, or after an episode the reader has not finished.
    bool GetIsLocked(const Episode& episode) const;
    // A price that the balance covers.
    bool HasEnoughGems(const Episode& episode) const;
    // The story's episodes the reader can access, in story order.
    std::vector<const Episode*> GetEpisodesOwnership() const;

    void OnPlayButtonClicked();
    void OnPlayClicked(const Episode& episode);
    void OnShareButtonClicked();
    void OnWhatsAppShareButtonClicked();
    void OnVideoClick();
    void OnRestartEpisodeClicked();
    void OnRestartStoryClicked();
    void OnClosed();
    // Holds the page's closed notice for as long as the page lives.
    void KeepClosedSubscription(engine::Subscription subscription) { closed_ = std::move(subscription); }

    void AttemptPlay(const Episode& episode);
    void Play(const Episode& episode);
    // Plays the episode when the page still shows the story and the reader can now access the episode.
    void PlayIfAccessible(const Story* story, const Episode& episode);
    engine::Routine Purchase(const Story* story, const Episode* episode);
    engine::Routine GiveOwnerShipToAllPreviousEpisodes(const Story* story, const Episode* current);
    engine::Routine RestartEpisode(const Story* story, const Episode* episode);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Reads the story from the arguments and shows it; an error line and no change without one.
    void Rebuild();
    void ShowOffer(bool show);
    void ShowRows();
    ContentPageEpisodeItem& GetEpisodeItem();
    void OnLanguageChanged();
    void OnGemsUpdated();
    void OnOwnContentUpdated();
    void OnInternetStatusChanged(InternetStatusArgs& args);
    void FadeIn(engine::RawImage& image);
    engine::Routine AdjustAfterFrame();
    StoryPageServices* Services() const;

    Story* story_ = nullptr;
    // The argument's story when the index does not hold it.
    std::shared_ptr<Story> ownStory_;
    int currentEpisodeIndex_ = 0;
    int invalidEpisodes_ = 0;
    bool isPlayButtonClicked_ = false;
    // A grant of earlier episodes has been asked for since the page opened.
    bool repairAsked_ = false;
    std::vector<engine::Handle<ContentPageEpisodeItem>> activeEpisodeItems_;
    std::vector<engine::Handle<ContentPageEpisodeItem>> inactiveEpisodeItems_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription closed_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
