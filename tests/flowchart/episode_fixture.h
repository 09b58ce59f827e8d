/*
 * Supplies what the episode tests share: a sample story entity, a registry that knows it, and a
 * fixture that makes real zip bundles on disk. Bundle writes its entries as files in the fixture's
 * source directory, packs them with the zip command and loads the archive as a managed bundle. The
 * registry is shared by the whole process, while the directory belongs to one test and is removed
 * in TearDown, after the bundles are unloaded.
 */
#pragma once

#include "engine/reflect/registry.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/episode/asset_values.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/verdel_manager.h"
#include "support/engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace flowchart_tests
{

// A story entity of the tests: a note with a picture, loaded at once and later.
class Note : public quillmere::TaggedEntity
{
public:
    std::string TypeTag() const override { return "note"; }
    std::string EntityTag() const override { return Tag; }
    std::string SafeTag() const override { return Tag; }

    std::string Tag;
    std::string Text;
    verdel::Color Tint;
    std::shared_ptr<engine::Sprite> Picture;
    std::shared_ptr<quillmere::DeferredAsset<engine::Sprite>> Later;
    verdel::Block* Scene = nullptr;

    // The quoted names are the ones the registry knows the members by, so data that refers to a
    // member must use the same spelling.
    static void Describe(engine::Type<Note>& type)
    {
        type.Base<quillmere::TaggedEntity>()
            .Member("Tag", &Note::Tag)
            .Member("Text", &Note::Text)
            .Member("Tint", &Note::Tint)
            .Member("Picture", &Note::Picture)
            .Member("Later", &Note::Later)
            .Member("Scene", &Note::Scene);
    }
};

inline engine::Registry& EpisodeTypes()
{
    static engine::Registry types;
    // A static initialiser runs once, so the types are registered on the first call and later
    // calls return the same registry.
    static bool registered = []
    {
        quillmere::RegisterFlowchartTypes(types);
        types.Register<Note>("Tests.Note");
        return true;
    }();
    (void)registered;
    return types;
}

class EpisodeTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        verdel::VerdelManager::ForgetQuitting();
        // Any non-empty bytes yield a blank sprite, so tests need no real image; an empty entry
        // yields null and stands for a picture that fails to load.
        engine::AssetBundle::RegisterLoader<engine::Sprite>(
            [](const std::string&, std::string bytes)
            { return bytes.empty() ? nullptr : std::make_shared<engine::Sprite>(); });
        // The process id and the fixture's address keep test processes that run side by side out
        // of each other's directories. Both values can recur, so a leftover directory is removed
        // first.
        dir =
            std::filesystem::temp_directory_path() / ("qm-episode-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "src");
    }
    void TearDown() override
    {
        quillmere::AssetBundleManager::UnloadAllAssetBundles();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before zip reads it. Binary mode keeps the bytes as given.
        std::ofstream(dir / "src" / name, std::ios::binary) << text;
    }
    // A bundle made by the zip command from the given entries.
    std::shared_ptr<quillmere::ManagedAssetBundle>
    Bundle(const std::vector<std::pair<std::string, std::string>>& entries,
           const std::string& name = "assets.bytes")
    {
        // Entries a.json and b.png give the list " a.json b.png". The names are split at spaces by
        // the shell, so they must contain none.
        std::string list;
        for (const auto& [entry, bytes] : entries)
        {
            Write(entry, bytes);
            list += " " + entry;
        }
        // The old archive is deleted first because zip adds to an existing one, which would leave
        // earlier entries in a bundle of the same name.
        const std::string command =
            "cd '" + (dir / "src").string() + "' && rm -f ../" + name + " && zip -q ../" + name + list;
        EXPECT_EQ(std::system(command.c_str()), 0);
        auto bundle = engine::AssetBundle::LoadFromFile(dir / name);
        EXPECT_TRUE(bundle);
        return std::make_shared<quillmere::ManagedAssetBundle>(*bundle);
    }

    std::filesystem::path dir;
};

} // namespace flowchart_tests
