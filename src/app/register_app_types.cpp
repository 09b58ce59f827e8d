/*
 * Fills the caller's registry by passing it to the registration function of each module in turn; a
 * module whose types the app's files should reach needs its call added here.
 */
#include "app/register_app_types.h"

#include "ads/register_ads_types.h"
#include "content/episode/episode_chunks.h"
#include "core/register_core_types.h"
#include "flowchart/register_flowchart_types.h"
#include "platform/backend/backend_types.h"
#include "playback/register_playback_types.h"
#include "text/register_text_types.h"

namespace quillmere
{

void RegisterAppTypes(engine::Registry& types)
{
    RegisterCoreTypes(types);
    RegisterBackendTypes(types);
    RegisterTextTypes(types);
    RegisterContentTypes(types);
    RegisterFlowchartTypes(types);
    RegisterPlaybackTypes(types);
    RegisterAdsTypes(types);
}

} // namespace quillmere
