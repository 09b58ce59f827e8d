/*
 * Checks the Base64, gzip and GUID helpers with known encodings, round trips and malformed input.
 * Gzip must read both the system tool's output and its own.
 */
#include "engine/io/base64.h"
#include "engine/io/guid.h"
#include "engine/io/gzip.h"
#include "io_fixture.h"

#include <set>

namespace io_tests
{
namespace
{
using engine::Base64;
using engine::Gzip;

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    // Inputs of one, two and three bytes need two, one and no padding characters. The bytes FF FE
    // 3F split into the six-bit values 63, 63, 56, 63, which covers the slash in the alphabet.
    const std::pair<std::string, std::string> table[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe?", "//4/"}};
    for (auto& [plain, encoded] : table)
    {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, plain);
    }
}

TEST(Base64Test, RefusesBadText)
{
    // In order: a missing pad, a foreign character, too much padding, data after padding, a space,
    // and padding at the front.
    for (const char* bad : {"Zg=", "Zm9v!A==", "Z===", "Zg==Zg==", "Zm 9v", "=Zm9"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

class GzipTest : public IoTest
{
};

TEST_F(GzipTest, ReadsTheSystemToolsOutputAndItsOwn)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "line " + std::to_string(i) + "\n";
    // The text comes to 208,890 bytes, well beyond deflate's 32 KiB window.
    Write("index.json", text);
    Shell("gzip -k index.json");
    auto decoded = Gzip::Decompress(Read(Path("index.json.gz")));
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(*decoded, text);
    EXPECT_EQ(*Gzip::Decompress(Gzip::Compress(text)), text);
    EXPECT_EQ(*Gzip::Decompress(Gzip::Compress("")), "");
}

TEST_F(GzipTest, RefusesDamagedOrCutData)
{
    auto packed = Gzip::Compress(std::string(10000, 'a') + "tail");
    auto flipped = packed;
    flipped[packed.size() / 2] ^= 0x55;
    // A gzip stream ends with eight bytes of checksum and length. Dropping six leaves the
    // compressed data whole but its check incomplete, which must still count as failure.
    for (auto& bad : {std::string(), std::string("plain text"), packed.substr(0, packed.size() - 6), flipped})
        EXPECT_FALSE(Gzip::Decompress(bad)) << bad.size();
}

TEST(GuidTest, IsARandomVersionFourInLowercase)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        auto guid = engine::Guid::New();
        ASSERT_EQ(guid.size(), 36u);
        for (std::size_t c = 0; c < guid.size(); ++c)
        {
            if (c == 8 || c == 13 || c == 18 || c == 23)
                EXPECT_EQ(guid[c], '-');
            else
                EXPECT_TRUE(std::isdigit(guid[c]) || (guid[c] >= 'a' && guid[c] <= 'f')) << guid;
        }
        // Index 14 holds the version digit. Index 19 holds the variant, whose top bits 10 allow
        // only 8, 9, a or b.
        EXPECT_EQ(guid[14], '4');
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos);
        seen.insert(guid);
    }
    // The set drops duplicates, so a size of 200 means no value was repeated.
    EXPECT_EQ(seen.size(), 200u);
}

} // namespace
} // namespace io_tests
