#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class GenderChoiceDialog;

// The gender choice: a card over the dimmed story with a heading and one button per choice ("female",
// "male").
GenderChoiceDialog& BuildGenderChoiceDialog(engine::RectTransform& canvas);

// Registers "GenderChoiceDialog (Vesk)", which builds the card on a canvas of its own.
void RegisterGenderChoicePrefab();

} // namespace quillmere
