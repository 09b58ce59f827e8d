#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "playback/ports/gem_readout_view.h"

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class I18NText;
namespace widgets
{
class Fader;
}

// The gem balance over an episode while a priced choice or outfit shows. Follows every balance change while
// enabled, also while hidden, so it is right when shown again. Connects itself as the readout playback asks
// for while it exists.
class GemReadout : public engine::Component, public GemReadoutView
{
public:
    // The pill in the screen's upper reading-end corner of `parent` (a canvas), hidden.
    static GemReadout& Create(engine::RectTransform& parent);

    engine::Handle<I18NText> readoutText;
    engine::Handle<widgets::Fader> canvasGroup;

    void Show() override;
    void Hide() override;
    void OnGemsUpdated(int gems);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Subscription gemsUpdated_;
};

} // namespace quillmere
