/*
 * Checks what the cache keeps on disk and in its manifest across restarts, deletions, expiry,
 * damage and failed file operations. Tests write entries through the cache, start it again and
 * then ask by key and hash whether the entry still counts as cached. An entry has both a file and
 * a manifest record, and much of what is tested is that the two never contradict each other. The
 * last test repeats one fixed series of writes, failing a different file operation in each round.
 */
#include "content_fixture.h"
#include "support/assert_value.h"

#include <fstream>
#include <functional>
#include <set>

namespace content_tests
{
namespace
{

using quillmere::CacheManifest;

class CacheTest : public ContentTest
{
};

TEST_F(CacheTest, StoredEntriesSurviveARestartWithTheirHashes)
{
    ASSERT_TRUE(cache->WriteAllText("data/index.json", "h1", "{}"));
    ASSERT_TRUE(cache->WriteAllBytes("fonts/serif.bytes", std::nullopt, "bytes"));
    StartCache();

    // From here on the answers come from the restarted cache, so they depend on what the two
    // writes left on disk.
    EXPECT_TRUE(cache->IsCached("data/index.json", "h1"));
    EXPECT_FALSE(cache->IsCached("data/index.json", "h2"));
    EXPECT_EQ(*cache->ReadAllText("data/index.json"), "{}");
    // A blank hash never matches, though the entry is cached.
    EXPECT_TRUE(cache->IsCached("fonts/serif.bytes"));
    for (const auto& hash :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>(" ")})
        EXPECT_FALSE(cache->IsCached("fonts/serif.bytes", hash));
    EXPECT_TRUE(std::filesystem::exists(cache->CacheDirectory() / "contents" / "data" / "index.json"));
}

TEST_F(CacheTest, DeletedEntriesStayListedButAreNotCached)
{
    for (auto key : {"content/s/E1/main", "content/s/E10/main", "content/s/E2/main", "ui/en.png"})
        ASSERT_TRUE(cache->WriteAllText(key, "h", key));
    cache->DeleteItems("content/s/E1");
    EXPECT_FALSE(cache->IsCached("content/s/E1/main"));
    EXPECT_FALSE(cache->IsCached("content/s/E10/main")); // a plain prefix
    EXPECT_TRUE(cache->IsCached("content/s/E2/main"));
    // Deleting leaves the record in place: the item can still be found, while reading it reports
    // that there is no entry. Callers must therefore not take a found item as proof of a cached
    // file.
    EXPECT_NE(cache->FindItem("content/s/E1/main"), nullptr);
    auto read = cache->ReadAllText("content/s/E1/main");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), "No entry in cache for 'content/s/E1/main'.");

    // Expiry by access time touches only the filtered family.
    cache->GetItem("content/s/E2/main")->AccessTime -= std::chrono::hours(24 * 40);
    cache->GetItem("ui/en.png")->AccessTime -= std::chrono::hours(24 * 40);
    // Both entries were last used 40 days ago against a limit of 30, so the filter alone decides:
    // the key under "content" expires and the one under "ui" stays.
    cache->ExpireByAccessTime(std::chrono::hours(24 * 30), "content");
    EXPECT_FALSE(cache->IsCached("content/s/E2/main"));
    EXPECT_TRUE(cache->IsCached("ui/en.png"));
}

TEST_F(CacheTest, KeysOutsideTheCacheAreRefused)
{
    testing_support::ExpectErrorLine("lies outside the cache");
    // The keys climb out directly, name an absolute path, climb out after entering a folder, or
    // are blank. Asking for the path throws, whereas preparing an item returns null and the cached
    // check answers false, so a caller of those two has to look at the result.
    for (auto key : {"../escape", "/etc/passwd", "a/../../b", "", " "})
    {
        EXPECT_THROW(cache->GetCachePath(key), std::invalid_argument) << key;
        EXPECT_EQ(cache->PrepareNewItem(key, "h"), nullptr) << key;
        EXPECT_FALSE(cache->IsCached(key)) << key;
    }
}

TEST_F(CacheTest, ADamagedManifestStartsAnEmptyCache)
{
    ASSERT_TRUE(cache->WriteAllText("data/a.json", "h", "{}"));
    // The list breaks off inside its first record. The key is still legible there, yet nothing is
    // salvaged from it: the cache starts empty.
    std::ofstream(cache->ManifestPath(), std::ios::trunc) << "[{\"SimplePath\": \"data/a.json\", ";
    testing_support::ExpectErrorLine("cannot be read");
    StartCache();
    EXPECT_TRUE(cache->IsInitialised());
    EXPECT_FALSE(cache->IsCached("data/a.json"));
    ASSERT_TRUE(cache->WriteAllText("data/a.json", "h", "{\"again\":1}"));
    EXPECT_EQ(*cache->ReadAllText("data/a.json"), "{\"again\":1}");
}

TEST_F(CacheTest, ManifestTimesKeepSevenDigitsAndDropTrailingZeros)
{
    using namespace std::chrono;
    auto point = sys_days(year(2024) / 3 / 5) + hours(6) + minutes(7) + seconds(8) + milliseconds(250);
    auto time = time_point_cast<system_clock::duration>(point);
    // A quarter of a second is .2500000 in seven digits and is written as .25. A whole second, as
    // in the next case, loses the point as well.
    EXPECT_EQ(CacheManifest::FormatTime(time), "2024-03-05T06:07:08.25Z");
    EXPECT_EQ(CacheManifest::ParseTime("2024-03-05T06:07:08.25Z"), time);
    EXPECT_EQ(
        CacheManifest::FormatTime(time_point_cast<system_clock::duration>(sys_days(year(2024) / 1 / 1))),
        "2024-01-01T00:00:00Z");
    EXPECT_FALSE(CacheManifest::ParseTime("2024-13-05T06:07:08Z"));
    // Times beyond the clock's range (year 1 stands for "never" in some writers) keep their order.
    EXPECT_EQ(CacheManifest::ParseTime("0001-01-01T00:00:00Z"), system_clock::time_point::min());
    // A 64-bit clock of nanoseconds reaches from about 1677 to 2262, so years 1 and 9999 are held
    // at its two ends instead of wrapping round, which would put them in the wrong order.
    EXPECT_EQ(CacheManifest::ParseTime("9999-12-31T23:59:59.9999999Z"), system_clock::time_point::max());
}

// Fails the Nth file operation (a write, a sync, a link, a rename, a manifest save), for every N, while file
// entries are stored and replaced and a chunk is downloaded over an older one, and restarts as after a crash
// there. Every file entry stored before stays listed, wholly old or wholly new; a folder counted as cached is
// whole; and the old chunk is still whole and listed when the manifest could not first be saved without it.
TEST_F(CacheTest, EveryEntryIsWhollyOldOrWhollyNewAfterAnyFailedFileOperation)
{
    for (int version : {1, 2})
        server.ServeFile("/c" + std::to_string(version) + ".tar.lz4",
                         PackTarLz4({{"chunk.json", "{\"c\":" + std::to_string(version) + "}"},
                                     {"assets.bytes", std::string(6000, char('0' + version))}}));
    const std::string chunk = "content/s/e/main";
    // Takes a chunk through its whole course: a folder is created for the key and hash, the
    // archive is unpacked into it, and the entry is finalised. An empty folder path means the
    // first step failed. Success needs both the download's callback and the finalising.
    auto download = [&](int version)
    {
        const std::string hash = "c" + std::to_string(version);
        auto folder = cache->CreateCacheDirectory(chunk, hash);
        if (folder.empty())
            return false;
        bool done = false;
        Run(cache->DownloadResumableTarLz(server.Url("/" + hash + ".tar.lz4"), folder, [&] { done = true; },
                                          {}, {}, {}, {}));
        return done && cache->Finalise(chunk);
    };
    // The text follows from key and hash alone, so after a restart the surviving hash says which
    // text must be there. The four lengths all differ, so a file cut short or mixed cannot pass
    // for another version.
    auto content = [](const std::string& key, const std::string& hash) -> std::string
    {
        if (key == "data/a.json")
            return hash == "v1" ? std::string(3000, 'a') : std::string(5000, 'A');
        return hash == "v1" ? std::string(2000, 'b') : std::string(4000, 'B');
    };
    struct Step
    {
        std::string key;
        std::function<bool()> run;
    };
    // Each entry is stored once and replaced later, so a failure can strike a new entry as well as
    // one with an older copy. The second download has to stay at index 4, because the loop below
    // picks it out by that position.
    const std::vector<Step> steps{
        {"data/a.json",
         [&] { return bool(cache->WriteAllText("data/a.json", "v1", content("data/a.json", "v1"))); }},
        {"data/b.json",
         [&] { return bool(cache->WriteAllText("data/b.json", "v1", content("data/b.json", "v1"))); }},
        {chunk, [&] { return download(1); }},
        {"data/a.json",
         [&] { return bool(cache->WriteAllText("data/a.json", "v2", content("data/a.json", "v2"))); }},
        {chunk, [&] { return download(2); }},
        {"data/b.json",
         [&] { return bool(cache->WriteAllText("data/b.json", "v2", content("data/b.json", "v2"))); }}};

    testing_support::ExpectErrorLine("");
    int total = 0;
    // The loop has no upper bound: it ends with the first round in which the fault never fires. If
    // the steps took 30 operations, round 31 would be the last.
    for (int n = 1;; ++n)
    {
        SCOPED_TRACE("operation " + std::to_string(n));
        std::filesystem::remove_all(cache->CacheDirectory());
        StartCache();
        std::set<std::string> stored;
        bool secondChunkFirstOperation = false;
        // Armed after the start, so that the count begins with the steps and not with the cache's
        // own preparations.
        engine::FileFaults::Arm(n);
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            // True when the operation due to fail is the first one of the second download. If the
            // four steps before it took 17 operations, this holds for n = 18 alone.
            if (i == 4)
                secondChunkFirstOperation = engine::FileFaults::Operations() + 1 == n;
            // The steps stop at the failed operation, as a crash would.
            if (!steps[i].run() || engine::FileFaults::Fired())
                break;
            // Reached only by a step that finished without the fault. The key stays in the set
            // while a later step replaces it, so a failed replacement must still leave one of the
            // versions.
            stored.insert(steps[i].key);
        }
        const bool fired = engine::FileFaults::Fired();
        total = engine::FileFaults::Operations();
        // Disarmed before the restart, or a fault lying just beyond the steps could fire during
        // recovery.
        engine::FileFaults::Disarm();
        RestartAfterCrash();

        for (const auto& key : stored)
            if (key != chunk)
            {
                EXPECT_TRUE(cache->IsCached(key)) << key;
                const auto* item = cache->FindItem(key);
                ASSERT_NE(item, nullptr) << key;
                ASSERT_HAS_VALUE(item->Hash) << key;
                EXPECT_EQ(*cache->ReadAllText(key), content(key, *item->Hash)) << key;
            }
        // Unlike the files, the chunk may be missing after a failed replacement, so its contents
        // are checked only under a hash that counts as cached. The hash c2 without its first
        // letter gives the 2 expected in chunk.json.
        for (const std::string hash : {"c1", "c2"})
            if (cache->IsCached(chunk, hash))
            {
                const auto folder = cache->GetCachePath(chunk);
                EXPECT_EQ(*engine::Files::ReadAll(folder / "chunk.json"), "{\"c\":" + hash.substr(1) + "}");
                EXPECT_EQ(engine::Files::Size(folder / "assets.bytes"), 6000);
            }
        if (secondChunkFirstOperation)
            EXPECT_TRUE(cache->IsCached(chunk, "c1"));
        if (!fired)
        {
            EXPECT_TRUE(cache->IsCached(chunk, "c2"));
            break;
        }
    }
    // If no operations were counted, the loop would end after its first round having tested no
    // failure; this keeps that from passing.
    EXPECT_GT(total, 20);
}

} // namespace
} // namespace content_tests
