/*
 * Writes a small archive with ZipWriter, reads it back through AssetBundle, and checks that a
 * refused write names its file.
 */
#include "engine/io/asset_bundle.h"
#include "engine/io/zip_writer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine
{
namespace
{

TEST(ZipWriter, WritesABundleThatReadsBackAndNamesItsFileOnFailure)
{
    auto folder = std::filesystem::temp_directory_path() / ("zip-writer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The second entry holds three zero bytes, so its size shows that content is not cut at a null
    // character.
    ASSERT_TRUE(
        ZipWriter::Write(folder / "b.zip", {{"__manifest", "{}"}, {"pictures/a.png", std::string(3, '\0')}}));
    auto bundle = AssetBundle::LoadFromFile(folder / "b.zip");
    ASSERT_TRUE(bundle);
    EXPECT_EQ((*bundle)->ReadBytes("__manifest").ValueOr(""), "{}");
    EXPECT_EQ((*bundle)->ReadBytes("pictures/a.png").ValueOr("").size(), 3u);
    // No partial file may stay beside the finished archive.
    EXPECT_FALSE(std::filesystem::exists(folder / "b.zip.partial"));
    (*bundle)->Unload(true);

    auto refused = ZipWriter::Write(folder / "no-such-folder" / "c.zip", {{"x", "y"}});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.Error().find("c.zip"), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
