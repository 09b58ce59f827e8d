#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class GenderChoiceDialog;

// The gender choice: a card over the dimmed story with a heading, the two variants' characters side by side,
// and one button per choice under them ("female", "male").
GenderChoiceDialog& BuildGenderChoiceDialog(engine::RectTransform& canvas);

// Registers "GenderChoiceDialog (Vesk)", which builds the card on a canvas of its own.
void RegisterGenderChoicePrefab();

} // namespace quillmere
