/*
 * Reads a story from JSON text and passes its first episode to the episode loader. An unreadable
 * story, one without episodes or a missing loader ends the start quietly here.
 */
#include "core/util/dev_components.h"

#include "core/logging/smart_debug.h"
#include "core/ports/episode_loader.h"
#include "engine/base/port.h"
#include "engine/reflect/json.h"

#include <memory>

namespace quillmere
{

void GameplayTest::Start()
{
    auto story = engine::Json::Read<Story>(storyJson, "story.json", SmartDebug::LogError);
    auto* loader = engine::Port<EpisodeLoader>::Get();
    if (!story || story->Episodes.empty() || !loader)
        return;
    // The loader keeps working with the story after this call.
    auto kept = std::make_shared<Story>(std::move(*story));
    loader->BeginLoad(*kept, kept->Episodes.front());
    // The member keeps the story alive once the local pointer is gone.
    kept_ = kept;
}

} // namespace quillmere
