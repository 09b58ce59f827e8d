/*
 * Checks the hex colour parser against a table of accepted forms and of texts it must refuse.
 */
#include "text/engine/hex_colour.h"

#include <gtest/gtest.h>

using quillmere::ParseHexColour;

TEST(HexColour, ReadsEveryForm)
{
    struct Case
    {
        const char* text;
        std::optional<glm::u8vec4> colour;
    };
    // With four or eight digits alpha comes first, and short digits are doubled: #8f00 has alpha
    // 0x88 = 136 and red 0xff = 255.
    const Case cases[] = {
        {"#ff0000", glm::u8vec4(255, 0, 0, 255)},
        {" 00FF00 ", glm::u8vec4(0, 255, 0, 255)},
        {"#f0a", glm::u8vec4(255, 0, 170, 255)},
        {"#8f00", glm::u8vec4(255, 0, 0, 136)},
        {"#80112233", glm::u8vec4(17, 34, 51, 128)},
        {"#ff00", glm::u8vec4(255, 0, 0, 255)},
        {"red", std::nullopt},
        {"#ff00000", std::nullopt},
        {"", std::nullopt},
        {"#gg0000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexColour(c.text), c.colour) << c.text;
}
