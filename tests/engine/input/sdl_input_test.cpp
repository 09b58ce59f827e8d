/*
 * Builds SDL events by hand, passes them through SdlInput::Translate, and reads the outcome from
 * Input or from the engine's pause and quit state. Tests that read per-frame input call
 * Input::EndFrame first, so they begin with a fresh frame.
 */
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "support/engine_fixture.h"

#include <SDL.h>

namespace engine
{
namespace
{

class SdlInputTest : public testing_support::EngineTest
{
protected:
    void Send(SDL_Event event) { SdlInput::Translate(&event, Engine()); }
    static SDL_Event Button(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Window(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
};

TEST_F(SdlInputTest, ThePressAndReleaseOfOneFrameStayInOrder)
{
    Input::EndFrame();
    Send(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
    Send(Button(SDL_MOUSEBUTTONUP, 12, 21));
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].action, PointerAction::Down);
    EXPECT_EQ(Input::PointerEvents()[1].position, glm::vec2(12, 21));
    // Both events fall in one frame: the list keeps the press and the release, while the held
    // state already reflects the later one.
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndTextArrivesAsUtf8)
{
    Input::EndFrame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL_strlcpy keeps the copy within SDL's fixed-size array and null-terminates it. The three
    // bytes form one character and must come out unchanged.
    SDL_strlcpy(text.text.text, "\xE0\xA4\xA8", sizeof text.text.text); // न
    Send(text);
    EXPECT_TRUE(Input::KeyPressed(Key::Escape));
    EXPECT_EQ(Input::Text(), "\xE0\xA4\xA8");
}

TEST_F(SdlInputTest, FocusPausesAndClosingQuits)
{
    bool paused = false;
    // The handle has to stay in a variable, because the subscription ends when its holder is
    // destroyed.
    auto watch = Engine().PauseChanged.Subscribe([&](bool p) { paused = p; });
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(paused);
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(paused);
    Send(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Engine().QuitRequested());
}

} // namespace
} // namespace engine
