#include "app_chunk_reader.h"

#include "app_entity_mapping.h"
#include "engine/base/log.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/guid.h"
#include "engine/reflect/registry.h"
#include "engine/routine/routine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "flowchart/episode/command_mapping.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/flowchart.h"
#include "pack_error.h"
#include "playback/characters/story_character_classes.h"
#include "playback/inventory/inventory_manager.h"
#include "playback/register_playback_types.h"

#include <fstream>
#include <optional>
#include <vector>

namespace quillmere::pack
{
namespace
{
// The classes an episode's files may reach, as the app registers them (its inventory makes items through
// the app's registry).
const engine::Registry& StoryTypes()
{
    static const bool registered = []
    {
        RegisterFlowchartTypes(engine::Registry::Default());
        RegisterPlaybackTypes(engine::Registry::Default());
        return true;
    }();
    (void)registered;
    return engine::Registry::Default();
}

engine::Routine ReadChunk(Deserializer* deserializer, ChunkFiles files,
                          std::optional<DeserializationResult>* into, bool* done)
{
    co_await deserializer->Deserialize(std::move(files),
                                       [into](DeserializationResult built) { *into = std::move(built); });
    *done = true;
}

// The engine's log is the app's, not the packer's: a chunk's assets are not decoded here, and what the
// reading logs about that is nobody's concern.
class QuietLog
{
public:
    QuietLog() : was_(engine::Log::Enabled()) { engine::Log::SetEnabled(false); }
    ~QuietLog() { engine::Log::SetEnabled(was_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool was_;
};
} // namespace

struct AppChunkReader::State
{
    // A scene to build in, unless the process already runs an engine.
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<StoryCharacterClasses> characters;
    engine::GameObject* inventory = nullptr;
    engine::GameObject* host = nullptr;
    std::unique_ptr<Deserializer> deserializer;
    std::vector<std::shared_ptr<engine::AssetBundle>> bundles;
    std::vector<engine::GameObject*> built;
};

AppChunkReader::AppChunkReader() : state_(std::make_unique<State>())
{
    const engine::Registry& types = StoryTypes();
    if (!engine::Engine::Instance())
        state_->engine = std::make_unique<engine::Engine>(engine::EngineOptions{.virtualClock = true});
    state_->characters = std::make_unique<StoryCharacterClasses>(types);
    state_->inventory = &InventoryManager::Instance().Owner();
    state_->host = &engine::GameObject::Create("Chunk reader");
    state_->host->AddComponent<engine::Component>();
    state_->deserializer = std::make_unique<Deserializer>(types);
    state_->deserializer->SetEntityMapping(CommandMapping::Parse(AppEntityMapping()));
    // The whole chunk is read at once: there is no loading screen to keep moving.
    state_->deserializer->SetSliceClock([] { return 0.0; });
}

AppChunkReader::~AppChunkReader()
{
    state_->deserializer.reset();
    // Inactive at once, so that nothing of the reading serves a port while it waits to be destroyed.
    for (engine::GameObject* object : state_->built)
        if (!object->IsDestroyed())
        {
            object->SetActive(false);
            engine::GameObject::Destroy(*object);
        }
    for (engine::GameObject* object : {state_->inventory, state_->host})
    {
        object->SetActive(false);
        engine::GameObject::Destroy(*object);
    }
    state_->characters.reset();
    for (const auto& bundle : state_->bundles)
        bundle->Unload(true);
    state_->engine.reset();
}

void AppChunkReader::Read(const std::filesystem::path& folder, const std::string& flowchart,
                          const std::string& entities, const std::string& mapping, const std::string& bundle)
{
    // The bundle is opened from a file, as the app opens it.
    const auto bundleFile =
        std::filesystem::temp_directory_path() / ("quillmere-pack-" + engine::Guid::New());
    {
        std::ofstream out(bundleFile, std::ios::binary);
        out << bundle;
    }
    auto opened = engine::AssetBundle::LoadFromFile(bundleFile);
    std::error_code ignored;
    std::filesystem::remove(bundleFile, ignored);
    if (!opened)
        throw PackError(folder / "assets", "the asset bundle does not open: " + opened.Error());
    state_->bundles.push_back(*opened);

    std::optional<std::pair<std::string, std::string>> failure;
    state_->deserializer->SetFailureListener([&failure](const std::string& file, const std::string& fault)
                                             { failure.emplace(file, fault); });
    std::optional<DeserializationResult> result;
    bool ended = false;
    {
        QuietLog quiet;
        state_->host->GetComponent<engine::Component>()->StartRoutine(ReadChunk(
            state_->deserializer.get(),
            ChunkFiles{flowchart, entities, mapping, {}, std::make_shared<ManagedAssetBundle>(*opened)},
            &result, &ended));
    }
    state_->deserializer->SetFailureListener({});
    if (result)
    {
        if (result->Flowchart)
            state_->built.push_back(&result->Flowchart->Owner());
        for (TaggedEntity* entity : result->Entities)
            if (auto* component = dynamic_cast<engine::Component*>(entity))
                state_->built.push_back(&component->Owner());
    }
    if (failure)
        throw PackError(folder / failure->first, "the app would not read this: " + failure->second);
    if (!ended || !result)
        throw PackError(folder, "the app would not read this chunk");
}

} // namespace quillmere::pack
