/*
 * Builds and drives the episode loading bar, plus a separate label that shows the same "Loading"
 * dots. Create lays out the widgets and hands their handles to the component. From then on Update
 * reads three progress values, which callers set directly or report through the shared
 * LoaderProgress holders. A remaining time above 0 selects the download display; otherwise the
 * plain progress and the dots are shown. Both displays of the bar share one last tick time, taken
 * from the real-time clock.
 */
#include "content/loader/loading_bar.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/label.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

#include <cmath>

namespace quillmere
{
namespace
{
// "#,###": a whole number with group separators, nothing for 0.
std::string Grouped(long long value)
{
    if (value == 0)
        return {};
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        // A comma goes in where the digits still to come, this one included, are a multiple of
        // three: 1234567 has 7 digits, so commas precede i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
} // namespace

LoadingBar& LoadingBar::Create(engine::RectTransform& parent, float width)
{
    const auto& theme = widgets::CurrentTheme();
    auto& root = widgets::NewRect("LoadingBar", parent);
    root.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Of the 120 units of height the track takes the top 24 and the text the bottom 72, which
    // leaves a gap of 24 between them.
    root.SetSizeDelta({width, 120});
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    auto& track = widgets::NewRect("Track", root);
    track.SetAnchors({0, 1}, {1, 1});
    track.SetPivot({0.5f, 1});
    track.SetSizeDelta({0, 24});
    auto& trackImage = track.Owner().AddComponent<engine::UiImage>();
    trackImage.SetSprite(theme.Rounded(12));
    trackImage.SetType(engine::UiImage::Type::Sliced);
    trackImage.SetColour(theme.colours.raisedHigh);
    // The track's rounded mask gives the square fill its round ends.
    track.Owner().AddComponent<engine::RectMask>().SetCornerRadius(12);
    auto& fill = widgets::NewRect("Fill", track);
    auto& fillImage = fill.Owner().AddComponent<engine::UiImage>();
    fillImage.SetType(engine::UiImage::Type::Filled);
    fillImage.SetFillMethod(engine::UiImage::FillMethod::Horizontal, 0);
    fillImage.SetFillAmount(0);
    fillImage.SetColour(theme.colours.accent);
    auto& textRect = widgets::NewRect("Text", root);
    textRect.SetAnchors({0, 0}, {1, 0});
    textRect.SetPivot({0.5f, 0});
    textRect.SetSizeDelta({0, 72});
    auto& label = widgets::MakeLabel(textRect, " ",
                                     {.size = theme.type.caption,
                                      .colour = theme.colours.textMuted,
                                      .alignment = engine::Alignment::MiddleCentre,
                                      .readingEdge = false});
    label.Owner().GetComponent<engine::RectTransform>()->Stretch();
    auto& bar = root.Owner().AddComponent<LoadingBar>();
    bar.canvasGroup = group;
    bar.imageComponent = fillImage;
    bar.textComponentRemaing = engine::Handle<engine::TextLabel>(&label);
    return bar;
}

void LoadingBar::Show(bool shown)
{
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group, shown, false);
}

std::string LoadingBar::RemainingText(float percentage, float minutes)
{
    // The percentage is cut to a whole number and the minutes are rounded, so 42.7 and 1.8 give
    // "42% | 2 min remaining ". Below one minute the wording changes, so Grouped is not asked for
    // 0 minutes.
    std::string shown = Grouped(static_cast<long long>(percentage));
    if (minutes >= 1)
        return shown + "% | " + Grouped(static_cast<long long>(std::rint(minutes))) + " min remaining ";
    return shown + "% | Few seconds left ";
}

void LoadingBar::SetText(const std::string& text)
{
    if (auto* label = textComponentRemaing.Get())
        label->SetText(text);
}

void LoadingBar::Update()
{
    double now = engine::Time::RealtimeSinceStartup();
    if (RemaingTime() > 0)
    {
        float percentage = std::fmod(PercentageProgress(), 100.0f);
        if (percentage == 0)
            return;
        if (lastTick_ < 0)
        {
            lastTick_ = now;
            return;
        }
        if (now - lastTick_ < TickIntervalTime)
        {
            engine::Engine::FrameDueAt(engine::Timeline::Real, lastTick_ + TickIntervalTime);
            return;
        }
        lastTick_ = now;
        // The larger of the new and the last shown value wins: a report of 35 after 40 keeps 40 on
        // the bar.
        currentProgress_ = std::max(percentage, lastPercentageProgress_);
        lastPercentageProgress_ = currentProgress_;
        SetText(RemainingText(currentProgress_, RemaingTime()));
        if (auto* image = imageComponent.Get())
            image->SetFillAmount(std::fmod(currentProgress_ / 100.0f, 1.0f));
        return;
    }
    // Forgetting the last percentage lets the next timed download start from its own value instead
    // of being held at the old maximum.
    lastPercentageProgress_ = 0;
    if (auto* image = imageComponent.Get())
        image->SetFillAmount(Progress());
    std::string text;
    if (LoadingText::Tick(now, lastTick_, tickInterval, elipsisCount_, text))
        SetText(text);
}

bool LoadingText::Tick(double now, double& lastTick, float interval, int& dots, std::string& text)
{
    if (lastTick < 0)
    {
        lastTick = now;
        return false;
    }
    if (now - lastTick < interval)
    {
        // Asks for a frame when the tick falls due, so the dots need not wait for something else
        // to cause one.
        engine::Engine::FrameDueAt(engine::Timeline::Real, lastTick + interval);
        return false;
    }
    lastTick = now;
    // The text is made before the count moves on, so the first one has no dots. At 0.4 s a step
    // the five texts repeat every 2 s.
    text = "Loading" + std::string(static_cast<std::size_t>(dots), '.');
    dots = (dots + 1) % 5;
    return true;
}

void LoadingText::Update()
{
    std::string text;
    if (Tick(engine::Time::RealtimeSinceStartup(), lastTick_, tickInterval, dots_, text))
        if (auto* label = textComponent.Get())
            label->SetText(text);
}

} // namespace quillmere
