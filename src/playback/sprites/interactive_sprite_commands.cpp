/*
 * Puts up pictures that the reader taps or drags, and holds the story until that happens. OnEnter
 * checks the sprites first, then opens a dialog obtained from GetInstance, marks the command as in
 * a menu and subscribes to the dialog's events. The handler that ends a command hides the dialog
 * and lets go of the subscriptions before control moves on, either through Branch to another block
 * or through Continue to the next command. The Describe methods and the registration at the end
 * expose the commands and their fields by name.
 */
#include "playback/sprites/interactive_sprite_commands.h"

#include "engine/reflect/registry.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/commands/episode_commands.h"
#include "playback/peers/tap_hint.h"
#include "playback/sprites/clickable_multi_sprite_dialog.h"
#include "playback/sprites/clickable_sprite_dialog.h"
#include "playback/sprites/draggable_sprite_dialog.h"

#include <algorithm>

namespace quillmere
{
namespace
{
// Stops the command's block and runs the target from its first command.
void Branch(verdel::Command& command, verdel::Block* target)
{
    command.StopParentBlock();
    // With no target the parent block is already stopped and nothing starts in its place, so an
    // unset target ends this line of the story instead of going on to the next command.
    if (!target)
        return;
    if (verdel::Flowchart* flowchart = target->GetFlowchart())
        flowchart->ExecuteBlock(target, 0, {});
}
} // namespace

void ShowClickableSpriteCommand::OnEnter()
{
    if (!sprite)
    {
        CommandExtensions::LogError(*this, "No sprite to show.");
        // A missing sprite skips the command. Returning without Continue would leave the story
        // waiting for a tap that cannot come.
        Continue();
        return;
    }
    dialog_ = &ClickableSpriteDialog::GetInstance();
    dialog_->Show(sprite);
    SetInMenu(true);
    spriteClicked_ = dialog_->SpriteClicked.Subscribe(
        [this]
        {
            // Clean-up comes before the branch. If it came after, Hide could take down a picture
            // that the target block had just put on the same dialog.
            CleanUp();
            Branch(*this, onClickTarget);
            SetInMenu(false);
        });
    backgroundClicked_ = dialog_->BackgroundClicked.Subscribe(
        [this]
        {
            CleanUp();
            SetInMenu(false);
            // A tap beside the picture keeps the parent block running, unlike a tap on it, which
            // stops the block in Branch.
            Continue();
        });
}

void ShowClickableSpriteCommand::CleanUp()
{
    if (dialog_)
        dialog_->Hide();
    // Both subscriptions go, whichever of the two events fired, since one tap settles the command.
    spriteClicked_ = {};
    backgroundClicked_ = {};
    // With the pointer cleared, a second CleanUp skips Hide and so cannot close a dialog that
    // something else has opened since.
    dialog_ = nullptr;
}

void ShowClickableSpriteCommand::Describe(engine::Type<ShowClickableSpriteCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Show clickable sprite")
        .Attribute("HelpText", "")
        .Member("sprite", &ShowClickableSpriteCommand::sprite)
        .Member("onClickTarget", &ShowClickableSpriteCommand::onClickTarget);
}

void ShowClickableMultiSpriteCommand::OnEnter()
{
    // One null entry rejects the whole set: with three sprites and the second null, none is shown.
    // The empty list needs its own test because any_of is false for it.
    const bool missing = sprites.empty() || std::ranges::any_of(sprites, [](const auto& s) { return !s; });
    if (missing)
    {
        CommandExtensions::LogError(*this, "A sprite to show is missing.");
        Continue();
        return;
    }
    dialog_ = &ClickableMultiSpriteDialog::GetInstance();
    // Auto hands over the sprites alone, so the positions field has an effect only with the other
    // option.
    if (type == OptType::Auto)
        dialog_->StartRoutine(dialog_->ShowNew(sprites));
    else
        dialog_->StartRoutine(dialog_->Show(sprites, positions, false));
    SetInMenu(true);
    spriteClicked_ = dialog_->SpriteClicked.Subscribe([this](std::int32_t index) { OnSpriteClicked(index); });
    // The empty handler leaves the dialog and the menu state as they are; OnSpriteClicked is what
    // ends the command.
    backgroundClicked_ = dialog_->BackgroundClicked.Subscribe([] {});
}

void ShowClickableMultiSpriteCommand::OnSpriteClicked(std::int32_t index)
{
    dialog_->Hide();
    spriteClicked_ = {};
    backgroundClicked_ = {};
    // Sprites and targets are matched by index and the lists may differ in length. With two
    // targets, index 1 picks the second, while index 2 or -1 gives null, and Branch then stops the
    // block without starting another.
    verdel::Block* target = index >= 0 && std::size_t(index) < onClickTargets.size()
                                ? onClickTargets[std::size_t(index)]
                                : nullptr;
    Branch(*this, target);
    SetInMenu(false);
}

void ShowClickableMultiSpriteCommand::Describe(engine::Type<ShowClickableMultiSpriteCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Show clickable multi sprite")
        .Attribute("HelpText", "")
        .Member("type", &ShowClickableMultiSpriteCommand::type)
        .Member("sprites", &ShowClickableMultiSpriteCommand::sprites)
        .Member("positions", &ShowClickableMultiSpriteCommand::positions)
        .Member("onClickTargets", &ShowClickableMultiSpriteCommand::onClickTargets);
}

void ShowDraggableSpriteCommand::OnEnter()
{
    if (!sprite)
    {
        CommandExtensions::LogError(*this, "No sprite to drag.");
        Continue();
        return;
    }
    dialog_ = &DraggableSpriteDialog::GetInstance();
    SetInMenu(true);
    dialog_->StartRoutine(dialog_->Show(sprite, spritePosition, background, backgroundPosition, targetZone,
                                        relativeBackground, lockHorizontal, lockVertical));
    // A finished drag is the one event this command listens for, so once the dialog is open
    // nothing else here leads to Continue.
    spriteDragged_ = dialog_->SpriteDragged.Subscribe(
        [this]
        {
            dialog_->Hide();
            spriteDragged_ = {};
            SetInMenu(false);
            Continue();
        });
}

// The strings are the names the fields are registered under. They are separate from the C++
// identifiers, so renaming a field does not rename its entry.
void ShowDraggableSpriteCommand::Describe(engine::Type<ShowDraggableSpriteCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Show draggable sprite")
        .Attribute("HelpText", "")
        .Member("sprite", &ShowDraggableSpriteCommand::sprite)
        .Member("spritePosition", &ShowDraggableSpriteCommand::spritePosition)
        .Member("targetZone", &ShowDraggableSpriteCommand::targetZone)
        .Member("background", &ShowDraggableSpriteCommand::background)
        .Member("backgroundPosition", &ShowDraggableSpriteCommand::backgroundPosition)
        .Member("relativeBackground", &ShowDraggableSpriteCommand::relativeBackground)
        .Member("lockHorizontal", &ShowDraggableSpriteCommand::lockHorizontal)
        .Member("lockVertical", &ShowDraggableSpriteCommand::lockVertical);
}

void RegisterInteractiveSpriteTypes(engine::Registry& types)
{
    // The enum is registered ahead of the command whose type field uses it.
    types.Enum<ShowClickableMultiSpriteCommand::OptType>(
        "Quillmere.Player.Commands.ShowClickableMultiSpriteCommand.OptType",
        {{"Default", ShowClickableMultiSpriteCommand::OptType::Default},
         {"Auto", ShowClickableMultiSpriteCommand::OptType::Auto}});
    types.Register<ShowClickableSpriteCommand>("Quillmere.Player.Commands.ShowClickableSpriteCommand");
    types.Register<ShowClickableMultiSpriteCommand>(
        "Quillmere.Player.Commands.ShowClickableMultiSpriteCommand");
    types.Register<ShowDraggableSpriteCommand>("Quillmere.Player.Commands.ShowDraggableSpriteCommand");
}

} // namespace quillmere
