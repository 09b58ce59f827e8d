/*
 * Shows, hides and slides the pictures on the layers of the sprite dialog, one command at a time.
 * OnEnter starts a routine, and the routine calls Continue when its work is done, so the next
 * command waits for the fade, hold or slide. The show commands first pass through LoadPicture,
 * which waits for the asset and leaves the result null on failure. The dialog itself owns the
 * layers and the record of what is shown; MoveImageTo reaches into it for a layer's image and
 * moves that directly.
 */
#include "playback/sprites/sprite_commands.h"

#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/commands/episode_commands.h"
#include "playback/peers/tap_hint.h"
#include "playback/sprites/sprite_dialog.h"

namespace quillmere
{
namespace
{
// The command's own fade counts only with the override set. With fade 0.5 and no override the
// result is Settings::FadeDuration(); with the override and fade 0 it is 0, which SpriteDialog
// shows without any fade.
float FadeOf(bool overrideFade, float fade)
{
    return overrideFade ? fade : Settings::FadeDuration();
}

// Waits for the deferred picture; none, with a command error, when the command names none or its bundle
// does not hold it, so that the story goes on without the picture.
engine::Routine LoadPicture(const verdel::Command* command, DeferredSprite deferred,
                            std::shared_ptr<engine::Sprite>* into)
{
    // On this path the output is not written, so the caller must start with a null pointer and
    // read null as "no picture".
    if (!deferred)
    {
        CommandExtensions::LogError(*command, "No sprite selected.");
        co_return;
    }
    // The routine holds its own shared pointer to the deferred asset, which keeps the asset object
    // alive across this wait. The result is read only after the wait has ended.
    co_await deferred->Preload();
    *into = deferred->AssetObject();
    if (!*into)
        CommandExtensions::LogError(*command, "Can't load sprite '" + deferred->Tag() + "'.");
}

} // namespace

void ShowSpriteCommand::OnEnter()
{
    StartRoutine(Run());
}

engine::Routine ShowSpriteCommand::Run()
{
    std::shared_ptr<engine::Sprite> picture;
    // The local lives in this routine's frame, so its address stays valid while LoadPicture is
    // suspended.
    co_await LoadPicture(this, Sprite, &picture);
    // A loaded picture implies that Sprite was set, which is why its tag is read here without
    // another null test.
    if (picture)
        co_await SpriteDialog::GetDialog()->Show(picture, ViewportPosition, Layer,
                                                 FadeOf(overrideFadeDuration, fadeDuration), Sprite->Tag());
    // Reached with or without a picture; a failed load must still let the story go on.
    Continue();
}

void ShowSpriteCommand::Describe(engine::Type<ShowSpriteCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Show Sprite")
        .Attribute("HelpText", "Show a sprite")
        .Member("Sprite", &ShowSpriteCommand::Sprite)
        .Member("ViewportPosition", &ShowSpriteCommand::ViewportPosition)
        .Member("Layer", &ShowSpriteCommand::Layer)
        .Member("overrideFadeDuration", &ShowSpriteCommand::overrideFadeDuration)
        .Member("fadeDuration", &ShowSpriteCommand::fadeDuration);
}

void HideSpriteCommand::OnEnter()
{
    StartRoutine(Run());
}

engine::Routine HideSpriteCommand::Run()
{
    const float duration = FadeOf(overrideFadeDuration, fadeDuration);
    // GetDialog builds a dialog when the scene has none, so the pointer is used without a test.
    SpriteDialog* dialog = SpriteDialog::GetDialog();
    // Layer has no effect when HideAll is set. Both branches wait until the fade is over.
    if (HideAll)
        co_await dialog->Hide(duration);
    else
        co_await dialog->Hide(Layer, duration);
    Continue();
}

void HideSpriteCommand::Describe(engine::Type<HideSpriteCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Hide Sprite")
        .Attribute("HelpText", "Hide a sprite in a particular layer (or all of them).")
        .Member("HideAll", &HideSpriteCommand::HideAll)
        .Member("Layer", &HideSpriteCommand::Layer)
        .Member("overrideFadeDuration", &HideSpriteCommand::overrideFadeDuration)
        .Member("fadeDuration", &HideSpriteCommand::fadeDuration);
}

void ShowSpriteAtAnyPosition::OnEnter()
{
    StartRoutine(Run());
}

engine::Routine ShowSpriteAtAnyPosition::Run()
{
    std::shared_ptr<engine::Sprite> picture;
    co_await LoadPicture(this, Sprite, &picture);
    if (picture)
    {
        SpriteDialog* dialog = SpriteDialog::GetDialog();
        // Duration 0 takes the dialog's path without a fade, so the hold below starts with the
        // picture fully visible. When loading fails, the hold is skipped too.
        co_await dialog->Show(picture, Position, Layer, 0, Sprite->Tag());
        co_await engine::WaitSeconds{WaitDuration};
        // Hiding goes by layer, not by picture: whatever the layer holds after the wait is
        // removed. With HideSprite unset the picture stays up after the command.
        if (HideSprite)
            co_await dialog->Hide(Layer, 0);
    }
    Continue();
}

void ShowSpriteAtAnyPosition::Describe(engine::Type<ShowSpriteAtAnyPosition>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Show Sprite at any Position")
        .Attribute("HelpText", "Show a sprite at any Position.")
        .Member("Sprite", &ShowSpriteAtAnyPosition::Sprite)
        .Member("Position", &ShowSpriteAtAnyPosition::Position)
        .Member("Layer", &ShowSpriteAtAnyPosition::Layer)
        .Member("WaitDuration", &ShowSpriteAtAnyPosition::WaitDuration)
        .Member("HideSprite", &ShowSpriteAtAnyPosition::HideSprite);
}

void MoveImageTo::OnEnter()
{
    // Unlike the other commands this one does not build a dialog when none is found, since a new
    // one would have no picture to slide.
    dialog_ = engine::SceneManager::FindObjectOfType<SpriteDialog>(true);
    if (!dialog_)
    {
        Continue();
        return;
    }
    // From here each way out of Move and Slide must go through Finish, or the menu state would
    // stay set and the story would not go on.
    SetInMenu(true);
    StartRoutine(Move());
}

engine::Routine MoveImageTo::Move()
{
    engine::UiImage* image = dialog_->LayerImage(Layer);
    if (!image)
    {
        Finish();
        co_return;
    }
    co_await Slide(image);
}

engine::Routine MoveImageTo::Slide(engine::UiImage* image)
{
    // The target is an absolute anchored x, not an offset. With a distance of 500, an image at x
    // 108 goes to 500 for Left, 0 for Center and -500 for Right.
    float target = 0;
    switch (MoveTowards)
    {
    case MoveTo::Left:
        target = dialog_->TweenDistance();
        break;
    case MoveTo::Center:
        target = 0;
        break;
    case MoveTo::Right:
        target = -dialog_->TweenDistance();
        break;
    default:
        Finish();
        co_return;
    }
    // The tween's callback runs on later steps, when the image may already be destroyed. The
    // handle is captured by value and tested at each step for that reason.
    engine::Handle<engine::RectTransform> rect(image->Rect());
    engine::Tweens::Value(rect->AnchoredPosition().x, target, tweeneTime,
                          [rect](float x)
                          {
                              // The y value is read afresh at each step, so the slide changes x
                              // alone and keeps any vertical change made meanwhile.
                              if (rect)
                                  rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                          })
        .SetEase(engine::Ease::InOutQuad);
    // The dialog passes this flag on through its StoryBackground port. It is cleared whichever
    // layer is moved, and nothing in this command sets it again.
    dialog_->SetTweenBackGround(false);
    // This wait, not the tween, decides when the command ends. Both use tweeneTime; with different
    // values the story would go on before or after the slide stops.
    co_await engine::WaitSeconds{tweeneTime};
    Finish();
}

void MoveImageTo::Finish()
{
    SetInMenu(false);
    Continue();
}

void MoveImageTo::Describe(engine::Type<MoveImageTo>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Move Image To")
        .Attribute("HelpText", "Select the layer whose image we want to move")
        .Member("Layer", &MoveImageTo::Layer)
        .Member("MoveTowards", &MoveImageTo::MoveTowards)
        .Member("tweeneTime", &MoveImageTo::tweeneTime);
}

void RegisterSpriteTypes(engine::Registry& types)
{
    // The enums come first, ahead of the commands whose fields use them.
    types.Enum<SpriteLayer>("Quillmere.Player.Commands.ShowSpriteCommand.SpriteLayer",
                            {{"Background", SpriteLayer::Background},
                             {"Foreground", SpriteLayer::Foreground},
                             {"AbsoluteForeground", SpriteLayer::AbsoluteForeground}});
    types.Enum<MoveImageTo::MoveTo>("Quillmere.Player.Commands.MoveImageTo.MoveTo",
                                    {{"Left", MoveImageTo::MoveTo::Left},
                                     {"Center", MoveImageTo::MoveTo::Center},
                                     {"Right", MoveImageTo::MoveTo::Right}});
    types.Register<ShowSpriteCommand>("Quillmere.Player.Commands.ShowSpriteCommand");
    types.Register<HideSpriteCommand>("Quillmere.Player.Commands.HideSpriteCommand");
    types.Register<ShowSpriteAtAnyPosition>("Quillmere.Player.Commands.ShowSpriteAtAnyPosition");
    types.Register<MoveImageTo>("Quillmere.Player.Commands.MoveImageTo");
}

} // namespace quillmere
