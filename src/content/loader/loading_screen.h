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

class LoadingBar;

// The episode loading screen: the story's full-size poster, the episode loading bar (its percentage and the
// minutes left, or "Loading" and its dots), and a control that aborts the load. It starts hidden and takes no
// taps while hidden. The view (loading_screen_view.cpp) builds it on a canvas of its own.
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

    // The share of the load done, 0 to 1, shown while no download estimates its time.
    void SetProgress(float progress);
    void SetRemainingMinutes(float minutes);
    // 0 to 100 for each chunk downloaded.
    void SetPercentage(float percent);
    float Progress() const;
    float RemainingMinutes() const;
    float Percentage() const;
    LoadingBar* Bar() const { return bar_.Get(); }
    bool IsOpen() const { return open_; }

    // Asks the content loader to abort (the screen's cancel control).
    void Abort();

    void OnDestroy() override;

private:
    friend class LoadingScreenView;
    void FadeGroup(float alpha, float seconds);
    void FadePoster(float alpha, float seconds);

    engine::Handle<engine::CanvasGroup> group_;
    engine::Handle<LoadingBar> bar_;
    engine::Handle<engine::UiImage> poster_;
    engine::Tween groupTween_;
    engine::Tween posterTween_;
    bool open_ = false;
};

} // namespace quillmere
