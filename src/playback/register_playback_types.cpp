/*
 * Ties the C++ classes of playback to the full type names under which episode files refer to them.
 * One call fills the registry the caller passes in: commands, dialogs, data classes and two enums
 * are bound here directly, while sprites, interactive sprites, inventory and moods are handed the
 * same registry through functions of their own. The prefabs for player input and gender choice are
 * registered on the way, without the registry. The name strings belong to the data format and the
 * template arguments to the C++ side, so the two may differ.
 */
#include "playback/register_playback_types.h"

#include "engine/reflect/registry.h"
#include "playback/characters/switch_character_command.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/commands/episode_commands.h"
#include "playback/commands/flow_commands.h"
#include "playback/commands/gender_choice_command.h"
#include "playback/commands/menu_command.h"
#include "playback/commands/player_input_command.h"
#include "playback/commands/say_commands.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/story_writer.h"
#include "playback/entities/gem_cost.h"
#include "playback/gender/gender_choice_view.h"
#include "playback/inventory/inventory_commands.h"
#include "playback/localisation/gameplay_language_manager.h"
#include "playback/moods/behaviour_commands.h"
#include "playback/player_input/player_input_view.h"
#include "playback/sprites/interactive_sprite_commands.h"
#include "playback/sprites/sprite_commands.h"
#include "playback/wardrobe/outfit_commands.h"
#include "playback/wardrobe/outfit_item.h"

namespace quillmere
{

// A class can be renamed or moved in C++ without touching episode files as long as its string
// stays as it is. Changing a string breaks the link to the files that carry it.
void RegisterPlaybackTypes(engine::Registry& types)
{
    types.Register<CallCommand>("Quillmere.Player.Commands.CallCommand");
    types.Register<BackgroundCallCommand>("Quillmere.Player.Commands.BackgroundCallCommand");
    types.Register<ExitBackgroundCallCommand>("Quillmere.Player.Commands.ExitBackgroundCallCommand");
    types.Register<ExitAllBackgroundCallsCommand>("Quillmere.Player.Commands.ExitAllBackgroundCallsCommand");
    types.Register<EndIntroCommand>("Quillmere.Player.Commands.EndIntroCommand");
    types.Register<EndContentCommand>("Quillmere.Player.Commands.EndContentCommand");
    types.Register<RegisterEndOfEpisodeCommand>("Quillmere.Player.Commands.RegisterEndOfEpisodeCommand");
    types.Register<RegisterProgressCheckpointCommand>(
        "Quillmere.Player.Commands.RegisterProgressCheckpointCommand");
    types.Register<RegisterMaleProgressCheckpointCommand>(
        "Quillmere.Player.Commands.RegisterMaleProgressCheckpointCommand");
    types.Register<ShowAdCommand>("Quillmere.Player.Commands.ShowAdCommand");
    // The plus sign is the .NET notation for a nested type, here SayMode inside SayCommand,
    // although SayMode stands on its own in C++. The pairs bind each value's name explicitly, so
    // reordering the C++ enumerators leaves the names correct.
    types.Enum<SayMode>("Quillmere.Player.Commands.SayCommand+SayMode",
                        {{"Normal", SayMode::Normal}, {"Thought", SayMode::Thought}});
    types.Register<SayCommand>("Quillmere.Player.Commands.SayCommand");
    types.Register<BeginConversationCommand>("Quillmere.Player.Commands.BeginConversationCommand");
    types.Register<EndConversationCommand>("Quillmere.Player.Commands.EndConversationCommand");
    // This name and the next carry a longer namespace path than the other commands. The path is
    // part of the name, so shortening it to match its neighbours would make it a different type.
    types.Register<PauseConversationCommand>(
        "Quillmere.Player.Assets.Vesk.Scripts.VerdelExtensions.Commands.PauseConversationCommand");
    types.Register<ContinueConversationCommand>(
        "Quillmere.Player.Assets.Vesk.Scripts.VerdelExtensions.Commands.ContinueConversationCommand");
    types.Register<MenuCommand>("Quillmere.Player.Commands.MenuCommand");
    types.Register<PlayerInputCommand>("Quillmere.Player.Commands.PlayerInputCommand");
    types.Register<SayDialog>("Quillmere.Player.Dialogs.SayDialog");
    // The names differ on purpose of the format: data that says VeskWriter gets a StoryWriter.
    types.Register<StoryWriter>("Quillmere.Player.Dialogs.VeskWriter");
    RegisterPlayerInputPrefab();
    RegisterGenderChoicePrefab();
    types.Register<GenderChoiceCommand>("Quillmere.Player.Commands.GenderChoiceCommand");
    types.Register<GemCost>("Quillmere.Player.Data.GemCost");
    types.Register<LanguageStrings>("Quillmere.Player.Data.LanguageStrings");
    // These four receive the same registry, so what they add stands beside the types bound
    // directly here.
    RegisterSpriteTypes(types);
    RegisterInteractiveSpriteTypes(types);
    RegisterInventoryTypes(types);
    RegisterMoodTypes(types);
    // Bound like SayMode, by name and value, but under a plain name because it is not nested.
    types.Enum<SwitcherFocusArea>("Quillmere.Player.Data.SwitcherFocusArea",
                                  {{"None", SwitcherFocusArea::None}, {"Face", SwitcherFocusArea::Face}});
    types.Register<OutfitItem>("Quillmere.Player.Data.OutfitItem");
    types.Register<OutfitItemSet>("Quillmere.Player.Data.OutfitItemSet");
    types.Register<ExpressionSet>("Quillmere.Player.Data.ExpressionSet");
    types.Register<VeskCharacter>("Quillmere.Player.Data.VeskCharacter");
    types.Register<SwitchableVeskCharacter>("Quillmere.Player.Data.SwitchableVeskCharacter");
    types.Register<SwitchCharacterCommand>("Quillmere.Player.Commands.SwitchCharacterCommand");
    types.Register<OutfitChoiceCommand>("Quillmere.Player.Commands.OutfitChoiceCommand");
    types.Register<SwitchableCharacterOutfitChoiceCommand>(
        "Quillmere.Player.Commands.SwitchableCharacterOutfitChoiceCommand");
    // Another nested name: the data places the set inside SetOutfitCommand, while C++ has it as a
    // class of its own.
    types.Register<OutfitAssignmentSet>("Quillmere.Player.Commands.SetOutfitCommand+OutfitAssignmentSet");
    types.Register<SetOutfitCommand>("Quillmere.Player.Commands.SetOutfitCommand");
    types.Register<BuildWardrobeCommand>("Quillmere.Player.Commands.BuildWardrobeCommand");
    types.Register<EmptyWardrobeCommand>("Quillmere.Player.Commands.EmptyWardrobeCommand");
}

} // namespace quillmere
