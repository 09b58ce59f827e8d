#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class CanvasGroup;
class GameObject;
} // namespace engine

namespace quillmere
{

struct Episode;
class I18NText;
class ContentPage;

// One episode row of the story page: title, description, a play or lock mark, and on the current episode's
// row the same offer as the page's play button.
class ContentPageEpisodeItem : public engine::Component
{
public:
    engine::Handle<I18NText> titleText, descriptionText, playButtonGemPrice;
    // The row's play mark: the icon label shows "play" or "lock".
    engine::Handle<I18NText> playButtonIcon;
    engine::Handle<engine::CanvasGroup> currentEpisodePipCanvasGroup;
    engine::Handle<engine::GameObject> adPanel, gemPanel;

    static constexpr const char* PlaySprite = "play";
    static constexpr const char* LockSprite = "lock";

    void Init(ContentPage& page, const Episode& episode);
    void Hide();
    void OnPlayClicked();

    const Episode* GetEpisode() const { return episode_; }
    bool IsLocked() const { return isLocked_; }
    const std::string& Icon() const { return icon_; }

private:
    void SetIcon(const char* name);

    engine::Handle<ContentPage> contentPage_;
    const Episode* episode_ = nullptr;
    bool isLocked_ = false;
    std::string icon_;
};

} // namespace quillmere
