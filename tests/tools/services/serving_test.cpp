/*
 * Checks the services from outside, through HTTP requests and backend client calls: what the
 * content root serves and refuses, how requested faults look to a caller, how requests are
 * counted, and how avatars are looked up over HTTPS. Each test takes its addresses from
 * `services_` and compares the answers with known data, such as an intro archive of 16 bytes.
 * Armed faults and the list of served requests are state held by the services between calls, so
 * the order of requests inside a test matters: a fault with `times` 1 must be spent before a later
 * call can be expected to succeed.
 */
#include "services_fixture.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

#include <chrono>

namespace services_tests
{
namespace
{

using engine::Http;
using engine::HttpMethod;
using engine::JsonValue;
using services::FaultRule;

class ServingTest : public ServicesTest
{
protected:
    // `path` brings its own leading slash, because the two strings are joined as they stand.
    // Escapes such as %2e are not touched here either.
    std::string Url(const std::string& path) const { return services_->ContentUrl() + path; }
};

TEST_F(ServingTest, ContentRootAnswersHeadAndRanges)
{
    const auto whole = Http::SendBlocking({.url = Url("/content/s1/e2/intro.tar.lz4")});
    ASSERT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.body, "0123456789abcdef");

    // A HEAD answer must announce the length that a GET would deliver while carrying no body, so a
    // length of 16 goes with an empty string.
    const auto head =
        Http::SendBlocking({.method = HttpMethod::Head, .url = Url("/content/s1/e2/intro.tar.lz4")});
    ASSERT_TRUE(head.ok) << head.error;
    EXPECT_TRUE(head.body.empty());
    EXPECT_EQ(head.contentLength, 16u);

    // Both ends of a byte range are inclusive: 4 to 7 asks for four bytes, the characters "4567".
    // The total length still reports the whole file, 16.
    const auto range = Http::SendBlocking(
        {.url = Url("/content/s1/e2/intro.tar.lz4"), .range = engine::HttpByteRange{4, 7}});
    ASSERT_TRUE(range.ok) << range.error;
    EXPECT_EQ(range.status, 206);
    EXPECT_EQ(range.body, "4567");
    EXPECT_EQ(range.totalLength, 16u);

    EXPECT_EQ(Http::SendBlocking({.url = Url("/data/missing.json")}).status, 404);
}

TEST_F(ServingTest, AnEmptyFileIsServedWholeAtOnce)
{
    // An episode without a translation table has an empty one; the answer must end, not wait out a time-out.
    const auto started = std::chrono::steady_clock::now();
    // The time-out of 5 seconds lies above the 4 seconds allowed at the end for both requests
    // together. An answer that ended only by running into the time-out would therefore fail the
    // test, even if its body were right.
    const auto empty =
        Http::SendBlocking({.url = Url("/content/s1/e2/localisation.csv"), .timeoutSeconds = 5});
    ASSERT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.body.empty());
    const auto head = Http::SendBlocking(
        {.method = HttpMethod::Head, .url = Url("/content/s1/e2/localisation.csv"), .timeoutSeconds = 5});
    ASSERT_TRUE(head.ok) << head.error;
    EXPECT_EQ(head.contentLength, 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

TEST_F(ServingTest, NoPathLeavesTheContentRoot)
{
    // A plain request has to succeed first, otherwise the 404 answers below could come from
    // services that serve nothing at all.
    ASSERT_TRUE(Http::SendBlocking({.url = Url("/data/index.json")}).ok);
    // %2e is an escaped dot and %2f an escaped slash, so the first path decodes to
    // "/../secret.txt" and the second climbs two levels from /data. A bare folder name must be
    // refused in the same way as a missing file.
    for (const char* path : {"/%2e%2e/secret.txt", "/data/%2e%2e/%2e%2e/secret.txt", "/data/link.txt",
                             "/data", "/..%2fsecret.txt"})
    {
        const auto response = Http::SendBlocking({.url = Url(path)});
        EXPECT_EQ(response.status, 404) << path;
        // The status alone would not show a leak: a 404 could still carry the text of the file, so
        // the body is searched as well.
        EXPECT_EQ(response.body.find("not for readers"), std::string::npos) << path;
    }
}

TEST_F(ServingTest, CallsAndFunctionsFailStallAndBreakOffOnRequest)
{
    BackendClient& client = NewClient(2);
    LogIn(client, "device-faults");
    // `times` 1 lets the fault hit the next inventory call and no later one. No status is given
    // here, and the caller is expected to see 503.
    services_->AddFault({.target = "GetUserInventory", .kind = FaultRule::Kind::Fail, .times = 1});
    auto failed =
        Wait<GetUserInventoryResult>([&](auto done, auto fail) { client.GetUserInventory(done, fail); });
    ASSERT_HAS_VALUE(failed.error);
    EXPECT_EQ(failed.error->errorCode, BackendErrorCode::ServiceUnavailable);
    EXPECT_EQ(failed.error->httpStatus, 503);
    EXPECT_EQ(Gems(client), 25) << "the fault was for one call only";

    // The connection breaks after 20 bytes, so the client has no complete answer to read an error
    // from. It has to report a connection failure instead of a backend error.
    services_->AddFault(
        {.target = "GetUserInventory", .kind = FaultRule::Kind::Cut, .afterBytes = 20, .times = 1});
    auto cut =
        Wait<GetUserInventoryResult>([&](auto done, auto fail) { client.GetUserInventory(done, fail); });
    ASSERT_HAS_VALUE(cut.error);
    EXPECT_TRUE(cut.error->IsConnectionFailure());
    EXPECT_EQ(cut.error->HttpCode(), 400) << "what the login's retry looks for";

    // The stall lasts 5 seconds and the call must be over in less than 4, so waiting the stall out
    // cannot pass.
    services_->AddFault(
        {.target = "GetUserInventory", .kind = FaultRule::Kind::Stall, .seconds = 5, .times = 1});
    const auto started = std::chrono::steady_clock::now();
    auto stalled =
        Wait<GetUserInventoryResult>([&](auto done, auto fail) { client.GetUserInventory(done, fail); });
    ASSERT_HAS_VALUE(stalled.error);
    EXPECT_TRUE(stalled.error->IsConnectionFailure());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4))
        << "the client's time-out ends it";

    // A fault's target may also be the name of a cloud function. The first call spends the fault,
    // and the same call repeated must then go through.
    services_->AddFault({.target = "purchaseContent", .kind = FaultRule::Kind::Fail, .times = 1});
    auto function = Function(client, "purchaseContent", Object({{"contentId", "e2"}}));
    ASSERT_HAS_VALUE(function.error);
    EXPECT_EQ(function.error->errorCode, BackendErrorCode::ServiceUnavailable);
    EXPECT_FALSE(Function(client, "purchaseContent", Object({{"contentId", "e2"}})).error);
}

TEST_F(ServingTest, ContentFaultsComeThroughTheControlEndpoint)
{
    // The same kinds of fault as in the test above, now sent as a JSON list. The first entry sets
    // its own status, 500, and is spent by one request; the other two set no `times`.
    const auto added = Http::SendBlocking(
        {.method = HttpMethod::Post,
         .url = Url("/control/faults"),
         .body = R"([{"target": "/data/index.json", "kind": "fail", "status": 500, "times": 1},
                     {"target": "/content/s1/e2/intro.tar.lz4", "kind": "cut", "afterBytes": 5},
                     {"target": "/content/s1/e2/main.tar.lz4", "kind": "stall", "afterBytes": 2, "seconds": 6}])"});
    ASSERT_TRUE(added.ok) << added.body;

    EXPECT_EQ(Http::SendBlocking({.url = Url("/data/index.json")}).status, 500);
    EXPECT_TRUE(Http::SendBlocking({.url = Url("/data/index.json")}).ok);

    // Five of the 16 bytes arrive before the cut. The count of received bytes must show that part
    // even though the request as a whole fails.
    const auto cut = Http::SendBlocking({.url = Url("/content/s1/e2/intro.tar.lz4")});
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.bytesReceived, 5u);

    // The client gives up after 1 second without progress, well before the 6 seconds of the stall
    // are over. `timedOut` is what tells this ending from a broken connection.
    const auto stalled =
        Http::SendBlocking({.url = Url("/content/s1/e2/main.tar.lz4"), .stallTimeoutSeconds = 1});
    EXPECT_FALSE(stalled.ok);
    EXPECT_TRUE(stalled.timedOut);

    // The endpoint expects a list, so a single object is answered with 400. An empty list is
    // valid, as the next test shows.
    ASSERT_TRUE(Http::SendBlocking({.method = HttpMethod::Post, .url = Url("/control/faults"), .body = "{}"})
                    .status == 400);
    services_->ClearFaults();
    EXPECT_TRUE(Http::SendBlocking({.url = Url("/content/s1/e2/intro.tar.lz4")}).ok);
}

TEST_F(ServingTest, TheChosenRequestFailsOnceWhateverItsTargetAndEveryRequestIsCounted)
{
    BackendClient& client = NewClient(2);
    LogIn(client, "device-counted");
    // The login has already been counted, so the positions below are relative to this number and
    // do not depend on how many requests it took.
    const std::size_t before = services_->ServedRequests().size();
    // Requests are numbered from one. If 3 were served before, this names number 5: the index
    // request is number 4 and passes, and the first intro request is number 5 and fails.
    services_->FailRequest(before + 2);
    EXPECT_TRUE(Http::SendBlocking({.url = Url("/data/index.json")}).ok);
    EXPECT_EQ(Http::SendBlocking({.url = Url("/content/s1/e2/intro.tar.lz4")}).status, 503);
    EXPECT_TRUE(Http::SendBlocking({.url = Url("/content/s1/e2/intro.tar.lz4")}).ok) << "once only";
    EXPECT_FALSE(Function(client, "purchaseContent", Object({{"contentId", "e2"}})).error);
    ASSERT_TRUE(
        Http::SendBlocking({.method = HttpMethod::Post, .url = Url("/control/faults"), .body = "[]"}).ok);

    const auto served = services_->ServedRequests();
    // The four are the index, the intro twice and the purchase. The failed request counts like the
    // others, while the post to the control endpoint leaves no entry.
    ASSERT_EQ(served.size(), before + 4) << "control requests are not counted";
    EXPECT_EQ(served[0], "LoginWithAndroidDeviceID");
    // Files are listed by method and path, backend calls by their name, and a cloud script call
    // also names its function.
    EXPECT_EQ(
        std::vector(served.begin() + long(before), served.end()),
        (std::vector<std::string>{"GET /data/index.json", "GET /content/s1/e2/intro.tar.lz4",
                                  "GET /content/s1/e2/intro.tar.lz4", "ExecuteCloudScript purchaseContent"}));
}

TEST_F(ServingTest, AvatarLookupIsHttpsVerifiedAgainstTheMadeAuthority)
{
    const std::string lookup = services_->AvatarUrl() + "/10042/picture?redirect=false&type=small";
    // Without the services' own CA file the certificate cannot be verified, so the request must
    // fail before any of the answer reaches the caller.
    const auto untrusted = Http::SendBlocking({.url = lookup});
    EXPECT_FALSE(untrusted.ok);
    EXPECT_TRUE(untrusted.body.empty());

    const auto trusted = Http::SendBlocking({.url = lookup, .caFile = services_->CaFile()});
    ASSERT_TRUE(trusted.ok) << trusted.error;
    const JsonValue answer = JsonValue::Parse(trusted.body);
    const std::string picture(answer.View().Find("data").Find("url").AsString());
    // `rfind` with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(picture.rfind(services_->AvatarUrl() + "/avatars/", 0), 0u) << picture;
    const auto png = Http::SendBlocking({.url = picture, .caFile = services_->CaFile()});
    ASSERT_TRUE(png.ok) << png.error;
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(png.body.substr(1, 3), "PNG");

    // The certificate is made once and kept.
    const std::string made = Read(services_->CaFile());
    RestartServices();
    EXPECT_EQ(Read(services_->CaFile()), made);
}

// A seeded player's avatar is a picture of the content root; a seed naming a path outside it keeps the
// lookup's own picture.
TEST_F(ServingTest, SeededAvatarsComeFromTheContentRoot)
{
    const auto lookUp = [&](const std::string& id)
    {
        const auto answer =
            Http::SendBlocking({.url = services_->AvatarUrl() + "/" + id + "/picture?type=small",
                                .caFile = services_->CaFile()});
        // An ASSERT macro returns without a value and would not compile in a lambda that returns a
        // string, so a failed lookup is only recorded here.
        EXPECT_TRUE(answer.ok) << answer.error;
        return std::string(JsonValue::Parse(answer.body).View().Find("data").Find("url").AsString());
    };
    const std::string ada = lookUp("ADA");
    EXPECT_EQ(ada, Url("/avatars/ada.png"));
    EXPECT_EQ(Http::SendBlocking({.url = ada}).body, "Ada's picture");
    EXPECT_EQ(lookUp("BEN").rfind(services_->AvatarUrl() + "/avatars/", 0), 0u);

    BackendClient& client = NewClient();
    LogIn(client, "device-avatars");
    const auto board = Wait<LeaderboardResult>(
        [&](auto done, auto failed)
        {
            client.GetLeaderboard({.statisticName = "GemsSpent",
                                   .maxResultsCount = 2,
                                   .profileConstraints = PlayerProfileViewConstraints{.showAvatarUrl = true}},
                                  done, failed);
        });
    ASSERT_HAS_VALUE(board.value);
    ASSERT_EQ(board.value->leaderboard.size(), 2u);
    const auto& first = board.value->leaderboard[0].profile;
    const auto& second = board.value->leaderboard[1].profile;
    ASSERT_HAS_VALUE(first);
    ASSERT_HAS_VALUE(second);
    // The leaderboard gives the address of the lookup, not of the picture. The picture's own
    // address comes from asking the lookup, as `lookUp` does above.
    EXPECT_EQ(first->avatarUrl, services_->AvatarUrl() + "/ADA/picture");
    EXPECT_EQ(second->avatarUrl.value_or(""), "");
}

TEST_F(ServingTest, SettingsNameWhatIsServed)
{
    const JsonValue settings = JsonValue::Parse(Read(services_->SettingsFile()));
    const auto text = [&](const char* key) { return std::string(settings.View().Find(key).AsString()); };
    EXPECT_EQ(text("ContentRootUrl"), services_->ContentUrl());
    EXPECT_EQ(text("BackendUrl"), services_->BackendUrl());
    EXPECT_EQ(text("TitleId"), services_->TitleId());
    EXPECT_EQ(text("AvatarBaseUrl"), services_->AvatarUrl());
    EXPECT_TRUE(std::filesystem::exists(text("CaFile")));
    // Only the loopback address and the scheme are fixed; the port is left open, so callers have
    // to read the address from the settings.
    EXPECT_EQ(services_->ContentUrl().rfind("http://127.0.0.1:", 0), 0u);
}

} // namespace
} // namespace services_tests
