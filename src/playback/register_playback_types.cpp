#include "playback/register_playback_types.h"

#include "engine/reflect/registry.h"
#include "playback/commands/episode_commands.h"
#include "playback/commands/flow_commands.h"
#include "playback/entities/gem_cost.h"
#include "playback/inventory/inventory_commands.h"
#include "playback/localisation/gameplay_language_manager.h"
#include "playback/moods/behaviour_commands.h"
#include "playback/sprites/interactive_sprite_commands.h"
#include "playback/sprites/sprite_commands.h"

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
    RegisterSpriteTypes(types);
    RegisterInteractiveSpriteTypes(types);
    RegisterInventoryTypes(types);
    RegisterMoodTypes(types);
}

} // namespace quillmere
