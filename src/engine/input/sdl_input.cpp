/*
 * Sorts each SDL event by its type and hands it on: mouse, wheel, key and text events go to the
 * static Input feeds, window and quit events to the Engine passed in. Two helpers first turn SDL's
 * key codes and modifier bits into the engine's own types. Nothing is remembered here between
 * events.
 */
#include "engine/input/sdl_input.h"

#include "engine/input/input.h"
#include "engine/runtime/engine.h"

#include <SDL.h>

namespace engine
{
namespace
{
// Goes by keycode, so by the letter the keyboard layout yields and not by the key's place on the
// board. Codes without a case become Key::Unknown, which Translate drops, so a new key needs a
// case here before Input can see it.
Key ToKey(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_ESCAPE:
    // SDL reports Android's back button as this code.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_a:
        return Key::A;
    case SDLK_c:
        return Key::C;
    case SDLK_d:
        return Key::D;
    case SDLK_s:
        return Key::S;
    case SDLK_v:
        return Key::V;
    case SDLK_w:
        return Key::W;
    case SDLK_x:
        return Key::X;
    case SDLK_z:
        return Key::Z;
    case SDLK_F11:
        return Key::F11;
    default:
        return Key::Unknown;
    }
}

KeyModifiers ToModifiers(Uint16 mod)
{
    // Each KMOD mask joins the left and right bits, so either side counts: right Ctrl alone is
    // 0x80, and 0x80 & 0xC0 is not 0.
    return {
        .control = (mod & KMOD_CTRL) != 0, .shift = (mod & KMOD_SHIFT) != 0, .alt = (mod & KMOD_ALT) != 0};
}
} // namespace

void SdlInput::Translate(const void* sdlEvent, Engine& engine)
{
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            Input::FeedPointer(PointerAction::Down, {event.button.x, event.button.y});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            Input::FeedPointer(PointerAction::Up, {event.button.x, event.button.y});
        break;
    case SDL_MOUSEMOTION:
        Input::FeedPointer(PointerAction::Move, {event.motion.x, event.motion.y});
        break;
    case SDL_MOUSEWHEEL:
        Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Holding a key makes SDL repeat SDL_KEYDOWN, and the repeats are fed on as further
        // presses.
        if (Key key = ToKey(event.key.keysym.sym); key != Key::Unknown)
            Input::FeedKey(key, event.type == SDL_KEYDOWN, ToModifiers(event.key.keysym.mod));
        break;
    case SDL_TEXTINPUT:
        Input::FeedText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            engine.SetPaused(true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            engine.SetPaused(false);
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            engine.RequestQuit();
        break;
    case SDL_QUIT:
        engine.RequestQuit();
        break;
    default:
        break;
    }
}

} // namespace engine
