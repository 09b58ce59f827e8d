#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

class SpriteDialog;

// The gameplay scene's picture layers under `parent`, filling it: a plain ground, then background,
// foreground and absolute foreground, each with its cross-fade twin drawn over it.
SpriteDialog& CreateSpriteDialog(engine::GameObject& parent);

// The same layers on a canvas of their own, drawn behind every other canvas, as a root of the open scene.
SpriteDialog& CreateSpriteDialogCanvas();

} // namespace quillmere
