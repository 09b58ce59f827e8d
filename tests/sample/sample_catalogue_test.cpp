/*
 * Checks the sample catalogue from three sides: the packed index and the files in its chunks, the
 * translation tables in the sources, and the reading of each chunk into a flowchart by the real
 * deserializer. The first and last work on the packer's output, while the translation check reads
 * the source folder directly. The reading tests need a running engine, loaders for pictures and
 * sounds, and a registry of the app's types, which their fixture supplies.
 */
#include "engine/io/archive.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/resources.h"
#include "engine/media/audio_clip.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/registry.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/episode/command_mapping.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/filler_command.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text/csv_support.h"
#include "flowchart/runtime/verdel_manager.h"
#include "packed_sample.h"
#include "playback/characters/story_character_classes.h"
#include "playback/register_playback_types.h"
#include "support/assert_value.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace
{

using sample_tests::Chunk;
using sample_tests::PackedSample;
using sample_tests::ReadFile;
using sample_tests::UnpackedChunks;
namespace fs = std::filesystem;

TEST(SampleCatalogue, EveryShelfHasStoriesAndTheLongStoryHasItsChunks)
{
    const fs::path& root = PackedSample();
    engine::JsonValue index = engine::JsonValue::Parse(ReadFile(root / "data" / "index.json"));
    std::map<std::string, int> perShelf;
    engine::JsonView stories = index.View().Find("Stories");
    for (std::size_t i = 0; i < stories.Size(); ++i)
    {
        engine::JsonView shelves = stories[i].Find("Categories");
        // A story may stand on several shelves and counts once on each of them. The map's
        // operator[] starts a new shelf at 0.
        for (std::size_t s = 0; s < shelves.Size(); ++s)
            ++perShelf[std::string(shelves[s].AsString())];
    }
    EXPECT_GE(perShelf.size(), 3u);
    for (const auto& [shelf, count] : perShelf)
        EXPECT_GE(count, 1) << shelf;

    std::map<std::string, std::set<std::string>> chunksOf;
    std::set<std::string> languages;
    for (const Chunk& chunk : UnpackedChunks())
    {
        // Chunks are grouped by episode id alone, without the story, so the ids checked below have
        // to be unique in the whole catalogue.
        chunksOf[chunk.episode].insert(chunk.name);
        for (const char* file :
             {"chunk.json", "flowchart.json", "entities.json", "command-mapping.json", "assets.bytes"})
            EXPECT_TRUE(fs::exists(chunk.folder / file)) << chunk.folder / file;
    }
    EXPECT_EQ(chunksOf["ep3-festival-of-light"], (std::set<std::string>{"intro", "main", "main1", "main2"}));
    EXPECT_EQ(chunksOf["ep1-lanterns-in-the-rain"], (std::set<std::string>{"intro", "main"}));
    for (const auto& entry : fs::recursive_directory_iterator(root / "content"))
        if (entry.path().filename() == "localisation.csv")
        {
            // The expected start is 25 characters long, so the first 40 are plenty. Calling rfind
            // with position 0 tests for a prefix: it can only match at the very beginning.
            const std::string header = ReadFile(entry.path()).substr(0, 40);
            EXPECT_EQ(header.rfind("Key,Description,Standard,", 0), 0u) << entry.path();
        }
}

// Every line and choice of an episode has a row in its translation table, with a text in each language the
// episode is offered in; a line added without its translations would show English to a Hindi reader.
TEST(SampleCatalogue, EveryLineIsTranslatedIntoEachLanguageOfItsEpisode)
{
    const fs::path source = QM_SAMPLE_SOURCE;
    int episodes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source / "stories"))
    {
        if (entry.path().filename() != "episode.json")
            continue;
        // Counted so that the test cannot pass by finding nothing; the final check asks for at
        // least seven episodes.
        ++episodes;
        const fs::path folder = entry.path().parent_path();
        SCOPED_TRACE(folder.filename().string());
        engine::JsonValue episode = engine::JsonValue::Parse(ReadFile(entry.path()));
        const auto rows = verdel::CSVSupport::Parse(ReadFile(folder / "localisation.csv"));
        ASSERT_FALSE(rows.empty());
        std::map<std::string, std::vector<std::string>> byKey;
        // Row 0 is the header, so the texts start at row 1. The first field is the key, which
        // means each row needs at least one field, and when a key occurs twice the later row is
        // the one kept.
        for (std::size_t r = 1; r < rows.size(); ++r)
            byKey[rows[r][0]] = rows[r];
        engine::JsonView languages = episode.View().Find("Languages");
        for (std::size_t l = 0; l < languages.Size(); ++l)
        {
            const std::string tag(languages[l].AsString());
            // English is the language the lines are written in, so it needs no translated column.
            if (tag == "en")
                continue;
            const auto column = std::find(rows[0].begin(), rows[0].end(), tag);
            ASSERT_NE(column, rows[0].end()) << tag;
            const std::size_t c = std::size_t(column - rows[0].begin());
            // The length is tested first because a row may be shorter than the header; reading the
            // cell directly would then go past its end. A short row counts as a missing text.
            for (const auto& [key, row] : byKey)
                EXPECT_TRUE(row.size() > c && !row[c].empty()) << key << " has no " << tag << " text";
        }
        for (const auto& chunk : fs::directory_iterator(folder / "chunks"))
        {
            engine::JsonValue flowchart = engine::JsonValue::Parse(ReadFile(chunk.path() / "flowchart.json"));
            const std::string id(flowchart.View().Find("LocalizationId").AsString());
            engine::JsonView blocks = flowchart.View().Find("Blocks");
            for (std::size_t b = 0; b < blocks.Size(); ++b)
            {
                engine::JsonView commands = blocks[b].Find("Commands");
                for (std::size_t i = 0; i < commands.Size(); ++i)
                {
                    const std::string tag(commands[i].Find("Tag").AsString());
                    // JSON numbers are read as doubles. Going through an integer gives "12", where
                    // to_string on the double would give "12.000000" and match no key.
                    const std::string item =
                        std::to_string(std::int64_t(commands[i].Find("itemId").AsDouble()));
                    std::string prefix;
                    // The dot after the item number ends it, so the prefix for item 1 does not
                    // match a key of item 12. Commands of other kinds leave the prefix empty and
                    // are passed over.
                    if (tag == "command:vesk:say")
                        prefix = std::string("SAY.").append(id).append(".").append(item).append(".");
                    else if (tag == "command:vesk:menu")
                        prefix = std::string("MENU.").append(id).append(".").append(item);
                    if (prefix.empty())
                        continue;
                    // The keys are sorted, so if any key begins with the prefix, the first key not
                    // less than the prefix is one of them. One lookup and one prefix test
                    // therefore settle the matter without a walk through the table.
                    auto found = byKey.lower_bound(prefix);
                    EXPECT_TRUE(found != byKey.end() && found->first.rfind(prefix, 0) == 0) << prefix;
                }
            }
        }
    }
    EXPECT_GE(episodes, 7);
}

// Runs the deserializer inside a live engine, with loaders that turn bundle entries into sprites
// and clips. A test has to set `host_` before it calls Read, since the reading runs as a routine
// on that component.
class SampleChunks : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        verdel::VerdelManager::ForgetQuitting();
        // Pictures are checked to be pictures; this suite draws nothing.
        engine::AssetBundle::RegisterLoader<engine::Sprite>(
            [](const std::string& name, std::string bytes) -> std::shared_ptr<engine::Sprite>
            {
                auto image = engine::DecodeImage(
                    {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name);
                if (!image)
                    return nullptr;
                // The sprite carries only its name and a rectangle of the picture's size; the
                // decoded pixels are dropped. Bytes that do not decode give null instead, so a
                // broken picture is not taken for a loaded one.
                auto sprite = std::make_shared<engine::Sprite>();
                sprite->rect = engine::Rect::FromSize({0, 0}, {float(image->width), float(image->height)});
                sprite->name = name;
                return sprite;
            });
        engine::AssetBundle::RegisterLoader<engine::AudioClip>(
            [](const std::string& name, std::string bytes)
            { return engine::AudioClip::FromBytes(name, std::move(bytes)); });
        engine::Resources::SetRoot(QM_ASSETS);
    }
    void TearDown() override
    {
        // Bundles are unloaded while the engine is still up, and also when a failed assertion left
        // the test before its own unloading.
        quillmere::AssetBundleManager::UnloadAllAssetBundles();
        EngineTest::TearDown();
    }

    static engine::Registry& AppTypes()
    {
        static engine::Registry types;
        // A static initialiser runs once per process, so the types are registered a single time
        // however many tests ask for them. The deserializers and `classes_` then share the same
        // registry.
        static bool registered = []
        {
            quillmere::RegisterFlowchartTypes(types);
            quillmere::RegisterPlaybackTypes(types);
            return true;
        }();
        (void)registered;
        return types;
    }

    // Returns nothing in two cases: the bundle could not be loaded, or the deserializer finished
    // without handing over a result. The caller has to check before it uses the value.
    std::optional<quillmere::DeserializationResult> Read(quillmere::Deserializer& deserializer,
                                                         const Chunk& chunk)
    {
        auto bundle = engine::AssetBundle::LoadFromFile(chunk.folder / "assets.bytes");
        EXPECT_TRUE(bundle) << chunk.folder;
        if (!bundle)
            return std::nullopt;
        quillmere::ChunkFiles files{ReadFile(chunk.folder / "flowchart.json"),
                                    ReadFile(chunk.folder / "entities.json"),
                                    ReadFile(chunk.folder / "command-mapping.json"),
                                    {},
                                    std::make_shared<quillmere::ManagedAssetBundle>(*bundle)};
        // The routine writes to these two locals by reference, so this method must not return
        // before the routine is done; the wait below sees to that.
        std::optional<quillmere::DeserializationResult> result;
        bool done = false;
        host_->StartRoutine(
            Finish(deserializer.Deserialize(std::move(files), [&](quillmere::DeserializationResult r)
                                            { result = std::move(r); }),
                   &done));
        RunUntil([&] { return done; });
        return result;
    }
    // Marks the end of the work itself and not the arrival of a result. A deserializer that gives
    // up without calling back still ends the wait, and the empty result then tells the caller.
    static engine::Routine Finish(engine::Routine work, bool* done)
    {
        co_await std::move(work);
        *done = true;
    }

    // Not owned here: the test creates the object and stores its component, and until then the
    // pointer is null.
    engine::Component* host_ = nullptr;
    // The app's maker of story characters, as the gameplay scene keeps one.
    quillmere::StoryCharacterClasses classes_{AppTypes()};
};

// Each episode is read as the player reads it: one deserializer for all its chunks, in play order, so that
// later chunks find the characters, items and pictures of earlier ones. A command that names no class, an
// entity of an unknown kind, a reference to nothing or a missing picture fails the run or logs an error.
TEST_F(SampleChunks, EveryChunkOfEveryEpisodeReadsIntoAFlowchart)
{
    host_ = &engine::GameObject::Create("Host").AddComponent<engine::Component>();
    std::map<std::string, std::vector<Chunk>> episodes;
    // The map sorts the episodes by name, but within an episode push_back keeps the play order in
    // which the chunks arrive. The story is part of the key, so equal episode ids in two stories
    // would stay apart.
    for (const Chunk& chunk : UnpackedChunks())
        episodes[chunk.story + "/" + chunk.episode].push_back(chunk);
    ASSERT_FALSE(episodes.empty());
    for (const auto& [episode, chunks] : episodes)
    {
        // A fresh deserializer for each episode keeps what one episode defined from satisfying a
        // reference in the next.
        quillmere::Deserializer deserializer(AppTypes());
        for (const Chunk& chunk : chunks)
        {
            SCOPED_TRACE(episode + " " + chunk.name);
            auto result = Read(deserializer, chunk);
            // These two checks leave the test at once, because the lines after them go through the
            // result. The trace above names the episode and chunk in the failure.
            ASSERT_HAS_VALUE(result);
            ASSERT_NE(result->InitialBlock, nullptr);
            EXPECT_EQ(result->Flowchart->Owner().Name(), "Flowchart (" + chunk.name + ")");
            for (verdel::Block* block : result->Flowchart->GetBlocks())
                for (verdel::Command* command : block->CommandList())
                    EXPECT_EQ(dynamic_cast<quillmere::FillerCommand*>(command), nullptr)
                        << block->BlockName() << " #" << command->ItemId();
        }
        // Done after the episode's last chunk and not after each one, since later chunks still use
        // pictures from the bundles of earlier ones.
        quillmere::AssetBundleManager::UnloadAllAssetBundles();
    }
}

} // namespace
