#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace engine
{

class Canvas;
class Display;
class GameObject;
class Graphic;
class UiPainter;

// One graphic as the reader sees it: where it shows (its rectangle within the masks and the window, in
// window pixels with y up), how opaque it is, and whether it takes pointer hits.
struct SurveyItem
{
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    UiRect shown;
    float alpha = 1;
    bool hitTarget = false;
};

// Runs the UI in the engine's frame: input after the updates, and in the layout stage the screen fit of the
// canvases and the layout of what is dirty. Painting (only in frames that are drawn) goes through every
// canvas in sort order, then hierarchy order, culling what lies outside the window and the masks. It hooks
// into the engine when the first canvas is enabled.
class UiSystem
{
public:
    // The window's drawable size in pixels; the app passes it on at start and on every resize.
    static void SetScreenSize(glm::vec2 pixels);
    static glm::vec2 ScreenSize();
    // Paints the canvases in every frame the display draws, and follows its window's size.
    static void Connect(Display& display);
    // Paints every root canvas now; answers the number of graphics painted.
    static int Paint(UiPainter& painter);

    // Root canvases in drawing order.
    static std::vector<Canvas*> Canvases();
    // Graphics painted by the last frame drawn through a display.
    static int LastPaintCount();

    // Every active graphic that shows at all, in drawing order (last drawn last).
    static std::vector<SurveyItem> Survey();

    // Walks every root canvas in drawing order and collects what a world point hits, last drawn last.
    static void CollectHits(glm::vec2 world, std::uint32_t layerMask, std::vector<RaycastResult>& hits);

    static void Register(Canvas& canvas);
    static void Unregister(Canvas& canvas);
    // Connects to the current engine (done by the first canvas).
    static void Attach();
    static void Layout();
};

} // namespace engine
