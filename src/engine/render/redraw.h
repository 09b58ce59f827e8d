#pragma once

namespace engine
{

// Whatever changes something visible (a widget, a sprite, a label's texture) requests a redraw; the frame
// loop consumes the request and draws the frame only when there was one, so an unchanged screen costs no
// drawing. Safe to call from any thread.
void RequestRedraw();
// Answers whether a redraw was requested since the last call, and clears the request.
bool ConsumeRedraw();
// Answers without clearing.
bool RedrawRequested();

} // namespace engine
