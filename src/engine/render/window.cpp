/*
 * Opens the single SDL window with its OpenGL ES 3.0 context, paces its frames and pumps its
 * events. Create prepares the video system, makes the window and context, then publishes the
 * result through a file-wide pointer that the destructor clears. Size changes from events, SetSize
 * and full screen all pass through RefreshSize, which raises Resized only when the drawable size
 * differs. WaitForEvents sleeps either in SDL or on a condition variable, so Wake signals both.
 */
#include "engine/render/window.h"

#include "engine/base/log.h"
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>
#include <utility>

namespace engine
{
namespace
{
// Does not own the window: the caller of Create does, through its unique_ptr.
Window* openWindow = nullptr;

// Once loaded, the GL library stays loaded for the process: unloading Mesa at every window would leave its
// lasting allocations without names for the leak checker.
bool LoadVideo()
{
    // Set only once both steps below succeed, so a failed start is tried again by the next Create.
    static bool ready = false;
    if (ready)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Log::Error(fmt::format("The video system cannot start: {}", SDL_GetError()));
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0)
    {
        Log::Error(fmt::format("The GL library cannot be loaded: {}", SDL_GetError()));
        return false;
    }
    ready = true;
    return true;
}

std::optional<int> ParseSide(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "540px" parses as 540 and only
    // the check on `end` rejects it. Empty text comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 16384)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<glm::ivec2> Window::ParseSize(std::string_view text)
{
    // For "540x960" the split falls at 3, giving "540" and "960". A second x stays in the height's
    // text, where ParseSide refuses it.
    auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos)
        return std::nullopt;
    auto width = ParseSide(text.substr(0, cross));
    auto height = ParseSide(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return glm::ivec2{*width, *height};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options)
{
    if (openWindow)
    {
        Log::Error("A second window cannot be opened");
        return nullptr;
    }
    if (!LoadVideo())
        return nullptr;
    // SDL reads these attributes while it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!sdlWindow)
    {
        Log::Error(fmt::format("The window cannot be opened: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context)
    {
        Log::Error(fmt::format("No OpenGL ES 3.0 context: {}", SDL_GetError()));
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }
    // The private constructor is out of make_unique's reach. Once the two handles are stored, the
    // destructor is what releases them; before this point each failure cleans up by hand.
    auto window = std::unique_ptr<Window>(new Window());
    window->window_ = sdlWindow;
    window->context_ = context;
    const char* driver = SDL_GetCurrentVideoDriver();
    window->offscreen_ = driver && std::string_view(driver) == "offscreen";
    // Acts on the current context, which SDL_GL_CreateContext has just made this one.
    SDL_GL_SetSwapInterval(options.vsync && !window->offscreen_ ? 1 : 0);
    // Answers the value of -1 when SDL has no event types left; WaitForEvents and Wake both test
    // for that.
    window->wakeEvent_ = SDL_RegisterEvents(1);
    // Fills the size before the caller holds the window, so nobody can hear this first Resized;
    // the starting size is read from Size().
    window->RefreshSize();
    openWindow = window.get();
    detail::BeginGpuContext();
    return window;
}

Window::~Window()
{
    // Fences belong to the context, so they go while it still exists.
    for (void* fence : framesInFlight_)
        glDeleteSync(static_cast<GLsync>(fence));
    detail::EndGpuContext();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    openWindow = nullptr;
}

Window* Window::Current()
{
    return openWindow;
}

void Window::SetFullscreen(bool fullscreen)
{
    if (fullscreen == fullscreen_)
        return;
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_),
                                fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        Log::Warning(
            fmt::format("Full screen cannot be {}: {}", fullscreen ? "entered" : "left", SDL_GetError()));
        return;
    }
    fullscreen_ = fullscreen;
    RefreshSize();
}

void Window::RefreshSize()
{
    int width = 0;
    int height = 0;
    // On a high-density display this can exceed the window's own size: 540x960 may draw at
    // 1080x1920.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
    glm::ivec2 size{width, height};
    if (size == size_)
        return;
    // Stored before the event is raised, so a handler that calls Size() gets the new value.
    size_ = size;
    Resized.Raise(size_);
}

void Window::SetSize(glm::ivec2 size)
{
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_), size.x, size.y);
    RefreshSize();
}

// The driver may queue frames without end where nothing paces the swap (no vertical sync, an off-screen
// window, a software renderer): each frame would then cost only its commands and the queue would grow. Two
// frames in flight at most keep the loop in step with what is really drawn.
void Window::SwapBuffers()
{
    constexpr std::size_t MostFramesInFlight = 2;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // Signalled once the GPU has completed the commands issued before it, this frame's included.
    framesInFlight_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // The third swap in a row waits for the first frame's fence, the fourth for the second's.
    while (framesInFlight_.size() > MostFramesInFlight)
    {
        auto fence = static_cast<GLsync>(framesInFlight_.front());
        framesInFlight_.pop_front();
        // The flush bit makes sure the fence itself reaches the GPU. The timeout is in
        // nanoseconds, so a stalled driver holds the loop for one second per fence at most.
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, std::uint64_t{1'000'000'000});
        glDeleteSync(fence);
    }
}

void Window::PollEvents(const std::function<void(const void* sdlEvent)>& handler)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        // A wake event has done its work by ending the sleep, so the handler does not see it.
        if (event.type == wakeEvent_)
            continue;
        if (event.type == SDL_QUIT)
            quitRequested_ = true;
        else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                   event.window.event == SDL_WINDOWEVENT_RESIZED))
            RefreshSize();
        if (handler)
            handler(&event);
    }
}

void Window::WaitForEvents(std::chrono::steady_clock::time_point until)
{
    // Rounded up: with 0.3 ms left, rounding down would give 0 and return before the time has
    // come.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return;
    const Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(window_));
    // SDL can sleep on the display's connection only for a window that shows; for any other it would look
    // for events every millisecond.
    if (offscreen_ || (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0 ||
        wakeEvent_ == static_cast<std::uint32_t>(-1))
    {
        std::unique_lock lock(sleepMutex_);
        // Taking the flag uses up the wake. One asked before the sleep began is still set and ends
        // it at once.
        woken_.wait_until(lock, until, [this] { return std::exchange(wakeAsked_, false); });
        return;
    }
    // With a null event SDL leaves what arrived in the queue for PollEvents. The cap means a
    // longer wait returns after a minute, before `until`.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(left.count(), 60'000)));
}

void Window::Wake()
{
    {
        // The flag changes under the lock, so a sleeper cannot miss it between testing the flag
        // and starting to wait.
        std::lock_guard lock(sleepMutex_);
        wakeAsked_ = true;
    }
    woken_.notify_one();
    if (wakeEvent_ != static_cast<std::uint32_t>(-1))
    {
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }
}

} // namespace engine
