#include "content_fixture.h"
#include "support/assert_value.h"

#include <fstream>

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
    EXPECT_NE(cache->FindItem("content/s/E1/main"), nullptr);
    auto read = cache->ReadAllText("content/s/E1/main");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), "No entry in cache for 'content/s/E1/main'.");

    // Expiry by access time touches only the filtered family.
    cache->GetItem("content/s/E2/main")->AccessTime -= std::chrono::hours(24 * 40);
    cache->GetItem("ui/en.png")->AccessTime -= std::chrono::hours(24 * 40);
    cache->ExpireByAccessTime(std::chrono::hours(24 * 30), "content");
    EXPECT_FALSE(cache->IsCached("content/s/E2/main"));
    EXPECT_TRUE(cache->IsCached("ui/en.png"));
}

TEST_F(CacheTest, KeysOutsideTheCacheAreRefused)
{
    testing_support::ExpectErrorLine("lies outside the cache");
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
    EXPECT_EQ(CacheManifest::FormatTime(time), "2024-03-05T06:07:08.25Z");
    EXPECT_EQ(CacheManifest::ParseTime("2024-03-05T06:07:08.25Z"), time);
    EXPECT_EQ(
        CacheManifest::FormatTime(time_point_cast<system_clock::duration>(sys_days(year(2024) / 1 / 1))),
        "2024-01-01T00:00:00Z");
    EXPECT_FALSE(CacheManifest::ParseTime("2024-13-05T06:07:08Z"));
    // Times beyond the clock's range (year 1 stands for "never" in some writers) keep their order.
    EXPECT_EQ(CacheManifest::ParseTime("0001-01-01T00:00:00Z"), system_clock::time_point::min());
    EXPECT_EQ(CacheManifest::ParseTime("9999-12-31T23:59:59.9999999Z"), system_clock::time_point::max());
}

// Fails the Nth file write or rename, for every N, while entries are stored, replaced and a folder entry is
// filled; what a restart then counts as cached is always whole.
TEST_F(CacheTest, EveryEntryCountedAsCachedIsWholeAfterAnyFailedWrite)
{
    // The steps stop at the failed write, as a crash would.
    std::vector<std::function<void()>> steps{
        [&] { cache->WriteAllText("data/a.json", "v1", std::string(3000, 'a')); },
        [&] { cache->WriteAllText("data/b.json", "v1", std::string(2000, 'b')); },
        [&] { cache->WriteAllText("data/a.json", "v2", std::string(5000, 'A')); },
        [&]
        {
            auto folder = cache->CreateCacheDirectory("content/s/e/main", "c1");
            if (!folder.empty() && engine::Files::MakeFolders(folder))
                if (engine::Files::WriteAtomic(folder / "chunk.json", "{\"c\":1}"))
                    cache->Finalise("content/s/e/main");
        },
        [&] { cache->CreateCacheDirectory("content/s/e/main", "c2"); },
        [&] { cache->WriteAllText("data/b.json", "v2", std::string(4000, 'B')); }};
    auto store = [&]
    {
        for (auto& step : steps)
            if (!engine::FileFaults::Fired())
                step();
    };
    auto expected = [](const std::string& key, const std::string& hash) -> std::string
    {
        if (key == "data/a.json")
            return hash == "v1" ? std::string(3000, 'a') : std::string(5000, 'A');
        return hash == "v1" ? std::string(2000, 'b') : std::string(4000, 'B');
    };

    testing_support::ExpectErrorLine("");
    int total = 0;
    for (int n = 1;; ++n)
    {
        std::filesystem::remove_all(cache->CacheDirectory());
        StartCache();
        engine::FileFaults::Arm(n);
        store();
        bool fired = engine::FileFaults::Fired();
        total = engine::FileFaults::Operations();
        engine::FileFaults::Disarm();
        RestartAfterCrash();
        for (auto* item : cache->Filter(std::nullopt))
        {
            if (!cache->IsCached(item->SimplePath, item->Hash))
                continue;
            if (item->IsDirectory)
                EXPECT_EQ(*engine::Files::ReadAll(std::filesystem::path(item->CachePath) / "chunk.json"),
                          "{\"c\":1}");
            else
            {
                ASSERT_HAS_VALUE(item->Hash) << item->SimplePath;
                EXPECT_EQ(*cache->ReadAllText(item->SimplePath), expected(item->SimplePath, *item->Hash))
                    << "write " << n << " " << item->SimplePath;
            }
        }
        if (!fired)
            break;
    }
    EXPECT_GT(total, 8);
}

} // namespace
} // namespace content_tests
