/*
 * Gives the picture tests a screen and a flowchart, and lets them write a story as a list of
 * commands. Pictures are drawn in code and saved in a temporary folder; the first request for a
 * deferred asset packs them into a bundle, so they must be made before it. Commands become
 * components of the flowchart's object, go into a block and are run, and marks among them write
 * their names to a shared trace that Done searches.
 */
#pragma once

#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/io/asset_bundle.h"
#include "engine/render/image.h"
#include "engine/render/picture_assets.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"
#include "playback/peers/tap_hint.h"
#include "support/display_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace playback_tests
{

// Notes its name and goes on.
class Mark : public verdel::Command
{
public:
    Mark(std::vector<std::string>* trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void OnEnter() override
    {
        // The name is noted before Continue, so the trace keeps the order of the block even if
        // Continue enters the next command straight away.
        trace_->push_back(name_);
        Continue();
    }

private:
    std::vector<std::string>* trace_;
    std::string name_;
};

class FakeTapHint : public quillmere::TapHint
{
public:
    bool IsInMenu() const override { return inMenu; }
    void SetInMenuCommand() override
    {
        inMenu = true;
        // Counts the calls, while inMenu holds just the latest state.
        ++marks;
    }
    void SetNotInMenuCommand() override { inMenu = false; }
    void StopTimer() override {}
    void StartTimer() override {}
    bool inMenu = false;
    int marks = 0;
};

// A screen, the settings' defaults, the tap hint, a flowchart whose blocks the tests build from commands,
// and a bundle of pictures made on the fly.
class StoryScreenTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        verdel::VerdelManager::ForgetQuitting();
        engine::UiSystem::Connect(Screen());
        engine::RegisterPictureAssets();
        // Supplies the default settings, among them the fade duration used by commands without an
        // override.
        engine::GameObject::Create("Settings").AddComponent<quillmere::Settings>();
        engine::Port<quillmere::TapHint>::Connect(&hint);
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<verdel::Flowchart>();
        std::random_device random;
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("qm-pictures-" + std::to_string(random()));
        std::filesystem::create_directories(folder_ / "bundle");
    }
    void TearDown() override
    {
        // The hint is a member of this fixture, so the port must let go of it before the fixture
        // is destroyed.
        engine::Port<quillmere::TapHint>::Disconnect(&hint);
        quillmere::AssetBundleManager::UnloadAllAssetBundles();
        bundle_.reset();
        DisplayTest::TearDown();
        // With an error code remove_all does not throw, so a folder that can't be deleted does not
        // fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        return object->AddComponent<T>(std::forward<Args>(args)...);
    }
    Mark& M(std::string name) { return Add<Mark>(&trace, std::move(name)); }
    verdel::Block& MakeBlock(std::string name, std::vector<verdel::Command*> commands)
    {
        verdel::Block& block = flowchart->CreateBlock({0, 0});
        block.SetBlockName(std::move(name));
        // Blocks and commands draw on one counter, and the 1000 keeps their ids apart. A first
        // block with two commands gets 1001 and its commands 2 and 3; the next block gets 1004.
        block.SetItemId(1000 + nextId_++);
        block.CommandList() = std::move(commands);
        // Reads the list back from the block, because `commands` has been moved from.
        for (verdel::Command* command : block.CommandList())
            command->SetItemId(nextId_++);
        block.SetExecutionInfo();
        return block;
    }
    void Run(verdel::Block& block) { flowchart->ExecuteBlock(&block); }

    // A picture of the size, a vertical blend from `top` to `bottom` with a lighter disc in the middle, so
    // that a screenshot shows its place and its edges.
    void Picture(const std::string& tag, int width, int height, glm::u8vec4 top, glm::u8vec4 bottom)
    {
        engine::Image image = engine::Image::Filled(width, height, top);
        // Taken from the shorter side so that the disc fits: 0.3 x 108 = 32.4 pixels for a picture
        // of 108 by 192.
        const float radius = 0.3f * float(std::min(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Runs from 0 in the top row to 1 in the bottom row; the max avoids dividing by
                // zero when the picture is one pixel high.
                const float t = float(y) / float(std::max(1, height - 1));
                glm::vec4 colour = glm::mix(glm::vec4(top), glm::vec4(bottom), t);
                const float dx = float(x) - width / 2.0f, dy = float(y) - height / 2.0f;
                // Inside the disc the colour moves 35% towards white, but the target has the
                // pixel's own alpha, so transparency is unchanged.
                if (dx * dx + dy * dy < radius * radius)
                    colour = glm::mix(colour, glm::vec4(255, 255, 255, colour.a), 0.35f);
                image.Set(x, y, glm::u8vec4(colour));
            }
        // The tag is the whole file name, without an extension. A failed assertion here ends this
        // helper, not the calling test.
        ASSERT_TRUE(engine::SavePng(image, folder_ / "bundle" / tag));
    }
    // The bundle of the pictures made so far; made once.
    std::shared_ptr<quillmere::ManagedAssetBundle> Bundle()
    {
        if (!bundle_)
        {
            // The temporary stream is closed at the end of this statement, so the manifest is on
            // disk before zip reads the folder.
            std::ofstream(folder_ / "bundle" / "__manifest") << "{}";
            // Zipping from inside the folder keeps its path out of the entry names, and the
            // archive is written one level up so that it does not pack itself. This needs a shell
            // and the zip program.
            const std::string command =
                "cd '" + (folder_ / "bundle").string() + "' && zip -q -r ../assets.bytes .";
            EXPECT_EQ(std::system(command.c_str()), 0);
            auto loaded = engine::AssetBundle::LoadFromFile(folder_ / "assets.bytes");
            EXPECT_TRUE(loaded);
            bundle_ = std::make_shared<quillmere::ManagedAssetBundle>(*loaded);
        }
        return bundle_;
    }
    template <class T>
    std::shared_ptr<quillmere::DeferredAsset<T>> Deferred(const std::string& tag)
    {
        return std::make_shared<quillmere::DeferredAsset<T>>(tag, Bundle());
    }
    bool Done(const std::string& mark) const
    {
        // A mark stays in the trace after its block has ended, so a test that uses a name twice
        // must clear the trace in between.
        return std::find(trace.begin(), trace.end(), mark) != trace.end();
    }

    engine::GameObject* object = nullptr;
    verdel::Flowchart* flowchart = nullptr;
    std::vector<std::string> trace;
    FakeTapHint hint;

private:
    std::filesystem::path folder_;
    std::shared_ptr<quillmere::ManagedAssetBundle> bundle_;
    int nextId_ = 1;
};

} // namespace playback_tests
