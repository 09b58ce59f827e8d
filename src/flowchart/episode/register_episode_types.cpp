#include "flowchart/episode/register_episode_types.h"

#include "engine/reflect/registry.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/filler_command.h"
#include "flowchart/episode/tagged_entity.h"
#include "flowchart/runtime/game_object_data.h"

namespace quillmere
{

void RegisterEpisodeTypes(engine::Registry& types)
{
    types.Register<TaggedEntity>("Quillmere.ITaggedEntity",
                                 [](engine::Type<TaggedEntity>& type) { type.NoFactory(); });
    types.Register<verdel::GameObjectVariable>("Verdel.GameObjectVariable");
    types.Register<verdel::GameObjectData>("Verdel.GameObjectData");
    types.Register<FillerCommand>("Quillmere.FillerCommand");
    types.Register<UnsupportedCommand<0>>("Quillmere.UnsupportedLuaIf", [](auto& type)
                                          { type.template Base<FillerCommand>().Info("Flow", "Lua If"); });
    types.Register<UnsupportedCommand<1>>(
        "Quillmere.UnsupportedLuaElseIf",
        [](auto& type) { type.template Base<FillerCommand>().Info("Flow", "Lua Else If"); });
    types.Register<UnsupportedCommand<2>>(
        "Quillmere.UnsupportedExecuteLua",
        [](auto& type) { type.template Base<FillerCommand>().Info("Scripting", "Execute Lua"); });
    types.Register<UnsupportedCommand<3>>(
        "Quillmere.UnsupportedSavePoint",
        [](auto& type) { type.template Base<FillerCommand>().Info("Flow", "Save Point"); });
    types.Register<DeserializedFlowchartObject>("Quillmere.DeserializedFlowchartObject");
    types.Register<DeserializedBlock>("Quillmere.DeserializedBlock");
}

} // namespace quillmere
