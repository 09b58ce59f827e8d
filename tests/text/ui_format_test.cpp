/*
 * Checks that FormatUiString fills numbered placeholders in any order and copies brace runs it
 * cannot fill unchanged.
 */
#include "text/engine/ui_format.h"

#include <gtest/gtest.h>

namespace quillmere
{
namespace
{

TEST(UiFormat, PlaceholdersAreFilledAndAnythingElseIsKept)
{
    EXPECT_EQ(FormatUiString("{1} and {0}", {"a", "b"}), "b and a");
    EXPECT_EQ(FormatUiString("{2} {x} {} {0", {"a"}), "{2} {x} {} {0");
    EXPECT_EQ(FormatUiString("gems: {0}{0}", {"5"}), "gems: 55");
}

} // namespace
} // namespace quillmere
