#pragma once

#include "engine/routine/cancellation.h"
#include "engine/routine/progress.h"
#include "engine/routine/routine.h"
#include "flowchart/episode/command_mapping.h"
#include "flowchart/episode/tag_reference_manager.h"
#include "flowchart/episode/value_converters.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/variable.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace verdel
{
class Block;
class Command;
class Flowchart;
class Variable;
} // namespace verdel

namespace quillmere
{

class ManagedAssetBundle;

// The top level of "flowchart.json" (its blocks are read one by one afterwards).
struct DeserializedFlowchartObject
{
    std::string Name = "Deserialized Flowchart";
    std::int32_t Version = 0;
    std::string VeskVersion = "pre-v1.5.15";
    std::optional<std::string> LocalizationId;
    std::string DefaultLanguage = "en";
    std::vector<verdel::Variable*> Variables;
    std::int32_t FirstBlockId = -1;
    std::int32_t TotalCheckpoints = 0;
    std::optional<std::string> BundlingId;
    static void Describe(engine::Type<DeserializedFlowchartObject>& type);
};

struct DeserializedBlock
{
    std::optional<std::string> Tag;
    std::optional<std::vector<verdel::Command*>> Commands;
    float PositionX = 0;
    float PositionY = 0;
    std::string Name;
    std::int32_t ItemId = -1;
    bool IsFirstBlock = false;
    static void Describe(engine::Type<DeserializedBlock>& type);
};

struct DeserializationResult
{
    verdel::Flowchart* Flowchart = nullptr;
    verdel::Block* InitialBlock = nullptr;
    std::vector<TaggedEntity*> Entities;
    std::map<const void*, std::string> AssetsToIds;
    std::string DefaultLanguage;
    std::map<std::string, std::shared_ptr<DeferredAssetBase>> DeferredAssets;
    std::int32_t TotalCheckpoints = 0;
};

struct ChunkFiles
{
    std::string flowchartJson;
    std::string entitiesJson;
    std::string commandMappingJson;
    CommandMapping overrideMapping;
    std::shared_ptr<ManagedAssetBundle> bundle;
};

// Turns one delivered chunk into a live flowchart. One deserializer (and so one tag registry) serves a whole
// playthrough, one chunk after the other; a later chunk may name what an earlier one built. A chunk that
// cannot be read ends the run with an error naming its file, calls nothing back, and leaves nothing of
// itself behind. Blocks are built in slices: the routine waits for the next frame once a slice has taken a
// whole millisecond.
class Deserializer
{
public:
    using Callback = std::function<void(DeserializationResult)>;

    explicit Deserializer(const engine::Registry& types);

    TagReferenceManager& TagManager() { return tags_; }
    // The routine of one chunk; the caller starts it on its own component.
    engine::Routine Deserialize(ChunkFiles files, Callback onResult, engine::CancellationToken cancel = {},
                                engine::Progress<float> progress = {});

    // "entity-mapping" of the app's resources unless set.
    void SetEntityMapping(CommandMapping mapping) { entityMapping_ = std::move(mapping); }
    // The stopwatch of the slices, in milliseconds (the steady clock unless set).
    void SetSliceClock(std::function<double()> milliseconds) { sliceClock_ = std::move(milliseconds); }
    // Told of each run that fails: the chunk file it failed in and the fault, with its place in the file.
    void SetFailureListener(std::function<void(const std::string& file, const std::string& fault)> listener)
    {
        failureListener_ = std::move(listener);
    }

    static verdel::Flowchart& CreateBaseFlowchart(const engine::Registry& types);

private:
    struct Run;
    engine::Routine Build(std::shared_ptr<Run> run);
    void ReadTop(Run& run);
    void ReadBlock(Run& run, engine::JsonView block);
    void ReadEntities(Run& run);
    void Fail(Run& run, const std::string& message);

    const engine::Registry& types_;
    TagReferenceManager tags_;
    AssetConverter assets_;
    DeferredAssetConverter deferredAssets_;
    std::optional<CommandMapping> entityMapping_;
    std::function<double()> sliceClock_;
    std::function<void(const std::string&, const std::string&)> failureListener_;
};

} // namespace quillmere
