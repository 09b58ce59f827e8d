#include "app/scenes/gameplay_scene.h"

#include "account/wallet/gem_readout.h"
#include "account/wallet/not_enough_gems_modal.h"
#include "core/connectivity/internet_handlers.h"
#include "engine/reflect/registry.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/characters/character_switcher_dialog.h"
#include "playback/characters/story_character_classes.h"
#include "playback/controller/episode_loading_bar.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/linked_object.h"
#include "playback/controller/restart_offer_view.h"
#include "playback/controller/story_music_player.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/say_dialog_view.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/ending/exit_gameplay_view.h"
#include "playback/gender/gender_choice_dialog.h"
#include "playback/gender/gender_choice_view.h"
#include "playback/hud/gameplay_hud_view.h"
#include "playback/hud/hud_buttons_manager.h"
#include "playback/hud/touch_notification.h"
#include "playback/input/story_dialog_input.h"
#include "playback/inventory/inventory_dialog.h"
#include "playback/inventory/inventory_dialog_view.h"
#include "playback/inventory/inventory_item.h"
#include "playback/inventory/inventory_manager.h"
#include "playback/localisation/gameplay_language_manager.h"
#include "playback/menu/menu_dialog_view.h"
#include "playback/moods/behaviour_dialog_view.h"
#include "playback/player_input/player_input_dialog.h"
#include "playback/player_input/player_input_view.h"
#include "playback/sprites/sprite_dialog.h"
#include "playback/sprites/sprite_dialog_view.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "playback/wardrobe/wardrobe_hud_button.h"
#include "playback/wardrobe/wardrobe_manager.h"
#include "playback/wardrobe/wardrobe_views.h"
#include "shell/navigation/modal_manager.h"
#include "shell/startup/startup_scenes.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <memory>
#include <string>

namespace quillmere
{

// Keeps the scene's one maker of story characters (which serves the deserializer) alive with the scene.
class StoryCast : public engine::Component
{
public:
    void SetTypes(const engine::Registry& types)
    {
        classes_.reset();
        classes_ = std::make_unique<StoryCharacterClasses>(types);
    }

private:
    std::unique_ptr<StoryCharacterClasses> classes_;
};

void GameplayScene::SetTypes(const engine::Registry& types) const
{
    manager->SetTypes(types);
    cast->SetTypes(types);
}

namespace
{
using namespace widgets;

// Above the story's own canvases (the outfit and choice prefabs draw at 20, the picture overlays at 40), so
// that the balance shows over the outfit choice too; the way out covers everything.
constexpr int GemReadoutSortOrder = 50;
constexpr int ModalSortOrder = 55;
constexpr int ExitSortOrder = 60;

// A thin track along the top edge with the episode's progress filled in coral.
engine::RectTransform& ProgressBar(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("EpisodeProgress", canvas);
    root.SetAnchors({0, 1}, {1, 1});
    root.SetPivot({0.5f, 1});
    root.SetAnchoredPosition({0, -Theme::Grid});
    root.SetSizeDelta({-2 * Theme::ScreenMargin, 12});
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    auto& track = root.Owner().AddComponent<engine::UiImage>();
    track.SetSprite(theme.Rounded(6));
    track.SetType(engine::UiImage::Type::Sliced);
    track.SetColour({1, 1, 1, 0.22f});
    auto& fill = NewRect("Fill", root).Owner().AddComponent<engine::UiImage>();
    fill.SetSprite(theme.Rounded(6));
    fill.SetColour(theme.colours.accent);
    fill.SetType(engine::UiImage::Type::Filled);
    fill.SetFillMethod(engine::UiImage::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    auto& bar = root.Owner().AddComponent<EpisodeLoadingBar>();
    bar.imageComponent = &fill;
    bar.canvasGroup = &group;
    return root;
}

// Marks a part of the scene that a story may name as "linkedobj:" + tag.
void Link(engine::GameObject& object, std::string tag)
{
    object.AddComponent<LinkedObject>().entityTag = std::move(tag);
}
} // namespace

GameplayScene BuildGameplayScene()
{
    GameplayScene scene;
    auto& controller = engine::GameObject::Create("GameplayManager");
    scene.manager = &controller.AddComponent<GameplayManager>();
    controller.AddComponent<GameplayInternetHandler>();
    controller.AddComponent<StoryMusicPlayer>();
    // The episode's own short interface strings (the outfit descriptions), in the reader's language.
    controller.AddComponent<GameplayLanguageManager>();
    scene.inventory = &controller.AddComponent<InventoryManager>();
    scene.wardrobe = &engine::GameObject::Create("Wardrobe").AddComponent<WardrobeManager>();
    scene.cast = &engine::GameObject::Create("StoryCast").AddComponent<StoryCast>();
    scene.cast->SetTypes(engine::Registry::Default());

    auto& canvas = MakeCanvas("GameplayCanvas", 0);
    scene.canvas = &canvas;
    // The absolute foreground lies in front of the story's dialogs and characters, under the buttons and
    // the screens that open over the story.
    auto& front = NewRect("AbsoluteForegroundLayer", canvas);
    scene.sprites = &CreateSpriteDialog(canvas.Owner(), &front.Owner());
    scene.progressBar = &ProgressBar(canvas);
    scene.tapHint = &BuildTapHint(canvas);
    scene.say = &BuildSayDialog(canvas);
    scene.menu = &BuildMenuDialog(canvas);
    front.Owner().SetAsLastSibling();
    scene.hud = &BuildHudButtons(canvas);
    scene.wardrobeButton = &BuildWardrobeHUDButton(canvas);
    scene.playerInput = &BuildPlayerInputDialog(canvas);
    scene.genderChoice = &BuildGenderChoiceDialog(canvas);
    scene.inventoryDialog = &CreateInventoryDialog(canvas.Owner());
    scene.behaviours = &CreateBehaviourDialog(canvas.Owner());
    scene.outfitSwitcher = &BuildOutfitSwitcherDialog(canvas);
    scene.characterSwitcher = &BuildCharacterSwitcherDialog(canvas);
    scene.wardrobeDialog = &BuildWardrobeDialog(canvas);
    scene.restartOffer = &BuildRestartOffer(canvas, *scene.manager);

    scene.gemReadout = &GemReadout::Create(MakeCanvas("GemReadoutCanvas", GemReadoutSortOrder));
    // The main scene's modals are gone while a story plays: a premium choice or an outfit that the balance
    // does not cover opens this scene's own not-enough-gems modal.
    scene.modals = &ModalManager::Create(MakeCanvas("GameplayModalCanvas", ModalSortOrder));
    scene.modals->Declare(NotEnoughGemsModal::Tag, [](engine::RectTransform& view, Modal& modal)
                          { modal.SensitiveComponents.push_back(NotEnoughGemsModal::Build(view)); });
    scene.exit = &BuildExitGameplayLoader(MakeCanvas("GameplayExitCanvas", ExitSortOrder));
    // The vote comes over the story's last picture alone.
    for (engine::CanvasGroup* group :
         {scene.progressBar->Owner().GetComponent<engine::CanvasGroup>(), scene.tapHint->canvasGroup.Get(),
          scene.hud->canvasGroup.Get(), scene.wardrobeButton->canvasGroup.Get()})
        if (group)
            scene.exit->fadeBeforeVoting.emplace_back(*group);
    // A tap on a screen that opens over the story (a choice, a prompt, the wardrobe and its button, a notice)
    // is that screen's own: it neither advances nor finishes the line underneath.
    if (auto* input = scene.say->Owner().GetComponent<StoryDialogInput>())
        input->blockingLayers = StoryDialogInput::OverlayLayers;
    for (engine::GameObject* overlay :
         {&scene.playerInput->Owner(), &scene.genderChoice->Owner(), &scene.inventoryDialog->Owner(),
          &scene.outfitSwitcher->Owner(), &scene.characterSwitcher->Owner(), &scene.wardrobeDialog->Owner(),
          scene.restartOffer, &scene.wardrobeButton->Owner(), &scene.modals->Owner(), &scene.exit->Owner()})
        StoryDialogInput::MarkOverlay(*overlay);
    // Leaving gameplay returns to the main scene, where the story page opens over the homepage.
    scene.exit->exitSceneName = StartupScenes::Main;

    Link(scene.say->Owner(), "say-dialog");
    Link(scene.sprites->BackgroundImage()->Owner(), "background");
    Link(scene.sprites->ForegroundImage()->Owner(), "foreground");
    Link(scene.sprites->AbsoluteForegroundImage()->Owner(), "absolute-foreground");
    Link(scene.hud->Owner(), "hud");
    return scene;
}

void RegisterGameplayScene()
{
    RegisterOutfitDialogPrefab();
    engine::SceneManager::Register(GameplaySceneName, [](engine::Scene&) { BuildGameplayScene(); });
}

} // namespace quillmere
