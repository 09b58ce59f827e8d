/*
 * Fills the registry with the runtime's types and the episode records, then registers the dialog
 * and stage prefabs, whose calls take no registry.
 */
#include "flowchart/register_flowchart_types.h"

#include "flowchart/episode/register_episode_types.h"
#include "flowchart/runtime/dialog/dialog_views.h"
#include "flowchart/runtime/register_runtime_types.h"
#include "flowchart/runtime/stage/stage.h"

namespace quillmere
{

void RegisterFlowchartTypes(engine::Registry& types)
{
    verdel::RegisterRuntimeTypes(types);
    RegisterEpisodeTypes(types);
    verdel::RegisterDialogPrefabs();
    verdel::RegisterStagePrefab();
}

} // namespace quillmere
