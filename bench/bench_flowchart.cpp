// The flowchart's figures: building a chunk against parsing its JSON, how building grows with the chunk, and
// how many commands a block runs each second.
#include "engine/base/log.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/zip_writer.h"
#include "engine/reflect/json_value.h"
#include "engine/runtime/engine.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/commands/condition.h"
#include "flowchart/runtime/commands/simple_commands.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/signals.h"
#include "support/figures.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// A bundle of one entry: the manifest.
std::shared_ptr<quillmere::ManagedAssetBundle> ManifestBundle()
{
    // The process id in the name keeps two runs started at the same time from writing over each
    // other's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("bench-chunk-" + std::to_string(getpid()) + ".zip");
    engine::ZipWriter::Write(path, {{"__manifest", "{}"}});
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    // The file is needed only to get a bundle through the ordinary loading path, so it goes before
    // the bundle is returned and no run leaves one behind.
    std::filesystem::remove(path);
    return std::make_shared<quillmere::ManagedAssetBundle>(*bundle);
}

// Blocks of ten commands: assignments, a branch, a label and a call to the next block.
std::string Chunk(int blocks)
{
    std::string json = R"({"Variables": [{"Key": "n", "Type": "integer", "Value": 0}], "Blocks": [)";
    // One counter numbers blocks and commands alike, so no id repeats within a chunk. Each block
    // takes eleven: b0 is 0 with commands 1 to 10, b1 is 11 with commands 12 to 21.
    int id = 0;
    for (int b = 0; b < blocks; ++b)
    {
        const std::string tag = "b" + std::to_string(b);
        json.append(b ? "," : "")
            .append(R"({"Tag": ")")
            .append(tag)
            .append(R"(", "Name": ")")
            .append(tag)
            .append(R"(", "ItemId": )")
            .append(std::to_string(id++))
            .append(R"(, "PositionX": 10, "PositionY": 20, "Commands": [)");
        for (int c = 0; c < 10; ++c)
        {
            const std::string item = R"("itemId": )" + std::to_string(id++);
            std::string command;
            // Cases 2 and 4 open and close the branch, so command 3 is its whole body. Positions
            // 0, 1, 3, 6, 7 and 8 fall to the default and are assignments.
            switch (c)
            {
            case 2:
                command =
                    R"({"Tag": "command:flow:if", )" + item +
                    R"(, "variable": "n", "compareOperator": "LessThan", "integerData": {"integerVal": 5}})";
                break;
            case 4:
                command = R"({"Tag": "command:flow:end", )" + item + "}";
                break;
            case 5:
                command = R"({"Tag": "command:flow:label", )" + item + R"(, "key": "here"})";
                break;
            case 9:
                // The remainder wraps the last call round to the start: in a chunk of 500, b499
                // targets b0, so every target names a block of the same chunk.
                command = R"({"Tag": "command:flow:call", )" + item + R"(, "callMode": "Stop", )" +
                          R"("__TaggedProperties": {"targetBlock": "b)" + std::to_string((b + 1) % blocks) +
                          R"("}})";
                break;
            default:
                command = R"({"Tag": "command:variable:set_variable", )" + item +
                          R"(, "variable": "n", "setOperator": "Add", "integerData": {"integerVal": 1}})";
            }
            json += (c ? "," : "") + command;
        }
        json += "]}";
    }
    return json + "]}";
}

// Milliseconds from starting the deserializer's routine to its callback handing over a flowchart.
// The frames that drive the routine are part of the time, the setup and the clearing away are not.
double Build(engine::Engine& engine, const engine::Registry& types,
             const std::shared_ptr<quillmere::ManagedAssetBundle>& bundle, const std::string& chunk)
{
    auto& host = engine::GameObject::Create("Host").AddComponent<engine::Component>();
    quillmere::Deserializer deserializer(types);
    deserializer.SetEntityMapping({});
    verdel::Flowchart* built = nullptr;
    const double ms = bench::Milliseconds(
        [&]
        {
            host.StartRoutine(deserializer.Deserialize({chunk, "[]", R"({"Mapping": {}})", {}, bundle},
                                                       [&](const quillmere::DeserializationResult& r)
                                                       { built = r.Flowchart; }));
            // The callback sets built, possibly several frames later, and this loop ends only when
            // it is no longer null.
            while (!built)
                engine.Frame();
        });
    // Each build is cleared away before the next, so that earlier flowcharts do not pile up beside
    // the one being measured.
    engine::GameObject::Destroy(built->Owner());
    engine::GameObject::Destroy(host.Owner());
    engine.Frame();
    return ms;
}

// Runs one hand-built block that loops until n reaches 200000, and divides the commands signalled
// by the time taken.
double CommandsPerSecond()
{
    auto& object = engine::GameObject::Create("Loop");
    auto& flowchart = object.AddComponent<verdel::Flowchart>();
    auto& n = object.AddComponent<verdel::IntegerVariable>();
    n.SetKey("n");
    auto& loop = object.AddComponent<verdel::While>();
    loop.variable = &n;
    loop.compareOperator = verdel::CompareOperator::LessThan;
    loop.integerData.val = 200000;
    auto& add = object.AddComponent<verdel::SetVariable>();
    add.variable = &n;
    add.setOperator = verdel::SetOperator::Add;
    add.integerData.val = 1;
    auto& test = object.AddComponent<verdel::If>();
    test.variable = &n;
    test.compareOperator = verdel::CompareOperator::Equals;
    // The loop only raises n, so a count that starts at 0 never equals -1 and the assignment
    // inside the branch is passed over.
    test.integerData.val = -1;
    auto& never = object.AddComponent<verdel::SetVariable>();
    never.variable = &n;
    auto& endIf = object.AddComponent<verdel::End>();
    auto& endLoop = object.AddComponent<verdel::End>();
    verdel::Block& block = flowchart.CreateBlock({0, 0});
    // The order here is the program: the inner End closes the If and the last one the While. The
    // list must be filled before SetExecutionInfo, which is given nothing but the block itself.
    block.CommandList() = {&loop, &add, &test, &never, &endIf, &endLoop};
    block.SetExecutionInfo();
    long commands = 0;
    // The signal is not tied to one block, so the count is right only while no other block runs.
    // The cost of counting is inside the measured time.
    auto counting = verdel::BlockSignals::OnCommandExecute().Subscribe(
        [&](verdel::Block&, verdel::Command&, int, int) { ++commands; });
    // No frame is run here, so the figure covers only what executes within this one call.
    const double ms = bench::Milliseconds([&] { flowchart.ExecuteBlock(&block); });
    engine::GameObject::Destroy(object);
    return double(commands) / (ms / 1000.0);
}
} // namespace

int main()
{
    engine::Log::SetEnabled(false);
    engine::Engine engine(engine::EngineOptions{.virtualClock = true});
    engine::Registry types;
    quillmere::RegisterFlowchartTypes(types);
    auto bundle = ManifestBundle();

    const std::string small = Chunk(500); // 5,000 commands
    // Ten times the blocks of the small chunk, so building in linear time gives a growth near 10,
    // and quadratic time one near 100.
    const std::string large = Chunk(5000);
    // Both sizes are built once first, which warms the fallback table and the allocator alike; then the
    // measured runs take turns, so that a busy spell of the machine weighs on both sides.
    Build(engine, types, bundle, small);
    Build(engine, types, bundle, large);
    std::vector<double> parse, build, grow;
    // With seven runs the median is the fourth in order, so a few slow ones do not move the
    // figure.
    for (int i = 0; i < 7; ++i)
    {
        parse.push_back(bench::Milliseconds([&] { (void)engine::JsonValue::Parse(small); }));
        build.push_back(Build(engine, types, bundle, small));
        grow.push_back(Build(engine, types, bundle, large));
    }
    bench::Figure("chunk_build_vs_parse", bench::Median(build) / bench::Median(parse));
    bench::Figure("chunk_build_growth", bench::Median(grow) / bench::Median(build));
    bench::Figure("commands_per_second", CommandsPerSecond());
    return 0;
}
