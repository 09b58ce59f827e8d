/*
 * Packs trees with the system's tar and lz4, unpacks them through Archive and compares the files
 * that come out. Archives are given as a path or as bytes in memory, where the caller adds a name
 * for use in errors. Failure cases check the error text and also that the archive's entries were
 * not left on disk.
 */
#include "engine/io/archive.h"
#include "io_fixture.h"

namespace io_tests
{
namespace
{
using engine::Archive;

class ArchiveTest : public IoTest
{
protected:
    // A chunk-like tree in src/, packed by the system's tar (ustar) and lz4.
    void PackChunk()
    {
        Write("src/chunk.json", "{\"id\": 1}");
        // At 300,003 bytes the file spans many read blocks and does not fill its last 512-byte tar
        // record, so a lost tail or miscounted padding shows up. The empty file and the empty
        // folder cover entries without data.
        Write("src/assets/deep/picture.bin", std::string(300000, '\x7f') + "end");
        Write("src/empty.txt", "");
        Shell("mkdir -p src/nothing && tar --format=ustar -C src -cf chunk.tar . && lz4 -q chunk.tar "
              "chunk.tar.lz4");
    }
    void ExpectChunkIn(const std::filesystem::path& out)
    {
        EXPECT_EQ(Read(out / "chunk.json"), "{\"id\": 1}");
        EXPECT_EQ(Read(out / "assets/deep/picture.bin"), std::string(300000, '\x7f') + "end");
        EXPECT_TRUE(std::filesystem::exists(out / "empty.txt"));
        EXPECT_TRUE(std::filesystem::is_directory(out / "nothing"));
    }
};

TEST_F(ArchiveTest, UnpacksWhatTheSystemToolsMake)
{
    PackChunk();
    auto unpacked = Archive::ExtractTarLz4(Path("chunk.tar.lz4"), Path("out"));
    ASSERT_TRUE(unpacked) << unpacked.Error();
    ExpectChunkIn(Path("out"));

    ASSERT_TRUE(Archive::ExtractTar(Path("chunk.tar"), Path("plain")));
    ExpectChunkIn(Path("plain"));

    auto bytes = Read(Path("chunk.tar.lz4"));
    ASSERT_TRUE(Archive::ExtractTarLz4(bytes, Path("memory"), "chunk in memory"));
    ExpectChunkIn(Path("memory"));
}

TEST_F(ArchiveTest, OverwritesFilesAlreadyThere)
{
    PackChunk();
    // The old file has 5,000 bytes and the new one 9, so writing without truncating would leave
    // trailing x characters.
    Write("out/chunk.json", std::string(5000, 'x'));
    ASSERT_TRUE(Archive::ExtractTarLz4(Path("chunk.tar.lz4"), Path("out")));
    EXPECT_EQ(Read(Path("out/chunk.json")), "{\"id\": 1}");
}

// Each archive also holds a sound file first, which must not be written either: the whole unpack fails.
TEST_F(ArchiveTest, RefusesHostileEntriesBeforeWritingAnything)
{
    Write("work/sub/good.txt", "fine");
    Write("work/outside.txt", "escape");
    // twin.txt shares its inode with good.txt, so tar, having packed good.txt first, stores it as
    // a hard link entry instead of a second copy.
    Shell("ln -s /etc/passwd work/sub/link && ln work/sub/good.txt work/sub/twin.txt");
    struct Case
    {
        const char* name;
        std::string command;
        const char* why;
    };
    auto absolute = Path("work/outside.txt").string();
    // The -P option keeps names as given; without it tar strips the leading slash or the climbing
    // prefix, and nothing would be left to refuse. In the deep case x/../../outside.txt amounts to
    // ../outside.txt.
    const Case table[] = {
        {"absolute", "tar --format=ustar -P -cf ../../a.tar good.txt " + absolute, "absolute"},
        {"climbing", "tar --format=ustar -P -cf ../../a.tar good.txt ../outside.txt", "climbs out"},
        {"deep climbing", "mkdir -p x && tar --format=ustar -P -cf ../../a.tar good.txt x/../../outside.txt",
         "climbs out"},
        {"symbolic link", "tar --format=ustar -cf ../../a.tar good.txt link", "symbolic link"},
        {"hard link", "tar --format=ustar -cf ../../a.tar good.txt twin.txt", "hard link"},
    };
    for (auto& test : table)
    {
        SCOPED_TRACE(test.name);
        // Commands run inside work/sub so that ../outside.txt names a real file. The previous
        // round's a.tar.lz4 is deleted first, because lz4 does not overwrite an existing output
        // unasked.
        Shell("cd work/sub && " + test.command + " && cd ../.. && rm -f a.tar.lz4 && lz4 -q a.tar a.tar.lz4");
        auto out = Path("out");
        auto unpacked = Archive::ExtractTarLz4(Path("a.tar.lz4"), out);
        ASSERT_FALSE(unpacked);
        EXPECT_NE(unpacked.Error().find("a.tar.lz4"), std::string::npos) << unpacked.Error();
        EXPECT_NE(unpacked.Error().find(test.why), std::string::npos) << unpacked.Error();
        EXPECT_FALSE(std::filesystem::exists(out / "good.txt"));
        // The out folder sits directly in the test folder, so an entry ../outside.txt that was
        // followed would land here, beside it.
        EXPECT_FALSE(std::filesystem::exists(Path("outside.txt")));
        EXPECT_FALSE(Archive::ExtractTar(Read(Path("a.tar")), out, "plain copy"));
    }
}

TEST_F(ArchiveTest, AllowsDotsThatStayInside)
{
    Write("work/a/b.txt", "inside");
    // The path goes up only after going down: its depth runs 1, 0, 1 and never drops below the
    // output folder.
    Shell("cd work && tar --format=ustar -P -cf ../dots.tar ./a/../a/b.txt");
    ASSERT_TRUE(Archive::ExtractTar(Path("dots.tar"), Path("out")));
    EXPECT_EQ(Read(Path("out/a/b.txt")), "inside");
}

TEST_F(ArchiveTest, FailsOnDamagedOrWrongKindsOfArchive)
{
    PackChunk();
    auto packed = Read(Path("chunk.tar.lz4"));
    auto flipped = packed;
    // XOR with a nonzero value is certain to change the byte, whatever it was.
    flipped[packed.size() / 2] ^= 0x5a;
    const std::pair<const char*, std::string> table[] = {
        {"plain tar", Read(Path("chunk.tar"))},
        {"cut short", packed.substr(0, packed.size() / 2)},
        {"flipped", flipped},
        {"text", "this is not an archive"},
        {"empty", ""},
    };
    for (auto& [name, bytes] : table)
    {
        // The case name is both the output folder and the label expected in the error, so no case
        // sees files from another.
        auto unpacked = Archive::ExtractTarLz4(bytes, Path(name), name);
        ASSERT_FALSE(unpacked) << name;
        EXPECT_NE(unpacked.Error().find(name), std::string::npos) << unpacked.Error();
        EXPECT_FALSE(std::filesystem::exists(Path(name) / "chunk.json")) << name;
    }
    EXPECT_FALSE(Archive::ExtractTar(Path("chunk.tar.lz4"), Path("wrong")));
    EXPECT_FALSE(Archive::ExtractTarLz4(Path("missing.tar.lz4"), Path("missing")));
}

} // namespace
} // namespace io_tests
