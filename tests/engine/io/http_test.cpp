/*
 * Runs Http against a loopback server, first over plain HTTP and then over TLS. SendBlocking
 * returns its response to the calling thread, while Send works in the background and delivers its
 * callbacks on the main thread as the test pumps it. Faults set on a path make the server break
 * off or stall, which lets the tests reach resuming, timeouts and cancelling. Failures arrive in
 * the response, as ok being false with an error text.
 */
#include "engine/io/http.h"
#include "io_fixture.h"
#include "support/loopback_server.h"

#include <thread>

namespace io_tests
{
namespace
{
using engine::Http;
using engine::HttpFileMode;
using engine::HttpMethod;
using engine::HttpRequest;
using testing_support::LoopbackFault;
using testing_support::LoopbackReply;
using testing_support::LoopbackServer;

// Makes bytes that depend on their position, so a piece that is lost, repeated or misplaced
// changes the content. The i / 251 term shifts the 26-letter cycle as it goes: index 1 gives h,
// and index 251 gives (1757 + 1) % 26 = 16, a q.
std::string Numbered(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

class HttpTest : public IoTest
{
protected:
    LoopbackServer server;
    const std::string file = Numbered(200000);
    void SetUp() override
    {
        IoTest::SetUp();
        server.ServeFile("/chunk.tar.lz4", file);
    }
    HttpRequest Get(const std::string& path) const { return {.url = server.Url(path)}; }
};

TEST_F(HttpTest, GetsHeadsAndRanges)
{
    auto whole = Http::SendBlocking(Get("/chunk.tar.lz4"));
    ASSERT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.status, 200);
    // Wrapping the comparison in EXPECT_TRUE keeps a mismatch from printing two strings of 200,000
    // bytes.
    EXPECT_TRUE(whole.body == file);
    EXPECT_EQ(whole.contentLength, file.size());
    // The upper-case name checks that lookup ignores case, as HTTP header names require.
    EXPECT_EQ(whole.headers.Get("CONTENT-TYPE"), "application/octet-stream");

    auto head = Http::SendBlocking({.method = HttpMethod::Head, .url = server.Url("/chunk.tar.lz4")});
    ASSERT_TRUE(head.ok) << head.error;
    EXPECT_TRUE(head.body.empty());
    // A HEAD answer states the length of the file without sending it.
    EXPECT_EQ(head.contentLength, file.size());

    auto middle = Get("/chunk.tar.lz4");
    // Both ends are inclusive, so 1000 to 1999 is 1,000 bytes and matches substr(1000, 1000).
    middle.range = engine::HttpByteRange{1000, 1999};
    auto part = Http::SendBlocking(middle);
    ASSERT_TRUE(part.ok) << part.error;
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, file.substr(1000, 1000));
    // The total describes the whole file, not the 1,000 bytes of this part.
    EXPECT_EQ(part.totalLength, file.size());

    // A range without an end runs to the last byte, here the final 50,000.
    middle.range = engine::HttpByteRange{150000, std::nullopt};
    EXPECT_TRUE(Http::SendBlocking(middle).body == file.substr(150000));
}

TEST_F(HttpTest, PostsABodyWithHeaders)
{
    server.Handle("POST", "/Client/LoginWithCustomID",
                  [](const testing_support::LoopbackRequest& request)
                  {
                      // Echoing the header and the body lets a single comparison show that both
                      // reached the server.
                      return LoopbackReply{
                          200, request.Header("X-Authorization").value_or("none") + "|" + request.body,
                          "application/json"};
                  });
    HttpRequest request{.method = HttpMethod::Post,
                        .url = server.Url("/Client/LoginWithCustomID"),
                        .headers = {{"X-Authorization", "ticket"}},
                        .body = "{\"TitleId\":\"Q1\"}",
                        .contentType = "application/json"};
    auto response = Http::SendBlocking(request);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, "ticket|{\"TitleId\":\"Q1\"}");
    EXPECT_EQ(server.Requests().back().Header("Content-Type"), "application/json");
}

TEST_F(HttpTest, FailuresNameTheAddressAndKeepTheBody)
{
    auto missing = Http::SendBlocking(Get("/absent.json"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "not found");
    EXPECT_NE(missing.error.find("/absent.json"), std::string::npos);

    // Nothing normally listens on port 1, so the connection is refused; the connect timeout limits
    // the wait if it is not.
    auto refused = Http::SendBlocking({.url = "http://127.0.0.1:1/x", .connectTimeoutSeconds = 2});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("127.0.0.1:1/x"), std::string::npos);

    // Only the scheme is at issue here: the empty body shows that no local file was read through
    // the client.
    auto unsupported = Http::SendBlocking({.url = "file:///etc/passwd"});
    EXPECT_FALSE(unsupported.ok);
    EXPECT_TRUE(unsupported.body.empty());
}

TEST_F(HttpTest, ABodyCutShortIsAFailure)
{
    // The connection ends after about 70,000 of 200,000 bytes. Receiving less than the announced
    // length must fail, even though the status line was fine.
    server.SetFault("/chunk.tar.lz4", {LoopbackFault::Kind::BreakOff, 70000});
    auto response = Http::SendBlocking(Get("/chunk.tar.lz4"));
    EXPECT_FALSE(response.ok);
    EXPECT_LT(response.bytesReceived, file.size());
    EXPECT_NE(response.error.find("cut short"), std::string::npos) << response.error;
}

TEST_F(HttpTest, TimesOutOnAStalledBody)
{
    // The stall lasts far longer than the 0.4 second timeout. Finishing within 3 seconds shows
    // that the request gave up by itself and did not wait for the server.
    server.SetFault("/chunk.tar.lz4", {LoopbackFault::Kind::Stall, 1000, 5});
    auto request = Get("/chunk.tar.lz4");
    request.timeoutSeconds = 0.4;
    auto started = std::chrono::steady_clock::now();
    auto response = Http::SendBlocking(request);
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.timedOut) << response.error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(HttpTest, ResumesAPartialFileWithARange)
{
    auto path = Path("download.part");
    // The fault has to be used up by the first request, since the second asks for the same path
    // and must succeed.
    server.SetFault("/chunk.tar.lz4", {LoopbackFault::Kind::BreakOff, 90000, 0, 1});
    HttpRequest request{
        .url = server.Url("/chunk.tar.lz4"), .outputFile = path, .fileMode = HttpFileMode::Resume};
    auto first = Http::SendBlocking(request);
    ASSERT_FALSE(first.ok);
    // Takes the size actually on disk, as the number of bytes saved before the break is not exact.
    // With 90,000 saved, the second request would send "bytes=90000-" and receive 110,000.
    auto partial = std::filesystem::file_size(path);
    ASSERT_GT(partial, 0u);
    ASSERT_LT(partial, file.size());

    auto second = Http::SendBlocking(request);
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_TRUE(second.appended);
    EXPECT_EQ(second.status, 206);
    EXPECT_EQ(second.bytesReceived, file.size() - partial);
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=" + std::to_string(partial) + "-");
    // Bytes written to an output file are not also kept in the body.
    EXPECT_TRUE(second.body.empty());
    EXPECT_TRUE(Read(path) == file);
}

TEST_F(HttpTest, AServerThatIgnoresTheRangeRewritesTheFile)
{
    server.Handle("GET", "/whole", [this](const auto&) { return LoopbackReply{200, file}; });
    auto path = Path("whole.bin");
    // Resume asks for the bytes after these 15, but the server answers 200 with the whole file.
    // Appending would leave the stale text in front, so the file has to be rewritten.
    Write("whole.bin", "stale beginning");
    auto response = Http::SendBlocking(
        {.url = server.Url("/whole"), .outputFile = path, .fileMode = HttpFileMode::Resume});
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_FALSE(response.appended);
    EXPECT_TRUE(Read(path) == file);
}

TEST_F(HttpTest, AnErrorAnswerLeavesTheFileAlone)
{
    // The 404 answer has a body of its own, which must neither replace nor follow the partial
    // download.
    Write("kept.bin", "partial");
    auto response = Http::SendBlocking(
        {.url = server.Url("/absent"), .outputFile = Path("kept.bin"), .fileMode = HttpFileMode::Resume});
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(Read(Path("kept.bin")), "partial");
}

TEST_F(HttpTest, StreamsToAWorkerAndStopsWhenTold)
{
    // The worker writes these variables and the test reads them only after join, so they need no
    // lock.
    std::string streamed;
    std::uint64_t lastProgress = 0;
    engine::HttpResponse response;
    std::thread worker(
        [&]
        {
            engine::HttpStreaming streaming;
            streaming.body = [&](long status, std::string_view chunk)
            {
                EXPECT_FALSE(engine::MainThread::IsCurrent());
                streamed.append(chunk);
                // Returning false stops the transfer. The chunk is appended before the size is
                // tested, so the stream ends at 50,000 bytes or somewhat beyond, depending on
                // chunk size.
                return status == 200 && streamed.size() < 50000;
            };
            streaming.progress = [&](std::uint64_t received, std::optional<std::uint64_t>)
            {
                lastProgress = received;
                return true;
            };
            response = Http::SendBlocking(Get("/chunk.tar.lz4"), streaming);
        });
    worker.join();
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.cancelled);
    EXPECT_GE(streamed.size(), 50000u);
    EXPECT_LT(streamed.size(), file.size());
    EXPECT_EQ(streamed, file.substr(0, streamed.size()));
    // Progress may lag behind the body callback, but it must not claim more than was delivered.
    EXPECT_LE(lastProgress, streamed.size());
}

TEST_F(HttpTest, SendDeliversOnTheMainThreadAndHoldsTheClock)
{
    std::vector<std::uint64_t> progress;
    int calls = 0;
    // Pausing at 100,000 of 200,000 bytes holds progress near 0.5 long enough for the checks below
    // to see an unfinished transfer.
    server.SetFault("/chunk.tar.lz4", {LoopbackFault::Kind::Stall, 100000, 0.3});
    auto operation = Http::Send(
        Get("/chunk.tar.lz4"),
        [&](const engine::HttpResponse& response)
        {
            EXPECT_TRUE(engine::MainThread::IsCurrent());
            EXPECT_TRUE(response.ok) << response.error;
            EXPECT_TRUE(response.body == file);
            ++calls;
        },
        [&](std::uint64_t received, std::optional<std::uint64_t> length)
        {
            EXPECT_TRUE(engine::MainThread::IsCurrent());
            // The length is optional, so a report may lack it; when present it has to be that of
            // the whole file.
            EXPECT_TRUE(!length || *length == file.size());
            progress.push_back(received);
        });
    EXPECT_EQ(engine::PendingWork::Count(), 1);
    EXPECT_TRUE(PumpUntil([&] { return operation.Downloaded() >= 100000; }));
    EXPECT_FALSE(operation.IsDone());
    EXPECT_GT(operation.Progress(), 0.4f);
    EXPECT_LT(operation.Progress(), 0.6f);
    ASSERT_TRUE(PumpUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(operation.Progress(), 1.0f);
    EXPECT_EQ(engine::PendingWork::Count(), 0);
    ASSERT_FALSE(progress.empty());
    // Repeated values are allowed, but progress must never go backwards.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(HttpTest, ACancelledSendCallsBackOnce)
{
    server.SetFault("/chunk.tar.lz4", {LoopbackFault::Kind::Stall, 1000, 5});
    int calls = 0;
    auto operation = Http::Send(Get("/chunk.tar.lz4"),
                                [&](const engine::HttpResponse& response)
                                {
                                    EXPECT_TRUE(response.cancelled);
                                    EXPECT_FALSE(response.ok);
                                    ++calls;
                                });
    // Waiting for the first 1,000 bytes makes sure Cancel hits a transfer under way. The 3 second
    // limit is shorter than the stall, so the cancel has to interrupt it.
    EXPECT_TRUE(PumpUntil([&] { return operation.Downloaded() >= 1000; }));
    operation.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return operation.IsDone(); }, 3));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace io_tests

namespace io_tests
{
namespace
{

// Serves one document over TLS with a certificate made for the test. It is self-signed, so clients
// reject it until they are given it as a CA file. Its subjectAltName holds the IP address, because
// a host addressed by number is matched against such an entry.
class HttpsTest : public IoTest
{
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        Shell("openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
              "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1");
        // The server is held by pointer because it can only be built once the key and certificate
        // files exist.
        server = std::make_unique<LoopbackServer>(
            testing_support::LoopbackTls{Path("cert.pem").string(), Path("key.pem").string()});
        server->ServeFile("/data/index.json", "{\"stories\": []}");
    }
    void TearDown() override
    {
        // The extra CA file is shared by all requests in the process, so it is cleared to keep
        // later tests from trusting this certificate.
        Http::SetExtraCaFile(std::nullopt);
        server.reset();
        IoTest::TearDown();
    }
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(HttpsTest, VerifiesTheServersCertificate)
{
    HttpRequest request{.url = server->Url("/data/index.json")};
    // Has to come before either CA setting, while nothing vouches for the certificate.
    auto untrusted = Http::SendBlocking(request);
    EXPECT_FALSE(untrusted.ok);
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
    EXPECT_TRUE(untrusted.body.empty());

    request.caFile = Path("cert.pem");
    auto trusted = Http::SendBlocking(request);
    ASSERT_TRUE(trusted.ok) << trusted.error;
    EXPECT_EQ(trusted.body, "{\"stories\": []}");

    Http::SetExtraCaFile(Path("cert.pem"));
    // This request names no caFile, so it succeeds only through the shared setting above.
    EXPECT_TRUE(Http::SendBlocking({.url = server->Url("/data/index.json")}).ok);
    // A caFile that is missing fails the request, even though the shared setting alone would have
    // let it through.
    EXPECT_FALSE(
        Http::SendBlocking({.url = server->Url("/data/index.json"), .caFile = Path("missing.pem")}).ok);
}

} // namespace
} // namespace io_tests
