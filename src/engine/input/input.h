#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine
{

enum class Key
{
    Unknown,
    Escape, // the back key
    Enter,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    A,
    C,
    D,
    S,
    V,
    W,
    X,
    Z,
    F11
};

struct KeyModifiers
{
    bool control = false;
    bool shift = false;
    bool alt = false;
};

enum class PointerAction
{
    Down,
    Move,
    Up
};

// One step of the pointer: the mouse is the finger. Positions are window pixels, origin top left.
struct PointerEvent
{
    PointerAction action;
    glm::vec2 position;
};

struct KeyEvent
{
    Key key;
    bool down;
    KeyModifiers modifiers;
};

// This frame's input, fed by the window (or by a test), read by the UI and by components. Events keep their
// order, so a press and a release within one frame still make a tap.
class Input
{
public:
    static glm::vec2 PointerPosition() { return state_.pointer; }
    static bool PointerHeld() { return state_.held; }
    static const std::vector<PointerEvent>& PointerEvents() { return state_.pointerEvents; }
    static glm::vec2 Wheel() { return state_.wheel; }
    static const std::vector<KeyEvent>& KeyEvents() { return state_.keyEvents; }
    static bool KeyPressed(Key key);
    static bool KeyHeld(Key key);
    static bool KeyReleased(Key key);
    // UTF-8 text typed this frame.
    static const std::string& Text() { return state_.text; }

    static void FeedPointer(PointerAction action, glm::vec2 position);
    static void FeedWheel(glm::vec2 delta) { state_.wheel += delta; }
    static void FeedKey(Key key, bool down, KeyModifiers modifiers = {});
    static void FeedText(const std::string& utf8) { state_.text += utf8; }

    // Called by the frame loop once a frame has seen its input; what arrives later belongs to the next frame.
    // Whether this frame brought no input and nothing is held down.
    static bool Idle();
    static void EndFrame();
    static void Reset() { state_ = State{}; }

private:
    struct State
    {
        glm::vec2 pointer{0};
        bool held = false;
        std::vector<PointerEvent> pointerEvents;
        glm::vec2 wheel{0};
        std::vector<KeyEvent> keyEvents;
        std::vector<Key> heldKeys;
        std::string text;
    };
    static State state_;
};

} // namespace engine
