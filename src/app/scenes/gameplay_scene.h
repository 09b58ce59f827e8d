#pragma once

namespace engine
{
class GameObject;
class Registry;
class RectTransform;
} // namespace engine

namespace quillmere
{

class BehaviourDialog;
class CharacterSwitcherDialog;
class ExitGameplayLoader;
class GemReadout;
class GameplayManager;
class GenderChoiceDialog;
class HUDButtonsManager;
class InventoryDialog;
class InventoryManager;
class MenuDialog;
class ModalManager;
class OutfitSwitcherDialog;
class PlayerInputDialog;
class SayDialog;
class SpriteDialog;
class StoryCast;
class TouchNotification;
class WardrobeDialog;
class WardrobeHUDButton;
class WardrobeManager;

// What the gameplay scene is made of, for the views that add to it. In drawing order: the story's pictures
// (backmost), the progress bar, the tap hint, the say and menu dialogs, the pictures of the absolute
// foreground, the gameplay buttons, the player input, the gender choice, the inventory, the behaviour popup,
// the wardrobe's screens and the restart offered to a stuck reader; the gem balance, the story's modals (the
// not-enough-gems modal) and, above them all, the way out are on canvases of their own. Its say dialog,
// picture layers and gameplay buttons are linked objects that a story names by tag.
struct GameplayScene
{
    GameplayManager* manager = nullptr;
    engine::RectTransform* canvas = nullptr;
    SpriteDialog* sprites = nullptr;
    engine::RectTransform* progressBar = nullptr;
    SayDialog* say = nullptr;
    MenuDialog* menu = nullptr;
    TouchNotification* tapHint = nullptr;
    HUDButtonsManager* hud = nullptr;
    PlayerInputDialog* playerInput = nullptr;
    GenderChoiceDialog* genderChoice = nullptr;
    InventoryManager* inventory = nullptr;
    InventoryDialog* inventoryDialog = nullptr;
    BehaviourDialog* behaviours = nullptr;
    WardrobeManager* wardrobe = nullptr;
    OutfitSwitcherDialog* outfitSwitcher = nullptr;
    CharacterSwitcherDialog* characterSwitcher = nullptr;
    WardrobeDialog* wardrobeDialog = nullptr;
    engine::GameObject* restartOffer = nullptr;
    WardrobeHUDButton* wardrobeButton = nullptr;
    GemReadout* gemReadout = nullptr;
    ModalManager* modals = nullptr;
    ExitGameplayLoader* exit = nullptr;
    StoryCast* cast = nullptr;

    // The registry the story's files are read with, for the controller and the story characters alike
    // (the app's default registry unless set).
    void SetTypes(const engine::Registry& types) const;
};

inline constexpr const char* GameplaySceneName = "Gameplay";

// Builds the gameplay scene into the active scene: the controller with the story's music, inventory,
// wardrobe and characters, the picture layers, the episode's progress bar, the story dialogs, the gameplay
// buttons, the gem balance shown with priced choices and outfits, and the way out.
GameplayScene BuildGameplayScene();
// Registers the scene under GameplaySceneName, and the outfit dialog for a story played without it.
void RegisterGameplayScene();

} // namespace quillmere
