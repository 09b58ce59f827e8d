/*
 * Feeds argument lists held in memory to the parser and checks the options, exit code and message
 * that come back.
 */
#include "app/command_line.h"
#include "support/assert_value.h"

#include <gtest/gtest.h>

namespace quillmere
{
namespace
{

TEST(CommandLine, ReadsItsOptionsAndRefusesBadOnes)
{
    auto parsed = ParseCommandLine({"--size", "720x1280", "--verbose", "--data-dir", "/tmp/q"});
    ASSERT_HAS_VALUE(parsed.options);
    EXPECT_EQ(parsed.options->windowSize, glm::ivec2(720, 1280));
    EXPECT_TRUE(parsed.options->verbose);
    EXPECT_EQ(parsed.options->dataFolder, "/tmp/q");

    // A refused list yields no options, exit code 2 and a message without a line break, while
    // asking for help ends with 0.
    for (const auto& bad :
         std::vector<std::vector<std::string>>{{"--size", "wide"}, {"--no-such"}, {"--settings", "/nope"}})
    {
        auto refused = ParseCommandLine(bad);
        EXPECT_FALSE(refused.options);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.message.find('\n'), std::string::npos) << refused.message;
    }
    EXPECT_EQ(ParseCommandLine({"--help"}).exitCode, 0);
}

} // namespace
} // namespace quillmere
