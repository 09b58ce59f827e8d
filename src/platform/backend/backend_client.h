#pragma once

#include "platform/backend/backend_error.h"
#include "platform/backend/backend_types.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Registry;
}

namespace quillmere
{

struct BackendSettings
{
    // The address the calls go below: "<baseUrl>/Client/<Call>".
    std::string baseUrl;
    std::string titleId;
    // An authority trusted besides the system's for this backend; certificates are always verified.
    std::optional<std::filesystem::path> caFile;
    double timeoutSeconds = 30;
};

// The game backend's client API over HTTP. Each call posts its request record as JSON and answers exactly
// once, on the main thread and never within the call: `done` with the result record, or `failed` with the
// backend's error, a connection failure or an answer that could not be read. A login keeps the session
// ticket in memory (it is never logged or stored) and every other call sends it; a call made before any
// login fails with NotAuthenticated. Answers that arrive after the client is gone are dropped.
// The registry must hold RegisterBackendTypes.
class BackendClient
{
public:
    template <class T>
    using Done = std::function<void(const T&)>;
    using Failed = std::function<void(const BackendError&)>;

    BackendClient(BackendSettings settings, const engine::Registry& types);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    const BackendSettings& Settings() const { return settings_; }
    // Whether a login has given this client a session.
    bool IsClientLoggedIn() const;
    // The player of the current session; empty without one.
    std::string PlayFabId() const;
    void ForgetSession();

    // Logins; the client fills in TitleId.
    void LoginWithAndroidDeviceID(LoginWithAndroidDeviceIdRequest request, Done<LoginResult> done,
                                  Failed failed);
    void LoginWithFacebook(LoginWithFacebookRequest request, Done<LoginResult> done, Failed failed);
    void LinkFacebookAccount(const LinkFacebookAccountRequest& request, Done<EmptyResult> done,
                             Failed failed);
    void UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIdRequest& request, Done<EmptyResult> done,
                               Failed failed);

    // Profile.
    void GetPlayerProfile(const GetPlayerProfileRequest& request, Done<GetPlayerProfileResult> done,
                          Failed failed);
    void UpdateAvatarUrl(const UpdateAvatarUrlRequest& request, Done<EmptyResult> done, Failed failed);
    void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                    Done<UpdateUserTitleDisplayNameResult> done, Failed failed);
    void AddOrUpdateContactEmail(const AddOrUpdateContactEmailRequest& request, Done<EmptyResult> done,
                                 Failed failed);

    // User data and read-only data.
    void GetUserData(const GetUserDataRequest& request, Done<GetUserDataResult> done, Failed failed);
    void GetUserReadOnlyData(const GetUserDataRequest& request, Done<GetUserDataResult> done, Failed failed);
    void UpdateUserData(const UpdateUserDataRequest& request, Done<UpdateUserDataResult> done, Failed failed);

    // Inventory, virtual currency, purchase and consumption.
    void GetUserInventory(Done<GetUserInventoryResult> done, Failed failed);
    void PurchaseItem(const PurchaseItemRequest& request, Done<PurchaseItemResult> done, Failed failed);
    void ConsumeItem(const ConsumeItemRequest& request, Done<ConsumeItemResult> done, Failed failed);

    // Statistics and leaderboards.
    void GetPlayerStatistics(const GetPlayerStatisticsRequest& request, Done<GetPlayerStatisticsResult> done,
                             Failed failed);
    void GetLeaderboard(const LeaderboardRequest& request, Done<LeaderboardResult> done, Failed failed);
    void GetLeaderboardAroundPlayer(const LeaderboardRequest& request, Done<LeaderboardResult> done,
                                    Failed failed);
    void GetFriendLeaderboard(const LeaderboardRequest& request, Done<LeaderboardResult> done, Failed failed);
    void GetFriendLeaderboardAroundPlayer(const LeaderboardRequest& request, Done<LeaderboardResult> done,
                                          Failed failed);

    // Player events and functions.
    void WritePlayerEvent(const WriteClientPlayerEventRequest& request, Done<WriteEventResponse> done,
                          Failed failed);
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request, Done<ExecuteCloudScriptResult> done,
                            Failed failed);

private:
    struct Session;
    template <class Result, class Request>
    void Call(std::string_view call, const Request& request, bool isLogin, Done<Result> done, Failed failed);

    BackendSettings settings_;
    const engine::Registry& types_;
    std::shared_ptr<Session> session_;
};

} // namespace quillmere
