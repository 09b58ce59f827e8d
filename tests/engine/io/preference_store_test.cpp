/*
 * Saves settings through PreferenceStore objects and reads them back through fresh ones on the
 * same folder, so the checks see what reached the disk. The tests work in the "data" subfolder of
 * IoTest's temporary folder and cover the kinds of value, when a save rewrites the file, deletion
 * and damaged files. The last test instead goes through the shared store, which the fixture closes
 * after each test.
 */
#include "engine/io/preference_store.h"
#include "io_fixture.h"
#include "support/log_watch.h"

#include <filesystem>
#include <sys/stat.h>

namespace io_tests
{
namespace
{
using engine::PreferenceStore;

class PreferenceStoreTest : public IoTest
{
protected:
    // The shared store is closed before its folder is removed. It must not outlive a test either,
    // since TheAppsStoreIsOpenedOnce expects IsOpen() to be false when it starts.
    void TearDown() override
    {
        PreferenceStore::Close();
        IoTest::TearDown();
    }
};

TEST_F(PreferenceStoreTest, KeepsEachKindAcrossASave)
{
    {
        // This store is gone at the end of the block, so the next one can get the values only from
        // the file.
        PreferenceStore store(Path("data"));
        store.SetString("story_id", "moonlit");
        store.SetString("empty", "");
        store.SetInt("recall_state", 2);
        // Needs more than 32 bits (the unsigned limit is 4294967295), so a narrowing anywhere on
        // the way would show.
        store.SetInt("big", 5000000000);
        store.SetFloat("volume", 0.25);
        store.SetInt("music", 0);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(Path("data"));
    EXPECT_EQ(store.GetString("story_id"), "moonlit");
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_EQ(store.GetInt("recall_state"), 2);
    EXPECT_EQ(store.GetInt("big"), 5000000000);
    EXPECT_DOUBLE_EQ(store.GetFloat("volume", 1), 0.25);
    // The default is 1, so an answer of 0 proves that a stored zero is told from a missing key.
    EXPECT_EQ(store.GetInt("music", 1), 0);
    EXPECT_TRUE(store.HasKey("music"));
    // Another kind, or no key at all, answers none.
    EXPECT_FALSE(store.GetInt("story_id"));
    EXPECT_FALSE(store.GetString("recall_state"));
    EXPECT_FALSE(store.GetInt("volume"));
    // An integer may be read as a float, though the float 0.25 above is not read as an integer.
    EXPECT_EQ(store.GetFloat("recall_state"), 2.0);
    EXPECT_EQ(store.GetString("voiceover", "fallback"), "fallback");
}

// A save writes (and syncs) the file only when it would change: the same values saved again, or read back
// and saved, leave the file alone; a change, or a file gone meanwhile, is written.
TEST_F(PreferenceStoreTest, ASaveOfUnchangedValuesLeavesTheFileAlone)
{
    const auto file = Path("data") / PreferenceStore::FileName;
    // Every write is a new file renamed over the old one, so a rewrite shows as a new inode.
    auto inode = [&file]
    {
        struct stat info{};
        // A missing file gives 0, which is ruled out below before `first` is used for comparison.
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    {
        PreferenceStore store(Path("data"));
        store.SetString("story_id", "moonlit");
        ASSERT_TRUE(store.Save());
        const auto first = inode();
        ASSERT_NE(first, 0u);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(inode(), first);
        store.SetString("story_id", "moonlit");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(inode(), first) << "the same value again";
        store.SetInt("recall_state", 2);
        ASSERT_TRUE(store.Save());
        // The old file still exists while its replacement is written, so the two cannot share an
        // inode number.
        EXPECT_NE(inode(), first);
    }
    PreferenceStore store(Path("data"));
    const auto read = inode();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inode(), read);
    std::filesystem::remove(file);
    // The values are unchanged, so only the missing file can cause this write.
    ASSERT_TRUE(store.Save());
    PreferenceStore again(Path("data"));
    EXPECT_EQ(again.GetInt("recall_state"), 2);
}

TEST_F(PreferenceStoreTest, DeletesKeysAndEverything)
{
    PreferenceStore store(Path("data"));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PreferenceStore(Path("data")).HasKey("b"));
}

TEST_F(PreferenceStoreTest, ADamagedFileLogsOnceAndStartsEmpty)
{
    // In turn: JSON cut short inside a string, valid JSON that is an array and not an object, and
    // bytes that are no JSON.
    for (const char* damaged : {"{\"story_id\": \"moon", "[1, 2]", "\x89PNG garbage"})
    {
        Write("data/preferences.json", damaged);
        testing_support::ExpectErrorLine("preferences.json");
        PreferenceStore store(Path("data"));
        EXPECT_FALSE(store.HasKey("story_id"));
        // A store that could not read its file is still usable, and its save replaces the damaged
        // text.
        store.SetString("story_id", "again");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(Path("data")).GetString("story_id"), "again");
    }
    int errors = 0;
    for (auto& line : testing_support::LoggedLines())
        errors += line.starts_with("error") || line.starts_with("Error") ? 1 : 0;
    // One line for each damaged text; the saves and the second loads add none.
    EXPECT_EQ(errors, 3);
}

TEST_F(PreferenceStoreTest, TheAppsStoreIsOpenedOnce)
{
    Write("data/preferences.json", "{\"languageTag\": \"fr\"}");
    EXPECT_FALSE(PreferenceStore::IsOpen());
    PreferenceStore::Open(Path("data"));
    EXPECT_EQ(PreferenceStore::Instance().GetString("languageTag"), "fr");
    EXPECT_EQ(PreferenceStore::Instance().FilePath(), Path("data/preferences.json"));
}

} // namespace
} // namespace io_tests
