#pragma once

#include "engine/base/event.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex.h"
#include "engine/render/window.h"

#include <memory>
#include <string>

namespace engine
{

class Engine;

// The window and renderer of a running engine: window events become input each frame, and each frame that
// asked for a redraw is painted by every subscriber of Paint, in subscription order, and shown.
class Display
{
public:
    // Logs the reason and answers null when no window can be opened.
    static std::unique_ptr<Display> Open(Engine& engine, const WindowOptions& options = {});
    ~Display();

    Window& GetWindow() { return *window_; }
    Renderer& GetRenderer() { return *renderer_; }

    // Raised inside the draw stage, between the renderer's Begin (a y-down pixel projection of the window,
    // cleared to the background) and its Present.
    Event<Renderer&> Paint;
    void SetBackground(Colour colour) { background_ = colour; }

    // Paints a frame now and answers what it shows (tests and journeys take their pictures so).
    Image Capture();
    // Captures and writes a PNG; answers whether it was written.
    bool SaveScreenshot(const std::string& path);

private:
    Display() = default;
    void Draw(bool present);

    Engine* engine_ = nullptr;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    Colour background_{0.05f, 0.07f, 0.14f, 1.0f};
    Subscription input_;
    Subscription draw_;
    Subscription resized_;
};

} // namespace engine
