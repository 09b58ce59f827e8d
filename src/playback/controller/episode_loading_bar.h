#pragma once

#include "engine/scene/singleton.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"

namespace quillmere
{

// The episode's progress bar in the gameplay scene: hidden until the first update, then a filled image.
class EpisodeLoadingBar : public engine::Singleton<EpisodeLoadingBar>
{
public:
    engine::Handle<engine::UiImage> imageComponent;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Start() override { HideEpisodeLoadingBar(); }
    void UpdateProgress(float progress);
    void HideEpisodeLoadingBar();
    void ShowEpisodeLoadingBar();
    float PercentageProgress() const { return progress_; }

private:
    float progress_ = 0;
};

} // namespace quillmere
