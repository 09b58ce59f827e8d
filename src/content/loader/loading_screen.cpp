#include "content/loader/loading_screen.h"

#include "content/loader/content_loader_manager.h"
#include "engine/base/port.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/engine/ui_strings.h"
#include "text/widgets/layout.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace quillmere
{

namespace
{
} // namespace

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
    auto* image = poster_.Get();
    if (!image || !poster)
        return;
    image->SetSprite(std::move(poster));
    FadePoster(1, seconds);
}

void LoadingScreen::ShowBar()
{
    if (auto* bar = bar_.Get())
        bar->SetAlpha(1);
}

void LoadingScreen::SetProgress(float progress)
{
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    Refresh();
}

void LoadingScreen::SetRemainingMinutes(float minutes)
{
    minutes_ = std::max(minutes, 0.0f);
    Refresh();
}

void LoadingScreen::SetPercentage(float percent)
{
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    Refresh();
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
    groupTween_.Cancel();
    auto* group = group_.Get();
    if (!group)
        return;
    if (seconds <= 0)
    {
        group->SetAlpha(alpha);
        return;
    }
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

void LoadingScreen::Refresh()
{
    if (auto* fill = fill_.Get())
    {
        // The bar grows from the reading edge.
        if (widgets::RightToLeft())
            fill->SetAnchors({1 - progress_, 0}, {1, 1});
        else
            fill->SetAnchors({0, 0}, {progress_, 1});
    }
    if (auto* label = percentLabel_.Get())
        // The label reads the bar: the percentage output goes on adding up over the chunks of an episode
        // while the bar starts again for each, so a chunk's own screen would read "100%" at its start.
        label->SetText(fmt::format("{}%", int(std::lround(progress_ * 100))));
    if (auto* label = timeLabel_.Get())
    {
        std::string text;
        if (minutes_ >= 1)
            text = FormatUiString(UiString("__MinutesLeft", "{0} min left"),
                                  {std::to_string(int(std::ceil(minutes_)))});
        else if (minutes_ > 0)
            text = UiString("__UnderAMinuteLeft", "Less than a minute left");
        label->SetText(text);
    }
}

} // namespace quillmere
