/*
 * Presents a single tappable picture and raises one event for a tap on it and another for a tap
 * beside it. The picture and background are built once and reused: Show swaps the sprite and
 * recentres it, and Hide only turns the canvas group off.
 */
#include "playback/sprites/clickable_sprite_dialog.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/sprites/sprite_overlay.h"

namespace quillmere
{
namespace
{
engine::Handle<ClickableSpriteDialog>& Instance()
{
    static engine::Handle<ClickableSpriteDialog> instance;
    return instance;
}
} // namespace

ClickableSpriteDialog& ClickableSpriteDialog::GetInstance()
{
    if (auto* existing = Instance().Get())
        return *existing;
    engine::GameObject& root = SpriteOverlay::MakeCanvas("Clickable Sprite Dialog");
    auto& dialog = root.AddComponent<ClickableSpriteDialog>();
    // Must precede Hide, which uses the canvas group found here.
    dialog.Build();
    Instance() = dialog;
    root.SetActive(true);
    dialog.Hide();
    return dialog;
}

void ClickableSpriteDialog::Build()
{
    canvasGroup_ = Owner().GetComponent<engine::CanvasGroup>();
    auto& background = SpriteOverlay::Child("Background", Owner());
    background.Stretch();
    background_ = &background.Owner().AddComponent<engine::UiImage>();
    // Fully transparent, yet still there to receive the taps that miss the picture.
    background_->SetColour({1, 1, 1, 0});
    backgroundTap_ = background.Owner().AddComponent<engine::EventTrigger>().PointerClick.Subscribe(
        [this](engine::PointerEventData&) { BackgroundClicked.Raise(); });

    auto& sprite = SpriteOverlay::Child("Sprite", Owner());
    sprite_ = &sprite.Owner().AddComponent<engine::UiImage>();
    SpriteOverlay::AddRing(sprite.Owner(), 24);
    spriteTap_ = sprite.Owner().AddComponent<engine::EventTrigger>().PointerClick.Subscribe(
        [this](engine::PointerEventData&) { SpriteClicked.Raise(); });
}

// Needs the image made by Build, which GetInstance has already run. Calling it while the dialog is
// visible simply replaces the picture.
void ClickableSpriteDialog::Show(std::shared_ptr<engine::Sprite> sprite)
{
    SpriteOverlay::SetPicture(*sprite_, std::move(sprite));
    sprite_->Rect().SetAnchoredPosition({0, 0});
    SpriteOverlay::Show(*canvasGroup_, true);
}

void ClickableSpriteDialog::Hide()
{
    SpriteOverlay::Show(*canvasGroup_, false);
}

} // namespace quillmere
