#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class CharacterSwitcherDialog;
class OutfitSwitcherDialog;
class WardrobeDialog;
class WardrobeHUDButton;

// The choosing screens of the gameplay scene, each filling `canvas` and hidden until opened.
OutfitSwitcherDialog& BuildOutfitSwitcherDialog(engine::RectTransform& canvas);
CharacterSwitcherDialog& BuildCharacterSwitcherDialog(engine::RectTransform& canvas);
WardrobeDialog& BuildWardrobeDialog(engine::RectTransform& canvas);
// The round wardrobe button at the top of the gameplay screen.
WardrobeHUDButton& BuildWardrobeHUDButton(engine::RectTransform& canvas);
// Lets an outfit choice make its dialog when the scene has none (on a canvas of its own).
void RegisterOutfitDialogPrefab();

} // namespace quillmere
