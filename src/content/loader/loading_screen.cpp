/*
 * Shows, hides and feeds the loading screen through handles to its canvas group, poster and bar.
 * Open and Hide start fades that run on their own, while Close also waits for as long as the fade
 * lasts. Progress values are limited to their range and passed to the bar, which draws them. When
 * a widget is gone, the calls that need it skip it or return 0.
 */
#include "content/loader/loading_screen.h"

#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_bar.h"
#include "engine/base/port.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace quillmere
{

void LoadingScreen::Open(float seconds)
{
    open_ = true;
    if (auto* group = group_.Get())
    {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    FadeGroup(1, seconds);
}

engine::Routine LoadingScreen::Close(float seconds)
{
    Hide(seconds);
    co_await engine::WaitSeconds{seconds};
}

void LoadingScreen::Hide(float seconds)
{
    // Cleared as the fade begins, so IsOpen is already false while the screen is still fading out.
    open_ = false;
    FadeGroup(0, seconds);
    FadePoster(0, seconds);
    if (auto* group = group_.Get())
    {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void LoadingScreen::ShowPoster(std::shared_ptr<const engine::Sprite> poster, float seconds)
{
    // Without a sprite the poster image keeps its present picture and alpha.
    auto* image = poster_.Get();
    if (!image || !poster)
        return;
    image->SetSprite(std::move(poster));
    FadePoster(1, seconds);
}

void LoadingScreen::ShowBar()
{
    if (auto* bar = bar_.Get())
        bar->Show(true);
}

void LoadingScreen::SetProgress(float progress)
{
    if (auto* bar = bar_.Get())
        bar->SetProgress(std::clamp(progress, 0.0f, 1.0f));
}

void LoadingScreen::SetRemainingMinutes(float minutes)
{
    // Any value above 0 switches the bar to percentage and minutes; 0 brings back the plain
    // progress and the dots.
    if (auto* bar = bar_.Get())
        bar->SetRemaingTime(std::max(minutes, 0.0f));
}

void LoadingScreen::SetPercentage(float percent)
{
    if (auto* bar = bar_.Get())
        bar->SetPercentageProgress(std::clamp(percent, 0.0f, 100.0f));
}

float LoadingScreen::Progress() const
{
    auto* bar = bar_.Get();
    return bar ? bar->Progress() : 0;
}

float LoadingScreen::RemainingMinutes() const
{
    auto* bar = bar_.Get();
    return bar ? bar->RemaingTime() : 0;
}

float LoadingScreen::Percentage() const
{
    auto* bar = bar_.Get();
    return bar ? bar->PercentageProgress() : 0;
}

void LoadingScreen::Abort()
{
    if (auto* loader = ContentLoaderManager::Instance())
        loader->ForceAbortLoading();
}

void LoadingScreen::OnDestroy()
{
    groupTween_.Cancel();
    posterTween_.Cancel();
}

void LoadingScreen::FadeGroup(float alpha, float seconds)
{
    // Two fades must not drive the same alpha. The new one starts from the value reached so far:
    // opening at 0.6 during a fade-out runs from 0.6 to 1, without a jump.
    groupTween_.Cancel();
    auto* group = group_.Get();
    if (!group)
        return;
    if (seconds <= 0)
    {
        group->SetAlpha(alpha);
        return;
    }
    // The tween captures the handle, not the pointer, since the group may be gone by a later step.
    engine::Handle<engine::CanvasGroup> handle = group_;
    groupTween_ = engine::Tweens::Value(group->Alpha(), alpha, seconds,
                                        [handle](float value)
                                        {
                                            if (auto* alive = handle.Get())
                                                alive->SetAlpha(value);
                                        });
}

void LoadingScreen::FadePoster(float alpha, float seconds)
{
    posterTween_.Cancel();
    auto* image = poster_.Get();
    if (!image)
        return;
    engine::Handle<engine::UiImage> handle = poster_;
    auto set = [handle](float value)
    {
        if (auto* alive = handle.Get())
        {
            // The colour is read afresh and just its alpha replaced, so the poster keeps its tint.
            auto colour = alive->Colour();
            colour.a = value;
            alive->SetColour(colour);
        }
    };
    if (seconds <= 0)
    {
        set(alpha);
        return;
    }
    posterTween_ = engine::Tweens::Value(image->Colour().a, alpha, seconds, set);
}

} // namespace quillmere
