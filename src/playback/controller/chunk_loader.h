#pragma once

#include "core/catalogue/episode_assets.h"
#include "engine/base/object.h"
#include "engine/routine/cancellation.h"
#include "engine/routine/progress.h"
#include "engine/routine/routine.h"
#include "flowchart/episode/command_mapping.h"
#include "flowchart/episode/deserializer.h"
#include "playback/controller/story_assets.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class Registry;
}

namespace quillmere
{

// Turns delivered chunks into flowcharts, one after the other, with the one deserializer (and tag registry)
// of the playthrough, and gathers their assets by tag.
class ChunkLoader
{
public:
    // The registry whose classes chunk files may name (the default registry unless set before the first
    // chunk).
    void SetTypes(const engine::Registry& types) { types_ = &types; }
    const engine::Registry* Types() const { return types_; }

    // A routine: `result` receives the chunk's result, or stays empty when the chunk could not be read or
    // the load was cancelled (logged).
    engine::Routine Load(std::shared_ptr<EpisodeAssets> assets, CommandMapping overrides,
                         engine::CancellationToken cancel, engine::Progress<float> progress,
                         std::shared_ptr<std::optional<DeserializationResult>> result);

    TagReferenceManager* TagManager() { return deserializer_ ? &deserializer_->TagManager() : nullptr; }
    const StoryAssets& Assets() const { return assets_; }
    std::vector<verdel::Flowchart*> Flowcharts() const;

private:
    const engine::Registry* types_ = nullptr;
    std::unique_ptr<Deserializer> deserializer_;
    StoryAssets assets_;
    std::vector<engine::Handle<verdel::Flowchart>> flowcharts_;
};

} // namespace quillmere
