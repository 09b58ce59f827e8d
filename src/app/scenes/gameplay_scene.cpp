#include "app/scenes/gameplay_scene.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/controller/episode_loading_bar.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/dialog/say_dialog_view.h"
#include "playback/gender/gender_choice_view.h"
#include "playback/hud/gameplay_hud_view.h"
#include "playback/menu/menu_dialog_view.h"
#include "playback/player_input/player_input_view.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;

engine::RectTransform& PictureLayer(engine::RectTransform& canvas, const std::string& name)
{
    auto& layer = NewRect(name, canvas);
    layer.Owner().AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    return layer;
}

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
} // namespace

GameplayScene BuildGameplayScene()
{
    GameplayScene scene;
    scene.manager = &engine::GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
    auto& canvas = MakeCanvas("GameplayCanvas", 0);
    scene.canvas = &canvas;
    auto& ground = NewRect("Ground", canvas).Owner().AddComponent<engine::UiImage>();
    ground.SetColour(CurrentTheme().colours.ground);
    ground.SetRaycastTarget(false);
    scene.background = &PictureLayer(canvas, "Background");
    scene.sprites = &PictureLayer(canvas, "Sprites");
    scene.foreground = &PictureLayer(canvas, "Foreground");
    scene.progressBar = &ProgressBar(canvas);
    scene.tapHint = &BuildTapHint(canvas);
    scene.say = &BuildSayDialog(canvas);
    scene.menu = &BuildMenuDialog(canvas);
    scene.hud = &BuildHudButtons(canvas);
    scene.playerInput = &BuildPlayerInputDialog(canvas);
    scene.genderChoice = &BuildGenderChoiceDialog(canvas);
    return scene;
}

void RegisterGameplayScene()
{
    engine::SceneManager::Register(GameplaySceneName, [](engine::Scene&) { BuildGameplayScene(); });
}

} // namespace quillmere
