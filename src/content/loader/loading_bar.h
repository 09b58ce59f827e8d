#pragma once

#include "content/loader/loader_progress.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace engine
{
class CanvasGroup;
class RectTransform;
class TextLabel;
class UiImage;
} // namespace engine

namespace quillmere
{

// The episode loading bar: a fill and a line of text. While a download reports a remaining time, the text
// shows the percentage (which never goes back) and the minutes left, refreshed every 0.2 s of real time;
// otherwise the fill follows the plain progress and the text cycles "Loading" with up to four dots.
class LoadingBar : public engine::Component
{
public:
    // A bar `width` units wide in `parent`: a rounded track, its fill and the text below.
    static LoadingBar& Create(engine::RectTransform& parent, float width = 840);

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::UiImage> imageComponent;
    engine::Handle<engine::TextLabel> textComponentRemaing;
    float tickInterval = 0.4f;
    static constexpr float TickIntervalTime = 0.2f;

    float Progress() const { return loaderProgress_->Progress; }
    void SetProgress(float value) { loaderProgress_->Progress = value; }
    float PercentageProgress() const { return percentageProgress_->Progress; }
    void SetPercentageProgress(float value) { percentageProgress_->Progress = value; }
    float RemaingTime() const { return remaingTime_->Progress; }
    void SetRemaingTime(float value) { remaingTime_->Progress = value; }
    const std::shared_ptr<LoaderProgress>& GetLoaderProgress() const { return loaderProgress_; }
    const std::shared_ptr<LoaderProgress>& PercentageProgressLoader() const { return percentageProgress_; }
    const std::shared_ptr<LoaderProgress>& RemaingTimeLoader() const { return remaingTime_; }
    void Show(bool shown);

    void Update() override;
    // The text for a shown percentage and the minutes left.
    static std::string RemainingText(float percentage, float minutes);

private:
    void SetText(const std::string& text);

    std::shared_ptr<LoaderProgress> loaderProgress_ = std::make_shared<LoaderProgress>();
    std::shared_ptr<LoaderProgress> percentageProgress_ = std::make_shared<LoaderProgress>();
    std::shared_ptr<LoaderProgress> remaingTime_ = std::make_shared<LoaderProgress>();
    double lastTick_ = -1;
    int elipsisCount_ = 0;
    float lastPercentageProgress_ = 0;
    float currentProgress_ = 0;
};

// "Loading" followed by 0 to 4 dots, one more every `tickInterval` seconds of real time.
class LoadingText : public engine::Component
{
public:
    engine::Handle<engine::TextLabel> textComponent;
    float tickInterval = 0.4f;

    void Update() override;
    // Advances the dots when the interval has passed; the first call only notes the time.
    static bool Tick(double now, double& lastTick, float interval, int& dots, std::string& text);

private:
    double lastTick_ = -1;
    int dots_ = 0;
};

} // namespace quillmere
