#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class GameplayManager;
class GenderChoiceDialog;
class HUDButtonsManager;
class MenuDialog;
class PlayerInputDialog;
class SayDialog;
class TouchNotification;

// What the gameplay scene is made of, for the views that add to it. The picture layers stand under the
// dialogs in drawing order: background, sprites, foreground.
struct GameplayScene
{
    GameplayManager* manager = nullptr;
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* sprites = nullptr;
    engine::RectTransform* foreground = nullptr;
    engine::RectTransform* progressBar = nullptr;
    SayDialog* say = nullptr;
    MenuDialog* menu = nullptr;
    TouchNotification* tapHint = nullptr;
    HUDButtonsManager* hud = nullptr;
    PlayerInputDialog* playerInput = nullptr;
    GenderChoiceDialog* genderChoice = nullptr;
};

inline constexpr const char* GameplaySceneName = "Gameplay";

// Builds the gameplay scene into the active scene: the controller, the picture layers, the episode's
// progress bar, the story dialogs and the gameplay buttons.
GameplayScene BuildGameplayScene();
// Registers the scene under GameplaySceneName.
void RegisterGameplayScene();

} // namespace quillmere
