#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "text/engine/i18n_text.h"

#include <string>

namespace engine
{
class RectTransform;
}

namespace quillmere::widgets
{

class Fader;

// A short message near the bottom of the screen that fades in, stays a moment and fades out. A new message
// replaces the one showing. Taps pass through it.
class Toast : public engine::Component
{
public:
    static constexpr double ShowSeconds = 2.5;

    // Builds the toast inside `canvas` (a kit canvas).
    static Toast& Create(engine::RectTransform& canvas);
    void Show(const std::string& message);
    const std::string& Message() const;
    bool IsShowing() const;

private:
    engine::Routine Run();

    engine::Handle<I18NText> label_;
    engine::Handle<Fader> fader_;
    engine::RoutineHandle running_;
};

} // namespace quillmere::widgets
