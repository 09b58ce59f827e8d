#include "playback/register_playback_types.h"

#include "engine/reflect/registry.h"
#include "playback/characters/switch_character_command.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/commands/episode_commands.h"
#include "playback/commands/flow_commands.h"
#include "playback/entities/gem_cost.h"
#include "playback/localisation/gameplay_language_manager.h"
#include "playback/wardrobe/outfit_commands.h"
#include "playback/wardrobe/outfit_item.h"

namespace quillmere
{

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
    types.Register<GemCost>("Quillmere.Player.Data.GemCost");
    types.Register<LanguageStrings>("Quillmere.Player.Data.LanguageStrings");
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
    types.Register<OutfitAssignmentSet>("Quillmere.Player.Commands.SetOutfitCommand+OutfitAssignmentSet");
    types.Register<SetOutfitCommand>("Quillmere.Player.Commands.SetOutfitCommand");
    types.Register<BuildWardrobeCommand>("Quillmere.Player.Commands.BuildWardrobeCommand");
    types.Register<EmptyWardrobeCommand>("Quillmere.Player.Commands.EmptyWardrobeCommand");
}

} // namespace quillmere
