#pragma once

namespace engine
{

class Display;

// Draws the world, through the main camera, under the user interface: connect it before the UI system, so
// that it paints first in every drawn frame. Without an enabled camera nothing of the world is drawn.
class WorldSystem
{
public:
    static void Connect(Display& display);
    static void Disconnect();
};

} // namespace engine
