#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class PlayerInputDialog;

// The player-input sheet: a card in the upper half of the screen (clear of the on-screen keyboard) with
// the prompt, the text field and the confirm button, over a dimmed story.
PlayerInputDialog& BuildPlayerInputDialog(engine::RectTransform& canvas);

// Registers "Prefabs/PlayerInputDialog", which builds the sheet on a canvas of its own.
void RegisterPlayerInputPrefab();

} // namespace quillmere
