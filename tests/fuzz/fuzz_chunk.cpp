// Chunk files from hostile text: the flowchart file (before the first NUL byte) and the entity file (after
// it) either become a flowchart or end the run with an error, never a crash, and a failure leaves no
// flowchart behind.
#include "engine/base/log.h"
#include "engine/io/asset_bundle.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/flowchart.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes)
    {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// A ZIP file with one stored entry.
std::string StoredZip(const std::string& name, const std::string& data)
{
    const std::uint32_t crc = Crc32(data);
    std::string local, central, end;
    Put(local, 0x04034b50, 4), Put(local, 20, 2), Put(local, 0, 2), Put(local, 0, 2), Put(local, 0, 4);
    Put(local, crc, 4), Put(local, std::uint32_t(data.size()), 4), Put(local, std::uint32_t(data.size()), 4);
    Put(local, std::uint32_t(name.size()), 2), Put(local, 0, 2);
    local += name + data;
    Put(central, 0x02014b50, 4), Put(central, 20, 2), Put(central, 20, 2), Put(central, 0, 2),
        Put(central, 0, 2);
    Put(central, 0, 4), Put(central, crc, 4), Put(central, std::uint32_t(data.size()), 4);
    Put(central, std::uint32_t(data.size()), 4), Put(central, std::uint32_t(name.size()), 2);
    Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 4);
    Put(central, 0, 4);
    central += name;
    Put(end, 0x06054b50, 4), Put(end, 0, 2), Put(end, 0, 2), Put(end, 1, 2), Put(end, 1, 2);
    Put(end, std::uint32_t(central.size()), 4), Put(end, std::uint32_t(local.size()), 4), Put(end, 0, 2);
    return local + central + end;
}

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
        std::ofstream(path, std::ios::binary) << StoredZip("__manifest", R"({"pic": "p"})");
        bundle = std::make_shared<quillmere::ManagedAssetBundle>(*engine::AssetBundle::LoadFromFile(path));
        std::filesystem::remove(path);
        host = &engine::GameObject::Create("Host").AddComponent<engine::Component>();
    }
};

engine::Routine Finish(engine::Routine work, bool* done)
{
    co_await std::move(work);
    *done = true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static auto quiet = (engine::Log::SetEnabled(false), 0);
    (void)quiet;
    static World world;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    std::string flowchart(input.substr(0, split));
    std::string entities = split == std::string_view::npos ? "[]" : std::string(input.substr(split + 1));

    quillmere::Deserializer deserializer(world.types);
    deserializer.SetEntityMapping({});
    deserializer.SetSliceClock([] { return 0.0; });
    bool done = false;
    verdel::Flowchart* built = nullptr;
    world.host->StartRoutine(
        Finish(deserializer.Deserialize(
                   {flowchart, entities, R"({"Mapping": {"call": "Verdel.Call"}})", {}, world.bundle},
                   [&](quillmere::DeserializationResult result) { built = result.Flowchart; }),
               &done));
    for (int frame = 0; frame < 10000 && !done; ++frame)
        world.engine.Frame();
    if (!done)
        __builtin_trap();
    if (!built && !engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(true).empty())
        __builtin_trap();
    if (built)
        engine::GameObject::Destroy(built->Owner());
    world.engine.Frame();
    return 0;
}
