/*
 * Gives flowchart code scene objects by tag, and holds callbacks to be run later as a batch.
 * Collect has to fill the map before GetLinkedObject can find anything; the queued actions do not
 * depend on the map.
 */
#include "playback/controller/linked_object_table.h"

#include "core/logging/smart_debug.h"
#include "engine/scene/scene_manager.h"
#include "playback/controller/linked_object.h"

namespace quillmere
{

void LinkedObjectTable::Collect()
{
    if (!objects_.empty())
        return;
    // When two objects share a tag, the one found later replaces the earlier.
    for (LinkedObject* linked : engine::SceneManager::FindObjectsOfType<LinkedObject>(true))
        if (const std::string tag = linked->EntityTag(); !tag.empty())
            objects_[tag] = &linked->Owner();
}

engine::GameObject* LinkedObjectTable::GetLinkedObject(std::string_view tag)
{
    // An entry whose handle has become empty is reported in the same way as an unknown tag.
    if (auto found = objects_.find(tag); found != objects_.end() && found->second)
        return found->second.Get();
    SmartDebug::LogError("Can't find Linked Object with tag '" + std::string(tag) + "'");
    return nullptr;
}

void LinkedObjectTable::AddDeferredAction(std::function<void()> action)
{
    deferredActions_.push_back(std::move(action));
}

void LinkedObjectTable::RunDeferredActions()
{
    // By index: an action may add another.
    for (std::size_t i = 0; i < deferredActions_.size(); ++i)
        if (deferredActions_[i])
            deferredActions_[i]();
}

} // namespace quillmere
