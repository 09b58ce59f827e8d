/*
 * Reads files through Resources with the root set to an "assets" folder, and checks that paths
 * leading out of that folder are refused. The root is shared by the process, so the fixture
 * remembers the old one and puts it back.
 */
#include "engine/io/resources.h"
#include "io_fixture.h"
#include "support/assert_value.h"

namespace io_tests
{
namespace
{
using engine::Resources;

class ResourcesTest : public IoTest
{
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        previous_ = Resources::Root();
        Write("assets/strings/ui.csv", "\xEF\xBB\xBFkey,text");
        Write("secret.txt", "outside");
        Resources::SetRoot(Path("assets"));
    }
    void TearDown() override
    {
        Resources::SetRoot(previous_);
        IoTest::TearDown();
    }
    std::filesystem::path previous_;
};

TEST_F(ResourcesTest, ReadsByRelativePath)
{
    EXPECT_EQ(Resources::LoadText("strings/ui.csv"), "key,text");
    const auto bytes = Resources::LoadBytes("strings/ui.csv");
    ASSERT_HAS_VALUE(bytes);
    // The 3 bytes of the byte order mark plus the 8 of "key,text"; LoadText drops the mark,
    // LoadBytes keeps it.
    EXPECT_EQ(bytes->size(), 11u);
    EXPECT_TRUE(Resources::Exists("strings/./ui.csv"));
}

TEST_F(ResourcesTest, AnswersNoneForMissingOrOutsidePaths)
{
    for (const char* path :
         {"strings/absent.csv", "strings", "", "../secret.txt", "strings/../../secret.txt"})
        EXPECT_FALSE(Resources::LoadText(path)) << path;
    // An absolute path to an existing file is refused as well.
    EXPECT_FALSE(Resources::LoadText(Path("secret.txt").string()));
}

} // namespace
} // namespace io_tests
