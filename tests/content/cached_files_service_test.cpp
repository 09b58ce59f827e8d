/*
 * Checks the service that hands cached texts and bytes to its callers through a success and an
 * error callback. Two helpers run a request to its end and collect whatever the callbacks deliver,
 * and the tests compare that with the cache's contents and the server's request count.
 */
#include "content/cache/cached_files_service.h"
#include "content_fixture.h"
#include "engine/io/base64.h"
#include "engine/io/gzip.h"

namespace content_tests
{
namespace
{

class CachedFilesServiceTest : public ContentTest
{
protected:
    // Texts and bytes share one field, so both can be compared as strings. The counter rises in
    // either callback, so a value of 1 shows that the request was answered once, and not by
    // success and error together.
    struct Answer
    {
        std::optional<std::string> text;
        std::optional<std::string> error;
        int calls = 0;
    };

    Answer Text(const std::string& key, std::optional<std::string> hash, const std::string& path,
                std::optional<std::string> compression = std::nullopt)
    {
        Answer answer;
        // The callbacks write to a local variable by reference, so the routine has to be finished
        // before the answer is returned.
        Run(service.GetText(
            key, std::move(hash), server.Url(path), std::move(compression),
            [&](std::string text) { answer.text = std::move(text), ++answer.calls; },
            [&](std::string error) { answer.error = std::move(error), ++answer.calls; }));
        return answer;
    }

    Answer Bytes(const std::string& key, std::optional<std::string> hash, const std::string& path)
    {
        Answer answer;
        Run(service.GetBytes(
            key, std::move(hash), server.Url(path), [&](std::vector<std::uint8_t> bytes)
            { answer.text = std::string(bytes.begin(), bytes.end()), ++answer.calls; },
            [&](std::string error) { answer.error = std::move(error), ++answer.calls; }, false));
        return answer;
    }

    quillmere::CachedFilesService service;
};

TEST_F(CachedFilesServiceTest, TextsAreDecodedStoredAndServedFromTheCacheWithTheSameHash)
{
    server.ServeFile("/ui.json", engine::Base64::Encode(engine::Gzip::Compress(R"({"__Play":"Play"})")));
    auto first = Text("data/ui-languages.json", "h1", "/ui.json", "gzip");
    EXPECT_EQ(first.text, R"({"__Play":"Play"})");
    EXPECT_EQ(first.calls, 1);

    // The cache holds the text already decoded. Naming gzip again must not unpack it a second
    // time, which would fail on plain JSON.
    auto again = Text("data/ui-languages.json", "h1", "/ui.json", "gzip");
    EXPECT_EQ(again.text, first.text);
    EXPECT_EQ(Requests("/ui.json"), 1);
    EXPECT_EQ(*cache->ReadAllText("data/ui-languages.json"), R"({"__Play":"Play"})");
}

TEST_F(CachedFilesServiceTest, BytesAreStoredAndAMissingFileFailsOnce)
{
    const auto bytes = Pattern(5000);
    server.ServeFile("/font.bytes", bytes);
    auto font = Bytes("fonts/body.bytes", std::nullopt, "/font.bytes");
    EXPECT_EQ(font.text, bytes);
    EXPECT_EQ(font.calls, 1);
    // Asked without a hash, because the entry was stored without one and so would match none.
    EXPECT_TRUE(cache->IsCached("fonts/body.bytes"));

    testing_support::ExpectErrorLine("/absent");
    auto missing = Bytes("fonts/other.bytes", std::nullopt, "/absent");
    EXPECT_FALSE(missing.text);
    EXPECT_TRUE(missing.error);
    EXPECT_EQ(missing.calls, 1);
    EXPECT_FALSE(cache->IsCached("fonts/other.bytes"));
}

} // namespace
} // namespace content_tests
