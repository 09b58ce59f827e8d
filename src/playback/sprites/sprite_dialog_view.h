#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

class SpriteDialog;

// The gameplay scene's picture layers under `parent`, filling it: a plain ground, then background,
// foreground and absolute foreground, each with its cross-fade twin drawn over it. With `front`, the
// absolute foreground goes there instead (filling it), so that the scene can draw it over its dialogs.
SpriteDialog& CreateSpriteDialog(engine::GameObject& parent, engine::GameObject* front = nullptr);

// The same layers on a canvas of their own, drawn behind every other canvas, as a root of the open scene.
SpriteDialog& CreateSpriteDialogCanvas();

} // namespace quillmere
