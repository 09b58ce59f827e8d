/*
 * Ties a window and its renderer to an engine's frame stages: the input stage polls window events
 * and passes them on to be translated, and the draw stage paints a frame and presents it. A resize
 * only requests a redraw, so the painting itself waits for a draw stage. The stage callbacks hold
 * a raw pointer to the display, so the destructor cancels them before it releases the renderer and
 * then the window.
 */
#include "engine/runtime/display.h"

#include "engine/base/main_thread.h"
#include "engine/base/redraw.h"
#include "engine/input/sdl_input.h"
#include "engine/runtime/engine.h"

namespace engine
{

std::unique_ptr<Display> Display::Open(Engine& engine, const WindowOptions& options)
{
    auto window = Window::Create(options);
    if (!window)
        return nullptr;
    std::unique_ptr<Display> display(new Display);
    display->engine_ = &engine;
    display->window_ = std::move(window);
    display->renderer_ = std::make_unique<Renderer>(*display->window_);
    // The callbacks capture the heap object, whose address stays the same when the unique_ptr is
    // returned to the caller.
    Display* self = display.get();
    display->input_ =
        engine.OnStage(FrameStage::Input,
                       [self]
                       {
                           self->window_->PollEvents([self](const void* event)
                                                     { SdlInput::Translate(event, *self->engine_); });
                           if (self->window_->QuitRequested())
                               self->engine_->RequestQuit();
                       });
    display->draw_ = engine.OnStage(FrameStage::Draw, [self] { self->Draw(true); });
    display->resized_ = display->window_->Resized.Subscribe([](glm::ivec2) { Redraw::Request(); });
    // A window on a display also wakes the idle loop with its events; an offscreen one has none to wait for.
    if (!display->window_->Offscreen())
    {
        Window* window = display->window_.get();
        MainThread::SetWaker([window] { window->Wake(); });
        engine.SetSleep(
            [window](std::chrono::steady_clock::time_point until)
            { MainThread::WaitForWork(until, [window](auto time) { window->WaitForEvents(time); }); });
    }
    return display;
}

Display::~Display()
{
    // Subscriptions first: nothing may paint through a renderer that is going away.
    if (!window_->Offscreen())
    {
        MainThread::SetWaker(nullptr);
        // The engine may already be gone, or another may have become the instance. The test
        // compares pointers only, and engine_ is followed only on a match.
        if (Engine::Instance() == engine_)
            engine_->SetSleep(nullptr);
    }
    input_.Cancel();
    draw_.Cancel();
    resized_.Cancel();
    renderer_.reset();
    window_.reset();
}

void Display::Draw(bool present)
{
    renderer_->SetTarget(nullptr);
    renderer_->Begin(Renderer::PixelProjection(glm::vec2(window_->Size())));
    renderer_->Clear(background_);
    Paint.Raise(*renderer_);
    renderer_->End();
    if (present)
        renderer_->Present();
}

Image Display::Capture()
{
    // Painting happens here whether or not a redraw was requested. Presenting is held back so that
    // the picture is read before the frame is handed to the window.
    Draw(false);
    Image shot = renderer_->Screenshot();
    renderer_->Present();
    return shot;
}

bool Display::SaveScreenshot(const std::string& path)
{
    return SavePng(Capture(), path);
}

} // namespace engine
