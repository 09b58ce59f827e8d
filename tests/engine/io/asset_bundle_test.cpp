/*
 * Zips three entries into a bundle, then opens it, reads entries as bytes or as typed assets, and
 * unloads it. A loader registered for an asset type turns an entry's bytes into an object, and
 * returns null when it cannot. Direct loads return their result at once; background loads complete
 * while the test pumps the main thread, and PendingWork counts those still under way.
 */
#include "engine/io/asset_bundle.h"
#include "io_fixture.h"
#include "support/log_watch.h"

#include <algorithm>

namespace io_tests
{
namespace
{
using engine::AssetBundle;
using engine::TextAsset;

// Stands for a texture: made from bytes that start with its magic, and freed on a full unload.
struct FakePicture
{
    std::string bytes;
    bool released = false;
};

class AssetBundleTest : public IoTest
{
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        // The second callback is the release step. It only sets a flag, so a test that still holds
        // the shared_ptr can see whether an unload released the asset.
        AssetBundle::RegisterLoader<FakePicture>(
            [](const std::string&, std::string bytes) -> std::shared_ptr<FakePicture>
            {
                if (!bytes.starts_with("PIC"))
                    return nullptr;
                return std::make_shared<FakePicture>(FakePicture{std::move(bytes)});
            },
            [](FakePicture& picture) { picture.released = true; });
        Write("src/hero_smile", "PIC" + std::string(100000, 'h'));
        Write("src/notes.txt", "Once upon a time");
        Write("src/broken_picture", "not a picture");
        // Zipping from inside src gives the entries bare names, such as notes.txt and not
        // src/notes.txt.
        Shell("cd src && zip -q -r ../assets.bytes hero_smile notes.txt broken_picture");
    }
    void TearDown() override
    {
        // The list of loaded bundles is static, so a bundle left open by one test would be counted
        // by AllLoaded in the next.
        AssetBundle::UnloadAll(true);
        IoTest::TearDown();
    }
};

TEST_F(AssetBundleTest, ReadsABundleMadeByZip)
{
    auto loaded = AssetBundle::LoadFromFile(Path("assets.bytes"));
    ASSERT_TRUE(loaded) << loaded.Error();
    auto& bundle = *loaded;
    EXPECT_EQ(bundle->Name(), "assets.bytes");
    auto names = bundle->Names();
    // Sorted so that the comparison does not depend on the order Names returns; zip was given
    // hero_smile first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"broken_picture", "hero_smile", "notes.txt"}));
    EXPECT_TRUE(bundle->Contains("notes.txt"));
    EXPECT_FALSE(bundle->Contains("absent"));
    EXPECT_EQ(*bundle->ReadBytes("notes.txt"), "Once upon a time");

    auto text = bundle->LoadAsset<TextAsset>("notes.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Once upon a time");
    // The same pointer comes back: a loaded asset is kept by its bundle and not built again.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes.txt"), text);
    EXPECT_EQ(bundle->LoadAsset<FakePicture>("absent"), nullptr);
}

TEST_F(AssetBundleTest, AnEntryItsLoaderCannotReadLogsItsName)
{
    auto bundle = *AssetBundle::LoadFromFile(Path("assets.bytes"));
    testing_support::ExpectErrorLine("broken_picture");
    // The entry exists, but its bytes lack the PIC prefix, so the loader returns null. LoadAsset
    // passes the null on and logs both the entry and the bundle.
    EXPECT_EQ(bundle->LoadAsset<FakePicture>("broken_picture"), nullptr);
    EXPECT_TRUE(testing_support::Logged("assets.bytes"));
}

TEST_F(AssetBundleTest, UnloadReleasesLoadedAssetsOnlyWhenAsked)
{
    // Opening one file twice gives two independent bundles, each with its own hero_smile object,
    // so they can be unloaded in different ways.
    auto first = *AssetBundle::LoadFromFile(Path("assets.bytes"));
    auto second = *AssetBundle::LoadFromFile(Path("assets.bytes"));
    auto kept = first->LoadAsset<FakePicture>("hero_smile");
    auto freed = second->LoadAsset<FakePicture>("hero_smile");
    ASSERT_TRUE(kept && freed);
    EXPECT_NE(kept, freed);

    first->Unload(false);
    EXPECT_FALSE(first->IsLoaded());
    // Unload(false) leaves assets already handed out alone, yet the bundle itself stops finding
    // entries, even hero_smile, which it had loaded before.
    EXPECT_FALSE(kept->released);
    EXPECT_FALSE(first->Contains("hero_smile"));
    EXPECT_EQ(first->LoadAsset<FakePicture>("hero_smile"), nullptr);

    // Only second is still listed, because first left the list when it was unloaded.
    EXPECT_EQ(AssetBundle::AllLoaded().size(), 1u);
    AssetBundle::UnloadAll(true);
    EXPECT_TRUE(freed->released);
    EXPECT_FALSE(second->IsLoaded());
    EXPECT_TRUE(AssetBundle::AllLoaded().empty());
    // Unloading again with nothing loaded must be harmless.
    AssetBundle::UnloadAll(true);
}

TEST_F(AssetBundleTest, DamagedBundlesFailWithTheirName)
{
    auto good = Read(Path("assets.bytes"));
    // A zip keeps its central directory at the end, so cutting the file in half removes it. The
    // failure must therefore come on opening, before any entry is read.
    Write("cut.bytes", good.substr(0, good.size() / 2));
    Write("text.bytes", "this is no zip file");
    Write("empty.bytes", "");
    for (const char* name : {"cut.bytes", "text.bytes", "empty.bytes", "absent.bytes"})
    {
        auto loaded = AssetBundle::LoadFromFile(Path(name));
        ASSERT_FALSE(loaded) << name;
        EXPECT_NE(loaded.Error().find(name), std::string::npos) << loaded.Error();
    }
}

TEST_F(AssetBundleTest, ADamagedEntryFailsWithBundleAndEntry)
{
    // A flipped byte inside stored data fails the entry's checksum.
    Shell("cd src && rm -f ../stored.bytes && zip -q -0 ../stored.bytes hero_smile notes.txt");
    auto stored = Read(Path("stored.bytes"));
    // The -0 option stores entries uncompressed, so the picture's bytes can be found in the file.
    // Searching for 64 h characters skips the single h in the entry's name and lands just after
    // PIC; 10 further on is well inside the data, so the zip structure stays intact.
    stored[stored.find(std::string(64, 'h')) + 10] = 'X';
    Write("stored.bytes", stored);
    auto bundle = AssetBundle::LoadFromFile(Path("stored.bytes"));
    // Opening still succeeds, since the checksum is tested only when the entry is read.
    ASSERT_TRUE(bundle) << bundle.Error();
    auto read = (*bundle)->ReadBytes("hero_smile");
    ASSERT_FALSE(read);
    EXPECT_NE(read.Error().find("stored.bytes"), std::string::npos);
    EXPECT_NE(read.Error().find("hero_smile"), std::string::npos);
    testing_support::ExpectErrorLine("hero_smile");
    EXPECT_EQ((*bundle)->LoadAsset<FakePicture>("hero_smile"), nullptr);
    // The damage is confined to one entry; the others in the same bundle remain readable.
    EXPECT_EQ(*(*bundle)->ReadBytes("notes.txt"), "Once upon a time");
}

TEST_F(AssetBundleTest, LoadsInTheBackgroundAndHandsOverOnTheMainThread)
{
    int calls = 0;
    auto load = AssetBundle::LoadFromFileAsync(Path("assets.bytes"),
                                               [&](const auto& result)
                                               {
                                                   EXPECT_TRUE(engine::MainThread::IsCurrent());
                                                   EXPECT_TRUE(result);
                                                   ++calls;
                                               });
    // The load counts as pending as soon as the call returns, before the main thread has been
    // pumped.
    EXPECT_EQ(engine::PendingWork::Count(), 1);
    ASSERT_TRUE(PumpUntil([&] { return load->IsDone(); }));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(load->Result());
    auto bundle = *load->Result();

    auto picture = bundle->LoadAssetAsync<FakePicture>("hero_smile");
    ASSERT_TRUE(PumpUntil([&] { return picture->IsDone(); }));
    ASSERT_TRUE(picture->Get<FakePicture>());
    // Background and direct loads share the bundle's kept assets, so both give the same object.
    EXPECT_EQ(picture->Get<FakePicture>(), bundle->LoadAsset<FakePicture>("hero_smile"));
    // Asking for a type other than the one loaded gives null, not a reinterpreted pointer.
    EXPECT_EQ(picture->Get<TextAsset>(), nullptr);
    // An absent entry is done immediately, with no pumping needed.
    EXPECT_TRUE(bundle->LoadAssetAsync<TextAsset>("absent")->IsDone());
    EXPECT_EQ(engine::PendingWork::Count(), 0);

    auto failed = AssetBundle::LoadFromFileAsync(Path("absent.bytes"));
    ASSERT_TRUE(PumpUntil([&] { return failed->IsDone(); }));
    EXPECT_NE(failed->Result().Error().find("absent.bytes"), std::string::npos);
}

// A loader in two steps prepares on a worker and finishes on the main thread in a background load, and runs
// both on the main thread in a direct one; an entry it cannot prepare fails with the bundle and entry.
TEST_F(AssetBundleTest, ATwoStepLoaderPreparesOnAWorkerAndFinishesOnTheMainThread)
{
    // Carries the result of the worker step to the main-thread step, along with a note of which
    // thread prepared it.
    struct Decoded
    {
        std::string text;
        bool preparedOnMain = false;
    };
    struct Uploaded
    {
        std::string text;
        bool preparedOnMain = false;
    };
    // The final type comes first and the intermediate one second. The first callback makes a
    // Decoded from bytes, and the second turns that into the Uploaded that callers receive.
    AssetBundle::RegisterLoader<Uploaded, Decoded>(
        [](const std::string&, std::string bytes) -> std::shared_ptr<Decoded>
        {
            if (!bytes.starts_with("PIC"))
                return nullptr;
            // Keeps four bytes, PIC and the first h, which is the "PICh" expected below.
            return std::make_shared<Decoded>(Decoded{bytes.substr(0, 4), engine::MainThread::IsCurrent()});
        },
        [](const std::string&, Decoded& decoded)
        {
            EXPECT_TRUE(engine::MainThread::IsCurrent());
            return std::make_shared<Uploaded>(Uploaded{decoded.text, decoded.preparedOnMain});
        });
    auto bundle = *AssetBundle::LoadFromFile(Path("assets.bytes"));

    auto background = bundle->LoadAssetAsync<Uploaded>("hero_smile");
    ASSERT_TRUE(PumpUntil([&] { return background->IsDone(); }));
    auto made = background->Get<Uploaded>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->text, "PICh");
    EXPECT_FALSE(made->preparedOnMain);
    EXPECT_EQ(bundle->LoadAsset<Uploaded>("hero_smile"), made) << "kept once made";

    // Without Forget, the direct load would return the object made in the background, whose
    // preparedOnMain is false.
    bundle->Forget<Uploaded>("hero_smile");
    auto direct = bundle->LoadAsset<Uploaded>("hero_smile");
    ASSERT_TRUE(direct);
    EXPECT_TRUE(direct->preparedOnMain);

    testing_support::ExpectErrorLine("broken_picture");
    auto broken = bundle->LoadAssetAsync<Uploaded>("broken_picture");
    ASSERT_TRUE(PumpUntil([&] { return broken->IsDone(); }));
    // A failed preparation still completes the operation, with a null result, and gives back its
    // pending count. Otherwise PumpUntil would run out of time.
    EXPECT_EQ(broken->Get<Uploaded>(), nullptr);
    EXPECT_EQ(engine::PendingWork::Count(), 0);
}

} // namespace
} // namespace io_tests
