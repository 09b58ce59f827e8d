/*
 * Collects the events fed during a frame and answers queries from them until EndFrame clears them.
 * The pointer's position and the held keys and button outlive the frame and change only through
 * later events or Reset.
 */
#include "engine/input/input.h"

#include "engine/base/redraw.h"

#include <algorithm>

namespace engine
{

Input::State Input::state_;

bool Input::KeyPressed(Key key)
{
    // A key that goes down and up within one frame reads as both pressed and released, though it
    // is no longer held.
    return std::any_of(state_.keyEvents.begin(), state_.keyEvents.end(),
                       [key](const KeyEvent& e) { return e.key == key && e.down; });
}

bool Input::KeyReleased(Key key)
{
    return std::any_of(state_.keyEvents.begin(), state_.keyEvents.end(),
                       [key](const KeyEvent& e) { return e.key == key && !e.down; });
}

bool Input::KeyHeld(Key key)
{
    return std::find(state_.heldKeys.begin(), state_.heldKeys.end(), key) != state_.heldKeys.end();
}

void Input::FeedPointer(PointerAction action, glm::vec2 position)
{
    state_.pointer = position;
    if (action == PointerAction::Down)
        state_.held = true;
    else if (action == PointerAction::Up)
        state_.held = false;
    state_.pointerEvents.push_back({action, position});
}

void Input::FeedKey(Key key, bool down, KeyModifiers modifiers)
{
    state_.keyEvents.push_back({key, down, modifiers});
    // Erased before it is added, so repeated downs leave a single entry and one release ends the
    // hold.
    std::erase(state_.heldKeys, key);
    if (down)
        state_.heldKeys.push_back(key);
}

bool Input::Idle()
{
    return !state_.held && state_.heldKeys.empty() && state_.pointerEvents.empty() &&
           state_.keyEvents.empty() && state_.wheel == glm::vec2(0) && state_.text.empty();
}

void Input::EndFrame()
{
    state_.pointerEvents.clear();
    state_.keyEvents.clear();
    state_.wheel = {0, 0};
    state_.text.clear();
}

} // namespace engine
