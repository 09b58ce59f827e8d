#pragma once

namespace engine
{

class Engine;

// Turns one SDL event into this frame's input: the mouse is the finger, the wheel scrolls, Escape is the back
// key; losing focus pauses the engine and regaining it resumes; closing the window quits.
class SdlInput
{
public:
    static void Translate(const void* sdlEvent, Engine& engine);
};

} // namespace engine
