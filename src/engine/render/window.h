#pragma once

#include "engine/base/event.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

struct WindowOptions
{
    std::string title = "Quillmere";
    // Pixels; the app's `--size WxH` (see Window::ParseSize).
    glm::ivec2 size{540, 960};
    bool resizable = true;
    // Vertical sync; always off under the offscreen video driver, where nothing waits for a display.
    bool vsync = true;
};

// The app's one window and its OpenGL ES 3.0 context. With SDL_VIDEODRIVER=offscreen it has no display but a
// real context, for tests, journeys and benches. There is one window at a time: GPU objects belong to its
// context and are forgotten when it closes.
class Window
{
public:
    // Logs an error and answers null when the window or the context cannot be made, or one already exists.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    // "540x960" → (540, 960); anything else, or a side outside 1 to 16384, answers nothing.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
    // The open window; none before one is made or after it closes.
    static Window* Current();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels.
    glm::ivec2 Size() const { return size_; }
    bool Offscreen() const { return offscreen_; }
    bool QuitRequested() const { return quitRequested_; }

    void SetSize(glm::ivec2 size);
    // Full screen on the window's display at the desktop's size, or back to a plain window. A display that
    // refuses keeps the window as it was and logs a warning.
    bool IsFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void SwapBuffers();

    // Drains the SDL event queue. Each event reaches `handler` as a pointer to its SDL_Event (the input
    // folder reads it); before that the window notes size changes (raising Resized) and quit requests.
    void PollEvents(const std::function<void(const void* sdlEvent)>& handler);
    // Sleeps until an event comes, Wake is called, or the time comes. Only a window that shows waits on its
    // display: an offscreen, hidden or minimised one sleeps the time out (Wake still ends it early).
    void WaitForEvents(std::chrono::steady_clock::time_point until);
    // Ends a WaitForEvents from any thread.
    void Wake();

    // Raised with the new drawable size.
    Event<glm::ivec2> Resized;

private:
    Window() = default;
    void RefreshSize();

    void* window_ = nullptr;
    void* context_ = nullptr;
    // A fence after each of the frames handed to the driver and not yet drawn by it.
    std::deque<void*> framesInFlight_;
    glm::ivec2 size_{0, 0};
    bool offscreen_ = false;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    std::uint32_t wakeEvent_ = 0;
    std::mutex sleepMutex_;
    std::condition_variable woken_;
    bool wakeAsked_ = false;
};

} // namespace engine
