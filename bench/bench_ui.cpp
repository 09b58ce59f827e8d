// ui_frame_ms: main-thread time of a frame while a list of 2,000 widgets glides (median of 300 frames).
// idle_frames_drawn: frames drawn in 10 s of a still scene.
#include "engine/base/redraw.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "support/figures.h"

#include <string>
#include <vector>

namespace
{
using namespace engine;

RectTransform& Make(const std::string& name, RectTransform& parent, glm::vec2 size)
{
    // The cast holds because CreateWith<RectTransform> gives the new object that kind of
    // transform.
    auto& rect = static_cast<RectTransform&>(
        GameObject::CreateWith<RectTransform>(name, &parent.Owner()).GetTransform());
    rect.SetSizeDelta(size);
    return rect;
}

ScrollRect& BuildList(int rows)
{
    auto& root = GameObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    auto& canvas = static_cast<RectTransform&>(root.GetTransform());
    auto& view = Make("View", canvas, {1000, 1800});
    view.Owner().AddComponent<UiImage>().SetColour({0.1f, 0.12f, 0.2f, 1});
    view.Owner().AddComponent<RectMask>().SetCornerRadius(24);
    auto& content = Make("Content", view, {0, 0});
    // Anchored along the view's top edge with the pivot at its own top, the content takes the
    // view's width and grows downwards as the fitter sets its height.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& column = content.Owner().AddComponent<VerticalLayoutGroup>();
    column.SetChildForceExpand(true, false);
    // The column sets widths only; each row keeps its 150 units of height, so 2,000 rows and 1,999
    // gaps of 24 make 347,976 units.
    column.SetChildControlSize(true, false);
    column.SetSpacing(24);
    content.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    for (int i = 0; i < rows; ++i)
    {
        auto& row = Make("Row" + std::to_string(i), content, {100, 150});
        row.Owner().AddComponent<UiImage>().SetColour({0.9f, 0.85f, 0.75f, 1});
    }
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    return scroll;
}
} // namespace

int main()
{
    Engine engine(EngineOptions{.virtualClock = true});
    auto display = Display::Open(engine, {.size = {540, 960}});
    if (!display)
        return 1;
    UiSystem::Connect(*display);
    ScrollRect& scroll = BuildList(2000);
    // The first layout of the rows falls in these frames and is not timed.
    for (int i = 0; i < 10; ++i)
        engine.Frame();

    std::vector<double> frames;
    for (int i = 0; i < 300; ++i)
    {
        // A frame is a sixtieth of a second on the virtual clock, so flings start at frames 0, 60,
        // 120, 180 and 240. At 6,000 units a second, 300 frames cover at most 30,000 units, far
        // short of the list's end.
        if (i % 60 == 0)
            scroll.SetVelocity({0, 6000}); // a fresh fling each second keeps the list moving
        frames.push_back(bench::Milliseconds([&] { engine.Frame(); }));
    }
    bench::Figure("ui_frame_ms", bench::Median(frames));

    scroll.StopMovement();
    // Two seconds to settle, so that redraws left over from the glide are not counted as idle
    // ones.
    for (int i = 0; i < 120; ++i)
        engine.Frame();
    // The counter already holds the frames drawn above, so only the difference belongs to the
    // still scene.
    long before = engine.FramesDrawn();
    for (int i = 0; i < 600; ++i) // 10 s on the virtual clock
        engine.Frame();
    bench::Figure("idle_frames_drawn", static_cast<double>(engine.FramesDrawn() - before));
    return 0;
}
