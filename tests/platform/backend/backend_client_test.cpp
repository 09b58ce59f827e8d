/*
 * Drives BackendClient over real HTTP against a loopback server, and checks both the requests it
 * sends and the results or errors it hands back. A test scripts a reply with Answer, starts a
 * call, then runs engine frames until one of the call's two callbacks has fired. LogIn comes first
 * where a call needs a session, because the client keeps the ticket from the login reply and sends
 * it with later calls. The server records the requests in order, so a test can also show that
 * nothing was sent.
 */
#include "engine/reflect/json_value.h"
#include "engine/reflect/registry.h"
#include "platform/backend/backend_client.h"
#include "support/assert_value.h"
#include "support/engine_fixture.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

namespace platform_tests
{
namespace
{

using namespace quillmere;
using testing_support::LoopbackReply;
using testing_support::LoopbackRequest;

// The client against a loopback server whose answers each test writes.
class BackendClientTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        // The registry is filled before the client that is handed it is built, so the client's
        // first call already finds the backend types in it.
        EngineTest::SetUp();
        RegisterBackendTypes(types_);
        client_ =
            std::make_unique<BackendClient>(BackendSettings{server_.Url(""), "T1", std::nullopt, 5}, types_);
    }
    void TearDown() override
    {
        // The client goes before the base fixture is torn down, and so while the server and the
        // registry it was given are still alive.
        client_.reset();
        EngineTest::TearDown();
    }

    // Scripts the reply to a POST on /Client/ plus the call's name. Answering the same call again
    // replaces the earlier reply, which the error table below relies on. The body is moved into
    // the handler, so it lasts as long as the handler does.
    void Answer(const std::string& call, int status, std::string body)
    {
        server_.Handle("POST", "/Client/" + call, [status, body = std::move(body)](const LoopbackRequest&)
                       { return LoopbackReply{status, body, "application/json"}; });
    }

    // Leaves the client logged in as P1 and one request recorded on the server, so tests that
    // count requests start from one. The failure callback is empty: a refused login shows only as
    // `done` staying false.
    void LogIn()
    {
        Answer(
            "LoginWithAndroidDeviceID", 200,
            R"({"code":200,"status":"OK","data":{"SessionTicket":"secret-ticket","PlayFabId":"P1","NewlyCreated":true}})");
        bool done = false;
        client_->LoginWithAndroidDeviceID({.androidDeviceId = "d1", .createAccount = true},
                                          [&](const LoginResult&) { done = true; }, {});
        RunUntil([&] { return done; });
    }

    // Starts a call with a success and a failure callback and returns what they stored, so
    // normally one of the two optionals is filled and the other empty. Result must be named by the
    // caller, since it cannot be deduced from the callable. The callbacks write to locals by
    // reference, so the frames have to run before this returns.
    template <class Result, class Start>
    std::pair<std::optional<Result>, std::optional<BackendError>> Wait(Start start)
    {
        std::optional<Result> value;
        std::optional<BackendError> error;
        bool answered = false;
        start([&](const Result& result) { value = result, answered = true; },
              [&](const BackendError& failure) { error = failure, answered = true; });
        EXPECT_FALSE(answered) << "answers never come within the call";
        RunUntil([&] { return answered; });
        return {value, error};
    }

    testing_support::LoopbackServer server_;
    engine::Registry types_;
    std::unique_ptr<BackendClient> client_;
};

// Follows one session from login through an authorised call to a forgotten ticket, and judges it
// by the requests the server recorded.
TEST_F(BackendClientTest, ALoginSendsTheTitleAndLaterCallsTheTicket)
{
    LogIn();
    EXPECT_TRUE(client_->IsClientLoggedIn());
    EXPECT_EQ(client_->PlayFabId(), "P1");
    Answer(
        "ExecuteCloudScript", 200,
        R"({"code":200,"status":"OK","data":{"FunctionName":"f","FunctionResult":{"a":1},"Logs":[{"Message":"one"},{"Message":"two"}]}})");
    auto [result, error] = Wait<ExecuteCloudScriptResult>(
        [&](auto done, auto failed)
        {
            client_->ExecuteCloudScript(
                {.functionName = "f",
                 .functionParameter = engine::JsonValue::Parse(R"({"contentId":"e1"})"),
                 .specificRevision = 41},
                done, failed);
        });
    ASSERT_HAS_VALUE(result);
    // An object result is given back as compact JSON text, and the log messages are joined by line
    // breaks.
    EXPECT_EQ(result->ResultText(), R"({"a":1})");
    EXPECT_EQ(result->JoinedLogs(), "one\ntwo");

    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto login = engine::JsonValue::Parse(requests[0].body);
    EXPECT_EQ(login.View().Find("TitleId").AsString(), "T1");
    EXPECT_EQ(login.View().Find("AndroidDeviceId").AsString(), "d1");
    EXPECT_TRUE(login.View().Find("CreateAccount").AsBool());
    EXPECT_FALSE(login.View().Find("InfoRequestParameters").Exists()) << "absent members stay out";
    EXPECT_FALSE(requests[0].Header("X-Authorization"));
    EXPECT_EQ(requests[1].Header("X-Authorization"), "secret-ticket");
    // Comparing the whole body pins the order of the members as well as their values, and shows
    // that unset members are left out.
    EXPECT_EQ(requests[1].body,
              R"({"FunctionName":"f","FunctionParameter":{"contentId":"e1"},"SpecificRevision":41})");
    // The ticket stands for the session, so it must not turn up in the log either.
    for (const std::string& line : testing_support::LoggedLines())
        EXPECT_EQ(line.find("secret-ticket"), std::string::npos) << line;

    // Without a ticket the client refuses the call by itself: the error arrives through the
    // failure callback, in a later frame as Wait checks, and the request count stays at 2.
    client_->ForgetSession();
    auto [none, refused] = Wait<GetUserInventoryResult>([&](auto done, auto failed)
                                                        { client_->GetUserInventory(done, failed); });
    ASSERT_HAS_VALUE(refused);
    EXPECT_EQ(refused->errorCode, BackendErrorCode::NotAuthenticated);
    EXPECT_EQ(server_.Requests().size(), 2u);
}

// A result that is itself a JSON string is unwrapped once: the escaped "{\"uri\":\"x\"}" of the
// reply reads as {"uri":"x"}, with no outer quotes, where an object would be written out as JSON.
TEST_F(BackendClientTest, AStringFunctionResultStandsForItsText)
{
    LogIn();
    Answer("ExecuteCloudScript", 200,
           R"({"code":200,"status":"OK","data":{"FunctionResult":"{\"uri\":\"x\"}"}})");
    auto [result, error] = Wait<ExecuteCloudScriptResult>(
        [&](auto done, auto failed)
        { client_->ExecuteCloudScript({.functionName = "getReferralUri"}, done, failed); });
    ASSERT_HAS_VALUE(result);
    EXPECT_EQ(result->ResultText(), R"({"uri":"x"})");
}

TEST_F(BackendClientTest, ErrorAnswersAndUnreadableAnswersAreErrors)
{
    LogIn();
    struct Case
    {
        int status;
        std::string body;
        int code;
        std::string name;
    };
    // The first case is a well-formed error reply, whose own code and name must come through. The
    // others cannot be read, each for a different reason: HTML, plain text, no "data", and text
    // where the currency amount must be a number.
    for (
        const Case& test : {
            Case{
                400,
                R"({"code":400,"status":"BadRequest","error":"InsufficientFunds","errorCode":1059,"errorMessage":"short"})",
                BackendErrorCode::InsufficientFunds, "InsufficientFunds"},
            Case{503, "<html>down</html>", BackendErrorCode::MalformedAnswer, "MalformedAnswer"},
            Case{200, "not json", BackendErrorCode::MalformedAnswer, "MalformedAnswer"},
            Case{200, R"({"code":200,"status":"OK"})", BackendErrorCode::MalformedAnswer, "MalformedAnswer"},
            Case{200, R"({"code":200,"data":{"VirtualCurrency":{"GM":"many"}}})",
                 BackendErrorCode::MalformedAnswer, "MalformedAnswer"},
        })
    {
        Answer("GetUserInventory", test.status, test.body);
        auto [result, error] = Wait<GetUserInventoryResult>([&](auto done, auto failed)
                                                            { client_->GetUserInventory(done, failed); });
        ASSERT_HAS_VALUE(error) << test.body;
        EXPECT_EQ(error->errorCode, test.code) << test.body;
        EXPECT_EQ(error->error, test.name) << test.body;
        // The status received is kept even when the body is unreadable, so a 200 can accompany
        // MalformedAnswer. Since some answer did come, none of these counts as a connection
        // failure.
        EXPECT_EQ(error->httpStatus, test.status) << test.body;
        EXPECT_FALSE(error->IsConnectionFailure());
    }
    // The same client and session still read a good answer after the five failures.
    Answer("GetUserInventory", 200,
           R"({"code":200,"status":"OK","data":{"VirtualCurrency":{"GM":12,"KY":1}}})");
    auto [inventory, none] = Wait<GetUserInventoryResult>([&](auto done, auto failed)
                                                          { client_->GetUserInventory(done, failed); });
    ASSERT_HAS_VALUE(inventory);
    EXPECT_EQ(inventory->virtualCurrency, (engine::OrderedMap<int>{{"GM", 12}, {"KY", 1}}));
}

TEST_F(BackendClientTest, NoAnswerIsAConnectionFailureCountedAs400)
{
    int port = 0;
    {
        // This server lives only long enough to lend its port number. Once the scope closes
        // nothing listens there, so the connection fails without any reply.
        testing_support::LoopbackServer closed;
        port = closed.Port();
    }
    BackendClient client({"http://127.0.0.1:" + std::to_string(port), "T1"}, types_);
    auto [result, error] =
        Wait<LoginResult>([&](auto done, auto failed)
                          { client.LoginWithAndroidDeviceID({.androidDeviceId = "d"}, done, failed); });
    ASSERT_HAS_VALUE(error);
    EXPECT_TRUE(error->IsConnectionFailure());
    // Status 0 records that no HTTP reply came, while HttpCode() presents the same failure as 400.
    EXPECT_EQ(error->httpStatus, 0);
    EXPECT_EQ(error->HttpCode(), 400);
    EXPECT_FALSE(client.IsClientLoggedIn());
}

} // namespace
} // namespace platform_tests
