/*
 * Checks the cache's typed downloads: JSON documents, raw bytes, pictures, poster sprites and
 * videos. Each test serves a file, runs a download routine and looks at three things: what the
 * callbacks received, what the cache now holds, and how many requests reached the server. The
 * request count is what tells a cached answer from a fresh one. Several tests change the served
 * file between two calls, so that an old answer can only have come from the cache. Failures must
 * be reported, retried a fixed number of times and leave the earlier good copy alone.
 */
#include "content/atlas/loading.h"
#include "content/atlas/raw_sprite.h"
#include "content_fixture.h"
#include "engine/io/base64.h"
#include "engine/io/gzip.h"
#include "engine/reflect/registry.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace content_tests
{
namespace
{

// The smallest type the JSON reader can fill: Describe ties the key "name" to the field. It can be
// read only after SetUp has registered it.
struct Doc
{
    std::string name;
    static void Describe(engine::Type<Doc>& type) { type.Member("name", &Doc::name); }
};

class CachedDownloadsTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // The default registry is shared by all tests in the process, so the type is registered
        // only if an earlier test has not done so.
        if (!engine::Registry::Default().Find("Tests.Doc"))
            engine::Registry::Default().Register<Doc>("Tests.Doc");
    }

    // Fetches "data/doc.json" with the hash; answers the name read, or none.
    std::optional<std::string> Fetch(const std::string& hash,
                                     std::optional<std::string> compression = std::nullopt,
                                     bool* failed = nullptr)
    {
        // Stays empty unless the success callback runs, so an empty result stands for a download
        // that gave no document.
        std::optional<std::string> name;
        Run(cache->GetAndDeserialize<Doc>(
            "data/doc.json", hash, server.Url("/doc.json"), [&](const Doc& doc) { name = doc.name; },
            [&](const std::string&)
            {
                if (failed)
                    *failed = true;
            },
            std::move(compression)));
        return name;
    }

    // The server is given a string, so the encoded bytes are copied into one. The fill is opaque
    // with a red of 200, the value that the pixel check looks for.
    static std::string Png(int width, int height)
    {
        auto bytes = engine::EncodePng(engine::Image::Filled(width, height, {200, 40, 30, 255}));
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(CachedDownloadsTest, DocumentsComeFromTheCacheInTheFirstStepOnceStored)
{
    server.ServeFile("/doc.json", R"({"name":"first"})");
    EXPECT_EQ(Fetch("h1"), "first");
    server.ServeFile("/doc.json", R"({"name":"second"})");

    std::optional<std::string> name;
    // Starting the routine runs its first step at once, and no frame passes before the check
    // below. The server already answers "second", so "first" can only come from the stored copy.
    auto handle = cache->StartRoutine(cache->GetAndDeserialize<Doc>(
        "data/doc.json", "h1", server.Url("/doc.json"), [&](const Doc& doc) { name = doc.name; }, {},
        std::nullopt));
    EXPECT_EQ(name, "first");
    EXPECT_EQ(Requests("/doc.json"), 1);
    // A new hash fetches again.
    EXPECT_EQ(Fetch("h2"), "second");
}

TEST_F(CachedDownloadsTest, GzipBodiesAreDecodedAndUnknownCompressionFails)
{
    server.ServeFile("/doc.json", engine::Base64::Encode(engine::Gzip::Compress(R"({"name":"packed"})")));
    EXPECT_EQ(Fetch("h1", "gzip"), "packed");
    // The stored text is the decoded JSON, not the Base64 body that was sent, so a later read
    // needs no unpacking.
    EXPECT_EQ(*cache->ReadAllText("data/doc.json"), R"({"name":"packed"})");

    auto empty = quillmere::Cache::ProcessString("x", std::string());
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.Error(), "Unrecognised compression type ''");
}

TEST_F(CachedDownloadsTest, ABadAnswerNeverReplacesTheGoodCopy)
{
    server.ServeFile("/doc.json", R"({"name":"good"})");
    ASSERT_EQ(Fetch("h1"), "good");
    testing_support::ExpectErrorLine("cannot be read");
    testing_support::ExpectErrorLine("damaged");
    testing_support::ExpectErrorLine("Damaged JSON");
    // The first body is JSON cut short and sent uncompressed, so it fails in parsing; the second
    // is valid Base64 around something that is not gzip, so it fails in decoding. The leading
    // brace decides below which compression is named.
    for (const auto& body : {std::string("{\"name\": "), engine::Base64::Encode("not gzip")})
    {
        server.ServeFile("/doc.json", body);
        bool failed = false;
        EXPECT_FALSE(
            Fetch("h2", body.starts_with("{") ? std::nullopt : std::optional<std::string>("gzip"), &failed));
        EXPECT_TRUE(failed);
        // Both the old hash and the old text must survive; a new hash beside the old text would
        // make the stale copy look current.
        EXPECT_TRUE(cache->IsCached("data/doc.json", "h1"));
        EXPECT_EQ(*cache->ReadAllText("data/doc.json"), R"({"name":"good"})");
    }
}

TEST_F(CachedDownloadsTest, ACachedTextThatDoesNotParseIsFetchedAgain)
{
    // The hash matches, so the entry looks usable until its text is parsed. The failed parse has
    // to lead to a download that overwrites it, or the document would stay broken for as long as
    // the hash is unchanged.
    ASSERT_TRUE(cache->WriteAllText("data/doc.json", "h1", "{broken"));
    server.ServeFile("/doc.json", R"({"name":"fresh"})");
    testing_support::ExpectErrorLine("");
    EXPECT_EQ(Fetch("h1"), "fresh");
    EXPECT_EQ(*cache->ReadAllText("data/doc.json"), R"({"name":"fresh"})");
}

TEST_F(CachedDownloadsTest, AMissingDocumentEndsAfterTwoRetriesWhileOnline)
{
    testing_support::ExpectErrorLine("HTTP status 404");
    auto began = engine::Time::GameTime();
    bool failed = false;
    EXPECT_FALSE(Fetch("h1", std::nullopt, &failed));
    EXPECT_TRUE(failed);
    // One attempt and two retries make three requests, with a wait before each retry, hence at
    // least two delays of game time.
    EXPECT_EQ(Requests("/doc.json"), 3);
    EXPECT_GE(engine::Time::GameTime() - began, 2 * quillmere::Settings::DroppedConnectionDelay());
}

TEST_F(CachedDownloadsTest, BytesWithABlankHashAreFetchedEveryTimeAndAFailureRetriesOnce)
{
    server.ServeFile("/font.bytes", "glyphs");
    for (int i = 0; i < 2; ++i)
    {
        std::string got;
        Run(cache->GetBytes(
            "fonts/serif.bytes", std::nullopt, server.Url("/font.bytes"),
            [&](const std::string& bytes) { got = bytes; }, {}, true));
        EXPECT_EQ(got, "glyphs");
    }
    EXPECT_EQ(Requests("/font.bytes"), 2);

    testing_support::ExpectErrorLine("[Cache.DownloadFile('");
    int errors = 0;
    bool succeeded = false;
    Run(cache->GetBytes(
        "fonts/gone.bytes", std::nullopt, server.Url("/gone.bytes"),
        [&](const std::string&) { succeeded = true; }, [&](const std::string&) { ++errors; }, true));
    EXPECT_EQ(Requests("/gone.bytes"), 2);
    // The retry is not reported separately: two requests fail, but the caller hears of it once.
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(succeeded);
}

TEST_F(CachedDownloadsTest, PicturesAreStoredAsPixelsAndLoadedFromTheCacheLater)
{
    server.ServeFile("/poster.png", Png(8, 4));
    std::shared_ptr<engine::Texture> texture;
    Run(cache->GetTexture("ui/poster.png", "p1", server.Url("/poster.png"),
                          [&](std::shared_ptr<engine::Texture> got) { texture = std::move(got); }, {}));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), glm::ivec2(8, 4));
    ASSERT_TRUE(cache->Save());
    StartCache();

    texture.reset();
    // The address is not meant to be contacted: if the stored pixels were not used, no texture
    // could arrive.
    auto handle = cache->StartRoutine(cache->GetTexture("ui/poster.png", "p1", "http://127.0.0.1:1/unused",
                                                        [&](std::shared_ptr<engine::Texture> got)
                                                        { texture = std::move(got); }, {}));
    EXPECT_FALSE(texture); // through the frame-budget queue
    RunUntil([&] { return !handle.IsRunning(); });
    ASSERT_TRUE(texture);
    auto pixels = texture->ReadPixels();
    // The picture is opaque, so its red is the same whether or not the pixels are premultiplied.
    EXPECT_EQ(pixels.pixels[0], 200);
    EXPECT_EQ(Requests("/poster.png"), 1);
}

TEST_F(CachedDownloadsTest, ACachedPictureHoldsItsTextureOnlyWhileSomeoneShowsIt)
{
    server.ServeFile("/poster.png", Png(8, 4));
    std::shared_ptr<quillmere::RawSprite> downloaded, cached;
    auto fetch = [&](std::shared_ptr<quillmere::RawSprite>& into)
    {
        Run(quillmere::Loading::GetCachedRawSprite(
            server.Url("/poster.png"), [&](auto sprite) { into = std::move(sprite); }, {},
            "posters/s/poster.png", "p1", false));
        ASSERT_TRUE(into);
    };
    // The first sprite is made from a download and the second from the stored file. Both are put
    // through the same checks below, since the place a sprite came from must not change how it
    // holds its texture.
    fetch(downloaded);
    fetch(cached);
    EXPECT_EQ(Requests("/poster.png"), 1);

    for (auto* sprite : {&downloaded, &cached})
    {
        auto& raw = static_cast<quillmere::CachedRawSprite&>(**sprite);
        // The returned pointer is a temporary that dies with this statement, and the weak pointer
        // only watches. It has therefore expired by the next line unless the sprite keeps the
        // texture itself.
        std::weak_ptr<engine::Texture> shown = raw.Texture();
        EXPECT_TRUE(shown.expired()) << "kept by the sprite once nobody shows it";
        EXPECT_FALSE(raw.HoldsTexture());
        // Read again from the cache, and shared while shown.
        auto texture = raw.Texture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Size(), glm::ivec2(8, 4));
        EXPECT_EQ(raw.Texture(), texture);
        EXPECT_TRUE(raw.HoldsTexture());
    }
    EXPECT_EQ(Requests("/poster.png"), 1);
}

// A stored poster is read and premultiplied on a worker: the sprite arrives later, on the main thread, with
// its texture; a damaged file answers with the error alone, so whatever shows in its place stays.
TEST_F(CachedDownloadsTest, ACachedPosterIsReadOffTheMainThreadAndAFailedReadLeavesThePlaceholder)
{
    // Half transparent, so that the premultiplied pixels differ from the stored straight ones.
    auto bytes = engine::EncodePng(engine::Image::Filled(8, 4, {200, 40, 30, 128}));
    server.ServeFile("/poster.png", std::string(bytes.begin(), bytes.end()));
    // Starts the routine, checks that its first step gives no sprite yet, then runs frames until
    // it ends. The flag is set on an error but never cleared, so it tells about all fetches made
    // so far.
    auto fetch = [&](bool* failed)
    {
        std::shared_ptr<quillmere::RawSprite> sprite;
        bool onMainThread = false;
        auto handle = cache->StartRoutine(quillmere::Loading::GetCachedRawSprite(
            server.Url("/poster.png"),
            [&](auto got)
            {
                onMainThread = engine::MainThread::IsCurrent();
                sprite = std::move(got);
            },
            [&](const std::string&) { *failed = true; }, "posters/s/poster.png", "p1", false));
        EXPECT_FALSE(sprite) << "not read on the main thread in the first step";
        RunUntil([&] { return !handle.IsRunning(); });
        // Without a sprite the success callback left nothing to judge, so the thread is checked
        // only when one arrived.
        EXPECT_TRUE(!sprite || onMainThread);
        return sprite;
    };
    bool failed = false;
    ASSERT_TRUE(fetch(&failed));
    ASSERT_TRUE(cache->Save());
    StartCache();

    auto cached = fetch(&failed);
    ASSERT_TRUE(cached);
    EXPECT_FALSE(failed);
    auto& raw = static_cast<quillmere::CachedRawSprite&>(*cached);
    EXPECT_TRUE(raw.HoldsTexture()) << "the sprite comes with its texture";
    auto texture = raw.Texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), glm::ivec2(8, 4));
    EXPECT_FALSE(texture->IsOpaque());
    auto pixels = texture->ReadPixels();
    // 200 * 128 / 255 is 100 in whole numbers, against 200 for straight pixels; the tolerance of 1
    // allows for either way of rounding. Alpha itself is not scaled and stays 128.
    EXPECT_NEAR(pixels.pixels[0], 200 * 128 / 255, 1) << "premultiplied";
    EXPECT_EQ(pixels.pixels[3], 128);
    EXPECT_EQ(Requests("/poster.png"), 1);

    // The stored pixels cut short: no sprite, the error reported, nothing fetched again.
    ASSERT_TRUE(engine::Files::WriteAtomic(cache->GetCachePath("posters/s/poster.png"), "short"));
    testing_support::ExpectErrorLine("posters/s/poster.png");
    testing_support::ExpectErrorLine("do not make a 8 x 4 texture");
    // The file was overwritten without telling the cache, so its record still matches p1 and the
    // read meets the five bytes left there. A picture of 8 x 4 needs far more, and the failure
    // does not lead to a new download.
    EXPECT_FALSE(fetch(&failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(Requests("/poster.png"), 1);
}

TEST_F(CachedDownloadsTest, ADamagedPictureCostsEveryAttemptAndKeepsTheGoodCopy)
{
    server.ServeFile("/poster.png", Png(4, 4));
    Run(cache->GetTexture("ui/poster.png", "p1", server.Url("/poster.png"), [](const auto&) {}, {}));
    server.ServeFile("/poster.png", "not a picture at all");
    testing_support::ExpectErrorLine("");
    auto began = engine::Time::GameTime();
    bool failed = false, set = false;
    Run(cache->GetTexture(
        "ui/poster.png", "p2", server.Url("/poster.png"), [&](const auto&) { set = true; },
        [&](const std::string&) { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(set);
    // One request stored the good copy and three went to the damaged one: a body that arrives
    // whole but does not decode uses up an attempt just as a failed request does.
    EXPECT_EQ(Requests("/poster.png"), 1 + 3);
    // At least as many delays as attempts, so a caller waits through three of them before hearing
    // of the failure.
    EXPECT_GE(engine::Time::GameTime() - began, 3 * quillmere::Settings::DroppedConnectionDelay());
    EXPECT_TRUE(cache->IsCached("ui/poster.png", "p1"));
}

TEST_F(CachedDownloadsTest, VideosHandOverTheSamePathCachedOrDownloaded)
{
    server.ServeFile("/ad.mp4", Pattern(5000));
    std::filesystem::path first, second;
    Run(cache->GetVideo("ads/a1.mp4", "v1", server.Url("/ad.mp4"), [&](const auto& path) { first = path; },
                        {}));
    Run(cache->GetVideo("ads/a1.mp4", "v1", server.Url("/ad.mp4"), [&](const auto& path) { second = path; },
                        {}));
    // The caller is given the place of the file in the cache, not its bytes. The path must not
    // depend on whether the file was just downloaded, and being absolute it does not depend on the
    // working directory either.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first.is_absolute());
    EXPECT_EQ(*engine::Files::ReadAll(first), Pattern(5000));
    EXPECT_EQ(Requests("/ad.mp4"), 1);
}

} // namespace
} // namespace content_tests
