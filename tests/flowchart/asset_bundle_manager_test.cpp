/*
 * Checks that a bundle file is opened once and shared, that a failed load is tried a second time,
 * and that a missing asset or an unloaded bundle gives null and a log line. Loading is a routine
 * on a host component that answers through a callback, so the tests run frames until a flag is set
 * and then read the bundle. The manager is used through static calls, so its list of bundles is
 * shared state.
 */
#include "episode_fixture.h"
#include "support/log_watch.h"

namespace flowchart_tests
{
namespace
{
using quillmere::AssetBundleManager;
using quillmere::ManagedAssetBundle;

class AssetBundleManagerTest : public EpisodeTest
{
protected:
    // Returns what the callback received, which is null after a failure. The callback shares
    // ownership of the holder it writes to, but the flag belongs to the caller and must outlive
    // the routine.
    std::shared_ptr<ManagedAssetBundle> Load(const std::string& path, bool* done)
    {
        auto holder = std::make_shared<std::shared_ptr<ManagedAssetBundle>>();
        host().StartRoutine(AssetBundleManager::LoadAssetBundleFromFile(
            path,
            [holder, done](std::shared_ptr<ManagedAssetBundle> bundle)
            {
                *holder = std::move(bundle);
                *done = true;
            },
            "chunk"));
        RunUntil([&] { return *done; });
        return *holder;
    }
    engine::Component& host()
    {
        if (!host_)
            host_ = &engine::GameObject::Create("Host").AddComponent<engine::Component>();
        return *host_;
    }
    engine::Component* host_ = nullptr;
};

TEST_F(AssetBundleManagerTest, ABundleIsOpenedOnceAndRetriedOnceAfterHalfASecond)
{
    const std::string path = (dir / "late.bytes").string();
    bool done = false;
    auto holder = std::make_shared<std::shared_ptr<ManagedAssetBundle>>();
    testing_support::ExpectErrorLine("Failed to load asset bundle at '" + path + "'");
    host().StartRoutine(AssetBundleManager::LoadAssetBundleFromFile(
        path, [holder, &done](std::shared_ptr<ManagedAssetBundle> b) { *holder = std::move(b), done = true; },
        "chunk"));
    // The first attempt must fail before the file exists, so the retry line is awaited before the
    // bundle is written.
    ASSERT_TRUE(RunUntil([&] { return testing_support::Logged("retrying (1 attempts remaining)."); }));
    Bundle({{"__manifest", "{}"}, {"pic", "x"}}, "late.bytes");
    const double began = engine::Time::RealtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // Half a second less a margin, as the clock is read a little after the first attempt failed.
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - began, 0.45);
    ASSERT_NE(*holder, nullptr);
    EXPECT_EQ((*holder)->Name(), "chunk");

    bool again = false;
    EXPECT_EQ(Load(path, &again), *holder);
    EXPECT_EQ(AssetBundleManager::Bundles().size(), 1u);

    AssetBundleManager::UnloadAllAssetBundles();
    // Unloading marks the bundle itself, so a pointer held elsewhere stays valid but can load
    // nothing more.
    EXPECT_TRUE((*holder)->IsUnloaded());
    testing_support::ExpectErrorLine("LoadAsset: Can't load asset from an unloaded asset bundle.");
    EXPECT_EQ((*holder)->LoadAsset<engine::Sprite>("pic"), nullptr);
    AssetBundleManager::UnloadAllAssetBundles();
    EXPECT_TRUE(AssetBundleManager::Bundles().empty());
}

TEST_F(AssetBundleManagerTest, AFileThatFailsTwiceGivesNone)
{
    bool done = false;
    testing_support::ExpectErrorLine("Failed to load asset bundle");
    EXPECT_EQ(Load((dir / "missing.bytes").string(), &done), nullptr);
    EXPECT_TRUE(done);
}

TEST_F(AssetBundleManagerTest, ADeferredAssetMissingFromItsBundleLogsEachTimeItIsAsked)
{
    auto bundle = Bundle({{"__manifest", "{}"}});
    quillmere::DeferredAsset<engine::Sprite> asset("gone", bundle);
    testing_support::ExpectErrorLine("Couldn't load asset with tag 'gone'");
    EXPECT_EQ(asset.AssetObject(), nullptr);
    EXPECT_EQ(asset.AssetObject(), nullptr);
    int lines = 0;
    // Adds 1 for each matching line. Two requests must give two lines, so a failed lookup is not
    // remembered.
    for (const std::string& line : testing_support::LoggedLines())
        lines += line.find("Couldn't load asset with tag 'gone'") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

} // namespace
} // namespace flowchart_tests
