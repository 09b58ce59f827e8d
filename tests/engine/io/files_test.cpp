/*
 * Writes, reads and renames real files, using FileFaults to make chosen operations fail.
 * WriteAtomic must either replace a file completely or leave its old contents in place.
 */
#include "engine/io/files.h"
#include "io_fixture.h"

namespace io_tests
{
namespace
{
using engine::FileFaults;
using engine::Files;

class FilesTest : public IoTest
{
protected:
    void TearDown() override
    {
        // Runs even when an ASSERT ends a test early, so static fault state cannot reach the next
        // test.
        FileFaults::Disarm();
        IoTest::TearDown();
    }
};

TEST_F(FilesTest, ReadsBackWhatWasWrittenAndNamesAMissingFile)
{
    auto path = Path("data/settings.json");
    ASSERT_TRUE(Files::MakeFolders(path.parent_path()));
    // The explicit length of 12 keeps the embedded null and the text after it; without it the
    // string would stop at "first".
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("first\0second", 12)));
    EXPECT_EQ(*Files::ReadAll(path), std::string("first\0second", 12));
    EXPECT_EQ(Files::Size(path), 12);

    auto missing = Files::ReadAll(Path("absent.json"));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("absent.json"), std::string::npos);
    EXPECT_FALSE(Files::ReadAll(Path("data")));
}

TEST_F(FilesTest, MakeFoldersFailsWhereAFileIsInTheWay)
{
    Write("blocker", "x");
    auto made = Files::MakeFolders(Path("blocker/inside"));
    ASSERT_FALSE(made);
    EXPECT_NE(made.Error().find("blocker"), std::string::npos);
}

// Fails each write or rename in turn: what is left is wholly the old file or wholly the new one, and no
// temporary file remains.
TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWhole)
{
    auto path = Path("manifest.json");
    const std::string before(5000, 'o'), after(9000, 'n');
    // Round nth makes the nth operation inside WriteAtomic fail. The loop needs no fixed count: it
    // ends at the first round where nothing fired, when nth has passed the last operation.
    for (int nth = 1;; ++nth)
    {
        ASSERT_TRUE(Files::WriteAtomic(path, before));
        FileFaults::Arm(nth);
        auto written = Files::WriteAtomic(path, after);
        // Read before Disarm, so the answer cannot depend on what disarming clears.
        bool fired = FileFaults::Fired();
        FileFaults::Disarm();
        auto content = Read(path);
        // The one entry is manifest.json; a leftover temporary file would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << "at " << nth;
        if (!fired)
        {
            EXPECT_TRUE(written);
            EXPECT_EQ(content, after);
            // At least one earlier round must have failed a step, or the loop would have tested
            // nothing.
            EXPECT_GT(nth, 1);
            break;
        }
        EXPECT_FALSE(written) << "at " << nth;
        EXPECT_NE(written.Error().find("manifest.json"), std::string::npos);
        EXPECT_EQ(content, before) << "at " << nth;
    }
}

// A filled disk fails every write, block write and rename until it is healthy again, with the old file whole.
TEST_F(FilesTest, AFilledDiskFailsEveryWriteUntilItIsHealthy)
{
    auto path = Path("progress.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    FileFaults::Fill();
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(Files::WriteAtomic(path, "new")) << "attempt " << attempt;
    engine::FileWriter writer;
    // Opening succeeds even on the filled disk, so chunk.part exists and the failed rename below
    // is not due to a missing source.
    ASSERT_TRUE(writer.Open(Path("chunk.part"), engine::FileWriter::Mode::Truncate));
    EXPECT_FALSE(writer.Write("bytes"));
    writer.Close();
    EXPECT_FALSE(Files::Rename(Path("chunk.part"), Path("chunk")));
    EXPECT_TRUE(FileFaults::Fired());
    EXPECT_EQ(Read(path), "old");

    FileFaults::Disarm();
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(Read(path), "new");
}

} // namespace
} // namespace io_tests
