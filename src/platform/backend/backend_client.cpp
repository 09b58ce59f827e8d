/*
 * Sends each backend call as a JSON POST and hands the answer to one of two callbacks. The public
 * methods only name the call and its record types; the Call template checks for a session, writes
 * the request, sends it and decodes the answer. A login's answer fills the session, whose ticket
 * the other calls send along. The callbacks reach that session through a weak pointer, which also
 * tells them whether the client still exists.
 */
#include "platform/backend/backend_client.h"

#include "engine/base/main_thread.h"
#include "engine/io/http.h"
#include "engine/reflect/json.h"
#include "engine/reflect/reflect_error.h"

#include <utility>

namespace quillmere
{

// Shared so that an answer can find out whether its client is still there. An empty ticket means
// no login.
struct BackendClient::Session
{
    std::string ticket;
    std::string playFabId;
};

namespace
{
BackendError MadeError(long status, int code, std::string name, std::string message)
{
    return BackendError{status, std::move(name), code, std::move(message)};
}

std::string CallOf(const engine::HttpResponse& response, std::string_view call)
{
    return std::string(call) + (response.error.empty() ? "" : ": " + response.error);
}

// The error an answer that is not a success stands for.
BackendError ErrorOf(const engine::HttpResponse& response, std::string_view call)
{
    // A cancelled or timed-out call counts as unanswered even if a status had come in: httpStatus
    // becomes 0 and HttpCode() then gives 400.
    if (response.status == 0 || response.cancelled || response.timedOut)
        return MadeError(0, BackendErrorCode::ConnectionError, "ConnectionError",
                         "No answer to " + CallOf(response, call));
    // Call comes here only when the response is not ok, so a 2xx status means that the headers
    // arrived but the exchange failed. It is a connection error too, but keeps its status.
    const bool success = response.status >= 200 && response.status < 300;
    if (success)
        return MadeError(response.status, BackendErrorCode::ConnectionError, "ConnectionError",
                         "The answer to " + CallOf(response, call) + " broke off");
    try
    {
        const engine::JsonValue json = engine::JsonValue::Parse(response.body);
        const engine::JsonView view = json.View();
        // The numeric code is what makes it a backend error. A 502 whose JSON body has no
        // errorCode throws here, is caught below and becomes MalformedAnswer with httpStatus 502.
        if (!view.IsObject() || !view.Find("errorCode").IsNumber())
            throw engine::ReadError("not an error answer");
        BackendError error{response.status, {}, static_cast<int>(view.Find("errorCode").AsBits()), {}};
        // Name and message are optional; when absent or not strings they stay empty and the code
        // still gets through.
        if (auto name = view.Find("error"); name.IsString())
            error.error = std::string(name.AsString());
        if (auto message = view.Find("errorMessage"); message.IsString())
            error.errorMessage = std::string(message.AsString());
        return error;
    }
    catch (const engine::ReadError& fault)
    {
        return MadeError(response.status, BackendErrorCode::MalformedAnswer, "MalformedAnswer",
                         "The error answer to " + std::string(call) + " could not be read: " + fault.what());
    }
}
} // namespace

BackendClient::BackendClient(BackendSettings settings, const engine::Registry& types)
    : settings_(std::move(settings)),
      types_(types),
      session_(std::make_shared<Session>())
{
}

// Releasing session_ expires the weak pointers of requests under way, so their answers are
// dropped.
BackendClient::~BackendClient() = default;

bool BackendClient::IsClientLoggedIn() const
{
    return !session_->ticket.empty();
}

std::string BackendClient::PlayFabId() const
{
    return session_->playFabId;
}

void BackendClient::ForgetSession()
{
    // Cleared in place, not replaced: a new Session object would expire the weak pointers and
    // silence calls still under way.
    session_->ticket.clear();
    session_->playFabId.clear();
}

template <class Result, class Request>
void BackendClient::Call(std::string_view call, const Request& request, bool isLogin, Done<Result> done,
                         Failed failed)
{
    // For failures found before anything is sent. Posting them keeps the callback from running
    // inside the caller's own call, so callers may finish their setup after calling.
    auto fail = [failed](BackendError error)
    {
        engine::MainThread::Post(
            [failed, error = std::move(error)]
            {
                if (failed)
                    failed(error);
            });
    };
    // Logins are exempt, since they are what obtains the ticket.
    if (!isLogin && session_->ticket.empty())
    {
        fail(MadeError(0, BackendErrorCode::NotAuthenticated, "NotAuthenticated",
                       std::string(call) + " needs a login first"));
        return;
    }

    engine::HttpRequest http{.method = engine::HttpMethod::Post,
                             .url = settings_.baseUrl + "/Client/" + std::string(call),
                             .contentType = "application/json",
                             .timeoutSeconds = settings_.timeoutSeconds,
                             .caFile = settings_.caFile};
    // A record that cannot be written fails as InvalidParams, and no request goes out.
    try
    {
        http.body = engine::Json::Write(types_, request);
    }
    catch (const engine::WriteError& error)
    {
        fail(MadeError(0, BackendErrorCode::InvalidParams, "InvalidParams", error.what()));
        return;
    }
    // The ticket is taken now; a later login or ForgetSession does not change a request already
    // sent.
    if (!isLogin)
        http.headers.Add("X-Authorization", session_->ticket);

    // The callback captures no `this`. The registry is captured by reference and used only after
    // the lock succeeds, so it has to outlive the client.
    std::weak_ptr<Session> weak = session_;
    const engine::Registry& types = types_;
    engine::Http::Send(
        std::move(http),
        [weak, &types, call = std::string(call), done = std::move(done),
         failed = std::move(failed)](const engine::HttpResponse& response)
        {
            // The lock also keeps the session alive to the end of the callback, even if `done` or
            // `failed` destroys the client.
            auto session = weak.lock();
            if (!session)
                return;
            if (!response.ok)
            {
                if (failed)
                    failed(ErrorOf(response, call));
                return;
            }
            Result result{};
            try
            {
                // The result record sits under "data" in the answer. Even a call with an
                // EmptyResult needs that object, or it fails as MalformedAnswer.
                const engine::JsonValue json = engine::JsonValue::Parse(response.body);
                const engine::JsonView data = json.View().Find("data");
                if (!data.IsObject())
                    throw engine::ReadError("it holds no data object");
                engine::JsonReader(types).Read(data, result);
            }
            catch (const engine::ReadError& fault)
            {
                if (failed)
                    failed(MadeError(response.status, BackendErrorCode::MalformedAnswer, "MalformedAnswer",
                                     "The answer to " + call + " could not be read: " + fault.what()));
                return;
            }
            // Stored before `done` runs, so that `done` can make calls that need the login
            // straight away. The compile-time test is needed because the template is also built
            // for results without these fields.
            if constexpr (std::is_same_v<Result, LoginResult>)
            {
                session->ticket = result.sessionTicket;
                session->playFabId = result.playFabId;
            }
            if (done)
                done(result);
        });
}

void BackendClient::LoginWithAndroidDeviceID(LoginWithAndroidDeviceIdRequest request, Done<LoginResult> done,
                                             Failed failed)
{
    // Overwrites whatever title the caller set; the request is taken by value for this.
    request.titleId = settings_.titleId;
    Call<LoginResult>("LoginWithAndroidDeviceID", request, true, std::move(done), std::move(failed));
}

void BackendClient::LoginWithFacebook(LoginWithFacebookRequest request, Done<LoginResult> done, Failed failed)
{
    request.titleId = settings_.titleId;
    Call<LoginResult>("LoginWithFacebook", request, true, std::move(done), std::move(failed));
}

// The method name doubles as the last part of the URL, so renaming a method here changes the
// endpoint it calls. The false makes each of these calls require a login.
#define QM_BACKEND_CALL(Name, RequestType, ResultType)                                                       \
    void BackendClient::Name(const RequestType& request, Done<ResultType> done, Failed failed)               \
    {                                                                                                        \
        Call<ResultType>(#Name, request, false, std::move(done), std::move(failed));                         \
    }

QM_BACKEND_CALL(LinkFacebookAccount, LinkFacebookAccountRequest, EmptyResult)
QM_BACKEND_CALL(UnlinkAndroidDeviceID, UnlinkAndroidDeviceIdRequest, EmptyResult)
QM_BACKEND_CALL(GetPlayerProfile, GetPlayerProfileRequest, GetPlayerProfileResult)
QM_BACKEND_CALL(UpdateAvatarUrl, UpdateAvatarUrlRequest, EmptyResult)
QM_BACKEND_CALL(UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest,
                UpdateUserTitleDisplayNameResult)
QM_BACKEND_CALL(AddOrUpdateContactEmail, AddOrUpdateContactEmailRequest, EmptyResult)
QM_BACKEND_CALL(GetUserData, GetUserDataRequest, GetUserDataResult)
QM_BACKEND_CALL(GetUserReadOnlyData, GetUserDataRequest, GetUserDataResult)
QM_BACKEND_CALL(UpdateUserData, UpdateUserDataRequest, UpdateUserDataResult)
QM_BACKEND_CALL(PurchaseItem, PurchaseItemRequest, PurchaseItemResult)
QM_BACKEND_CALL(ConsumeItem, ConsumeItemRequest, ConsumeItemResult)
QM_BACKEND_CALL(GetPlayerStatistics, GetPlayerStatisticsRequest, GetPlayerStatisticsResult)
QM_BACKEND_CALL(GetLeaderboard, LeaderboardRequest, LeaderboardResult)
QM_BACKEND_CALL(GetLeaderboardAroundPlayer, LeaderboardRequest, LeaderboardResult)
QM_BACKEND_CALL(GetFriendLeaderboard, LeaderboardRequest, LeaderboardResult)
QM_BACKEND_CALL(GetFriendLeaderboardAroundPlayer, LeaderboardRequest, LeaderboardResult)
QM_BACKEND_CALL(WritePlayerEvent, WriteClientPlayerEventRequest, WriteEventResponse)
QM_BACKEND_CALL(ExecuteCloudScript, ExecuteCloudScriptRequest, ExecuteCloudScriptResult)

#undef QM_BACKEND_CALL

void BackendClient::GetUserInventory(Done<GetUserInventoryResult> done, Failed failed)
{
    // Written out because it takes no request from the caller; a default record supplies the body.
    Call<GetUserInventoryResult>("GetUserInventory", GetUserInventoryRequest{}, false, std::move(done),
                                 std::move(failed));
}

} // namespace quillmere
