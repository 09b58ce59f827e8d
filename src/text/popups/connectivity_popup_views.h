#pragma once

#include "core/ports/connectivity_popups.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine
{
class RectTransform;
}

namespace quillmere
{

namespace widgets
{
class Fader;
}

// The drawn connectivity popups: the recoverable warning, which the reader may dismiss, and the fatal
// popup, whose one button retries from the start. Captions are UI-string keys with English built in, and
// labels fall back to the system's fonts, so that the fatal popup draws before any language or font has been
// fetched. Serves ConnectivityPopups while it lives.
class ConnectivityPopupViews : public engine::Component, public ConnectivityPopups
{
public:
    // The popups' canvas, above the app's screens and the episode loading screen (900), which would
    // otherwise hide a failure met while an episode loads. Both popups are built, inactive until Activate,
    // when the first is shown: most starts show neither.
    static ConnectivityPopupViews& Create(int sortOrder = 940);

    void Activate() override;
    void ShowWarning() override;
    void HideWarning() override;
    void ShowFatal() override;
    void HideFatal() override;

    bool WarningShown() const;
    bool FatalShown() const;

    void OnDestroy() override;

private:
    void DismissWarning();
    void Retry() { RetryTapped.Raise(); }
    void Build();

    engine::Handle<widgets::Fader> warning_;
    engine::Handle<widgets::Fader> fatal_;
    bool built_ = false;
    bool activated_ = false;
};

} // namespace quillmere
