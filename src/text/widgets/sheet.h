#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "text/widgets/part.h"

#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
}

namespace quillmere::widgets
{

// Shows and hides a view by fading its canvas group; while hidden the view takes no taps. Starts hidden.
class Fader : public engine::Component
{
public:
    void Awake() override;
    void Show(bool animate = true);
    void Hide(bool animate = true);
    bool IsShown() const { return shown_; }
    engine::CanvasGroup& Group() const { return *group_; }

private:
    void FadeTo(float alpha, bool animate);

    engine::CanvasGroup* group_ = nullptr;
    bool shown_ = false;
    engine::Tween tween_;
};

enum class SheetPlacement
{
    // Rises from the bottom edge, full width.
    Bottom,
    // A card in the middle of the screen.
    Centre
};

// A modal view over a dimmed scrim that swallows taps: its parts in a column on a rounded panel. Built
// hidden, filling `parent` (a canvas); show it through its Fader. Answers the panel.
template <class... Parts>
engine::RectTransform& Sheet(engine::RectTransform& parent, const std::string& name, SheetPlacement placement,
                             const Parts&... parts);
engine::RectTransform& SheetOf(engine::RectTransform& parent, const std::string& name,
                               SheetPlacement placement, const std::vector<Part>& parts);
// The fader of the sheet a panel belongs to.
Fader& SheetFader(engine::RectTransform& panel);

template <class... Parts>
engine::RectTransform& Sheet(engine::RectTransform& parent, const std::string& name, SheetPlacement placement,
                             const Parts&... parts)
{
    return SheetOf(parent, name, placement, std::vector<Part>{Part(parts)...});
}

// A screen-space canvas of the kit's 1080 x 1920 design, drawn above canvases of lower order.
engine::RectTransform& MakeCanvas(const std::string& name, int sortOrder);

} // namespace quillmere::widgets
