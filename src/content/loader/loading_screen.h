#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <memory>

namespace engine
{
class CanvasGroup;
class RectTransform;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

class I18NText;

// The episode loading screen: the story's full-size poster, a loading bar with the percentage and the time
// left, and a control that aborts the load. It starts hidden and takes no taps while hidden. The view
// (loading_screen_view.cpp) builds it on a canvas of its own.
class LoadingScreen : public engine::Component
{
public:
    // A new screen on its own canvas, drawn above the scenes' canvases.
    static LoadingScreen& Create(int sortOrder = 900);

    // Makes the screen take taps and fades it in.
    void Open(float seconds);
    // Fades the screen and the poster out and stops taking taps; the routine ends after the fade.
    engine::Routine Close(float seconds = 0.35f);
    // The same without waiting.
    void Hide(float seconds);
    void ShowPoster(std::shared_ptr<const engine::Sprite> poster, float seconds);
    void ShowBar();

    // The share of the load done, 0 to 1.
    void SetProgress(float progress);
    void SetRemainingMinutes(float minutes);
    // 0 to 100.
    void SetPercentage(float percent);
    float Progress() const { return progress_; }
    float RemainingMinutes() const { return minutes_; }
    float Percentage() const { return percent_; }
    bool IsOpen() const { return open_; }

    // Asks the content loader to abort (the screen's cancel control).
    void Abort();

    void OnDestroy() override;

private:
    friend class LoadingScreenView;
    void FadeGroup(float alpha, float seconds);
    void FadePoster(float alpha, float seconds);
    void Refresh();

    engine::Handle<engine::CanvasGroup> group_;
    engine::Handle<engine::CanvasGroup> bar_;
    engine::Handle<engine::UiImage> poster_;
    engine::Handle<engine::RectTransform> fill_;
    engine::Handle<I18NText> percentLabel_;
    engine::Handle<I18NText> timeLabel_;
    engine::Tween groupTween_;
    engine::Tween posterTween_;
    float progress_ = 0;
    float minutes_ = 0;
    float percent_ = 0;
    bool open_ = false;
};

} // namespace quillmere
