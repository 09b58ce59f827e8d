#pragma once

#include <memory>

namespace engine
{

class Display;
class Engine;

// Lets a driving process use the app as a person would, through what is on screen: it sends one command a
// line over a socket and gets one answer a line ("ok ..." or "error ..."), given inside the frame loop once
// the command has acted. The socket is inherited; its number is in the environment variable QM_REMOTE_FD.
// Without that variable nothing listens and this costs nothing.
//
//   tap X Y                 a press and, a frame later, a release at a window pixel (y down)
//   drag X1 Y1 X2 Y2 STEPS  a press, STEPS moves a frame apart, a release
//   key NAME                a key press and release (escape, enter, backspace, tab, left, right, up, down)
//   text UTF8               typed text
//   wheel DY                a scroll of the wheel
//   find "TEXT" | #NAME     "ok X Y W H" for the first visible text containing TEXT, or object named NAME,
//                           that nothing opaque covers (window pixels, y down), else "ok none"
//   dump                    "ok N", then N lines "TEXT<TAB>#NAME<TAB>X Y W H" of the visible texts
//   shot PATH               writes a picture of the window
//   focus 0|1               loses or regains the window's focus (pause and resume)
//   disk full|healthy       from now on every file write, sync, link and rename fails as on a full disk,
//                           or none does
//   quit                    closes the app as the window's close button does
class RemoteControl
{
public:
    // Starts listening when the environment asks for it; answers whether it does.
    static bool ConnectFromEnvironment(Engine& engine, Display& display);
    static void Disconnect();
};

} // namespace engine
