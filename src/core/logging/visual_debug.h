#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <string_view>
#include <vector>

namespace engine
{
class CanvasGroup;
class TextLabel;
enum class LogLevel;
} // namespace engine

namespace quillmere
{

// A development overlay of the engine's log. While enabled it keeps its object across scene loads and adds
// every line but warnings to its labels, errors in red (labels of the text engine read the colour markup).
// The first scene destroys it, so it lives only in development set-ups.
class VisualDebug : public engine::Component
{
public:
    std::vector<engine::Handle<engine::TextLabel>> textComponents;
    engine::Handle<engine::TextLabel> hideButtonText;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void OnEnable() override;
    void OnDisable() override;
    // Hides the overlay at once while it shows (the button then reads "Show"), else shows it ("Hide").
    void ToggleShow();

private:
    void Append(engine::LogLevel level, std::string_view message);

    engine::Subscription sink_;
};

} // namespace quillmere
