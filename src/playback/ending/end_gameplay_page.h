#pragma once

#include "core/catalogue/story.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "text/engine/i18n_text.h"

#include <optional>

namespace quillmere
{

class ExitGameplayLoader;

// The end-of-episode page: the next episode with a countdown that starts it, how it unlocks (nothing, gems
// or an advert), the reward for sharing, the reward of a first finish, and the way home.
class EndGameplayPage : public engine::Component
{
public:
    enum class ContentType
    {
        Episode = 0, // more episodes follow, released or announced
        Story = 1    // the story's final episode
    };

    // Scene-set parts.
    engine::Handle<I18NText> completeText;
    engine::Handle<I18NText> nextButtonText;
    engine::Handle<I18NText> shareRewardText;
    engine::Handle<I18NText> rewardText;
    engine::Handle<engine::GameObject> rewardGameObject;
    engine::Handle<ExitGameplayLoader> exitLoader;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> AdPanel;
    engine::Handle<engine::GameObject> GemPanel;
    engine::Handle<I18NText> playButtonGemPrice;
    float nextEpisodeDelay = 5;
    engine::Handle<engine::RectTransform> autoplayImageTransform;
    engine::Handle<engine::CanvasGroup> cancelButtonCanvasGroup;
    float minAutoplayImageProgress = 0.1f;
    // The view's groups: what leads to the next episode (left out once the story is complete), its "up next"
    // caption (left out when no episode follows yet), and the countdown with its cancel button (left out
    // when nothing counts down).
    engine::Handle<engine::GameObject> nextEpisodeGroup;
    engine::Handle<engine::GameObject> upNextCaption;
    engine::Handle<engine::GameObject> countdownGroup;

    void Show(ContentType contentType, std::optional<GameCurrency> reward, const Story* story,
              const Episode* episode);
    void LoadNextEpisode();
    void CancelAutoPlay();
    engine::Tween FadeOut(float duration);
    void OnNextClicked();
    void OnShareClicked();
    void OnHomeButtonClicked();
    void Update() override;

    bool IsShowing() const { return canvasGroup && canvasGroup->Alpha() > 0; }
    float AutoPlayInterval() const;
    bool IsActive() const { return isActive_; }
    bool IsAutoPlaying() const { return isAutoPlaying_; }
    const Episode* NextEpisode() const { return nextEpisode_; }

private:
    ContentType contentType_ = ContentType::Episode;
    const Story* story_ = nullptr;
    const Episode* episode_ = nullptr;
    const Episode* nextEpisode_ = nullptr;
    bool isAutoPlaying_ = true;
    double autoPlayingStartTime_ = 0;
    bool isActive_ = false;
};

} // namespace quillmere
