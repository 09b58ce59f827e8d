// The least a program of this engine does before it can answer a tap: it opens the app's window, draws its
// frames and answers the remote control, nothing else. The start-up figure is measured against it.
#include "engine/automation/remote_control.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"

int main()
{
    engine::Engine engine;
    auto display = engine::Display::Open(engine, {.title = "Quillmere", .size = {540, 960}});
    if (!display)
        return 1;
    engine::RemoteControl::ConnectFromEnvironment(engine, *display);
    engine.Run();
    engine::RemoteControl::Disconnect();
    return 0;
}
