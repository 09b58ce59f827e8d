// Chunk files from hostile text: the flowchart file (before the first NUL byte) and the entity file (after
// it) either become a flowchart or end the run with an error, never a crash, and a failure leaves no
// flowchart behind. The blocks, which are parsed one at a time, are the ones a parse of the whole file finds.
#include "engine/io/asset_bundle.h"
#include "engine/io/zip_writer.h"
#include "engine/reflect/reflect_error.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/json_outline.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/flowchart.h"
#include "harness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Built once and shared by every input of the run, so whatever one input leaves in the scene is
// still there for the next. The engine is the first member and so exists before the constructor
// body creates the host object.
struct World
{
    engine::Engine engine{engine::EngineOptions{.virtualClock = true}};
    engine::Registry types;
    std::shared_ptr<quillmere::ManagedAssetBundle> bundle;
    engine::Component* host = nullptr;

    World()
    {
        quillmere::RegisterFlowchartTypes(types);
        const auto path =
            std::filesystem::temp_directory_path() / ("fuzz-chunk-" + std::to_string(getpid()) + ".zip");
        // The bundle holds nothing but a manifest. Its file is needed only until it is loaded, and
        // the process id in its name keeps parallel runs apart.
        engine::ZipWriter::Write(path, {{"__manifest", R"({"pic": "p"})"}});
        bundle = std::make_shared<quillmere::ManagedAssetBundle>(*engine::AssetBundle::LoadFromFile(path));
        std::filesystem::remove(path);
        host = &engine::GameObject::Create("Host").AddComponent<engine::Component>();
    }
};

// Holds the outline against a parse of the whole text. Both readers share one try block, so a text
// that either refuses is skipped.
void CheckOutline(const std::string& text)
{
    std::vector<quillmere::OutlineMember> outline;
    engine::JsonValue whole;
    try
    {
        outline = quillmere::OutlineJson(text, 200);
        whole = engine::JsonValue::Parse(text);
    }
    catch (const engine::ReadError&)
    {
        return;
    }
    if (!whole.View().IsObject())
        return;
    // With a repeated key the last one counts: {"Blocks":[1],"Blocks":[2]} must give the single
    // element 2 on both sides.
    const quillmere::OutlineMember* last = nullptr;
    for (const quillmere::OutlineMember& member : outline)
        if (member.KeyIs("Blocks"))
            last = &member;
    const engine::JsonView blocks = whole.View().Find("Blocks");
    if (blocks.Exists() != (last != nullptr))
        __builtin_trap();
    // The check above has already trapped if last were null here. A "Blocks" that is no array is
    // compared for presence only.
    if (blocks.IsArray())
    {
        if (last->elements.size() != blocks.Size())
            __builtin_trap();
        for (std::size_t i = 0; i < blocks.Size(); ++i)
            if (!(engine::JsonValue::Parse(last->elements[i]) == blocks[i].Copy()))
                __builtin_trap();
    }
    engine::JsonValue rest = whole;
    rest.Erase("Blocks");
    if (!(engine::JsonValue::ParseLeavingOut(text, "Blocks") == rest))
        __builtin_trap();
}

// Takes the routine by value, so the coroutine frame owns it across suspensions. The flag is set
// only once the awaited work has finished, and it must outlive the routine.
engine::Routine Finish(engine::Routine work, bool* done)
{
    co_await std::move(work);
    *done = true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    static World world;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a NUL, npos makes the first substr take the whole input, and the entities become an
    // empty array.
    const auto split = input.find('\0');
    std::string flowchart(input.substr(0, split));
    std::string entities = split == std::string_view::npos ? "[]" : std::string(input.substr(split + 1));
    CheckOutline(flowchart);

    quillmere::Deserializer deserializer(world.types);
    deserializer.SetEntityMapping({});
    // A clock fixed at 0 keeps real time out of the slicing, so an input replays alike.
    deserializer.SetSliceClock([] { return 0.0; });
    bool done = false;
    verdel::Flowchart* built = nullptr;
    world.host->StartRoutine(
        Finish(deserializer.Deserialize(
                   {flowchart, entities, R"({"Mapping": {"call": "Verdel.Call"}})", {}, world.bundle},
                   [&](const quillmere::DeserializationResult& result) { built = result.Flowchart; }),
               &done));
    // The frame limit turns a load that never ends into a trap.
    for (int frame = 0; frame < 10000 && !done; ++frame)
        world.engine.Frame();
    if (!done)
        __builtin_trap();
    if (!built && !engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(true).empty())
        __builtin_trap();
    if (built)
        engine::GameObject::Destroy(built->Owner());
    // Gives the engine a frame after the destruction, before the next input uses this scene.
    world.engine.Frame();
    return 0;
}
