/*
 * Signs the player in with the backend, through the social network when its SDK holds a login and
 * otherwise anonymously by device id, and keeps the resulting identity, payload and profile. Start
 * runs InitialLogin once the SDK is ready; FacebookLogin links the running session or switches
 * accounts; both logouts go through LogoutWith, which ends in a new anonymous login. Backend calls
 * answer through callbacks, and the routines wait on shared flags for them. The first completed
 * login passes through CompleteAuthentication, which sets authenticated_; a logout clears that
 * flag again.
 */
#include "account/login/playfab_facebook_auth.h"

#include "account/login/login_calls.h"
#include "account/player/player_info.h"
#include "account/ports/account_screens.h"
#include "core/analytics/analytics.h"
#include "core/analytics/mix_panel_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/io/preference_store.h"
#include "platform/backend/backend_answer.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "platform/social_login.h"
#include "platform/system_services.h"

namespace quillmere
{
using namespace login_calls;

namespace
{
constexpr double ReloadOverlaySeconds = 30;
constexpr const char* PhoneLinkKey = "whatsapp_key";

// Calls the wrapped callback at most once, whichever path reaches it.
std::function<void()> Once(std::function<void()> callback)
{
    auto held = std::make_shared<std::function<void()>>(std::move(callback));
    return [held]
    {
        // The callback is taken out before it runs, so a second call, even one made from inside
        // the callback, finds an empty function and does nothing. An empty callback is accepted
        // too.
        if (auto callback = std::exchange(*held, {}))
            callback();
    };
}

AccountScreens* Screens()
{
    return engine::Port<AccountScreens>::Get();
}

void TrackLogin(const char* event, const std::string& playFabId,
                const std::optional<GetPlayerCombinedInfoResultPayload>& payload)
{
    auto* mixpanel = MixPanelManager::Instance();
    if (!mixpanel)
        return;
    mixpanel->SendEvent_OnClick(event);
    mixpanel->SetCustomUserId_OnClick(playFabId);
    if (payload && payload->playerProfile && payload->playerProfile->displayName &&
        !payload->playerProfile->displayName->empty())
        mixpanel->SetCustomUserName_OnClick(*payload->playerProfile->displayName);
}

} // namespace

const std::vector<std::string>& PlayfabFacebookAuth::FacebookScopes()
{
    static const std::vector<std::string> scopes{"public_profile", "email", "user_friends"};
    return scopes;
}

PlayerProfileViewConstraints PlayfabFacebookAuth::ProfileConstraints()
{
    return {.showAvatarUrl = true,
            .showStatistics = true,
            .showContactEmailAddresses = true,
            .showLocations = true,
            .showCreated = true,
            .showDisplayName = true};
}

// Shared by the anonymous and the social login, so payload_ is requested with the same parts on
// either path. Without getPlayerProfile, both would fall to their separate profile request.
GetPlayerCombinedInfoRequestParams PlayfabFacebookAuth::InfoRequestParameters()
{
    return {.getPlayerProfile = true,
            .getUserData = true,
            .getUserInventory = true,
            .getUserReadOnlyData = true,
            .profileConstraints = ProfileConstraints()};
}

// Tells of the social login, not of the backend session: an anonymous player counts as logged out
// here unless Settings::FakeLogin is set.
bool PlayfabFacebookAuth::IsLoggedIn()
{
    return Settings::FakeLogin || Platform::Social().IsLoggedIn();
}

void PlayfabFacebookAuth::OnAwake()
{
    engine::Port<LoginState>::Connect(this);
    if (Settings::Instance())
        graphHost = Settings::SocialGraphHost();
}

void PlayfabFacebookAuth::OnDestroyed()
{
    engine::Port<LoginState>::Disconnect(this);
}

void PlayfabFacebookAuth::Start()
{
    SmartDebug::Log("[PlayfabFacebookAuth.Start] Beginning login process.");
    if (Platform::Social().IsInitialised())
    {
        SmartDebug::Log("[PlayfabFacebookAuth.Start] FB already initialised.");
        OnInit();
    }
    else
        Platform::Social().Initialise(Guard([this] { OnInit(); }));
}

void PlayfabFacebookAuth::OnInit()
{
    SmartDebug::Log("PlayfabFacebookAuth.Start.OnInit] FB Initialised.");
    StartRoutine(InitialLogin());
}

void PlayfabFacebookAuth::InitiateLogInOnReconnect()
{
    StartRoutine(InitialLogin());
}

// Tries a social login the SDK still holds, then falls back to the anonymous one. The anonymous
// login is not waited for, so the routine may end before its answer comes.
engine::Routine PlayfabFacebookAuth::InitialLogin()
{
    SmartDebug::Log("[PlayfabFacebookAuth.InitialLogin]");
    if (Platform::Social().IsLoggedIn())
    {
        auto succeeded = std::make_shared<bool>(false);
        co_await LoginWithPlayFabFacebook(false, [succeeded](bool ok) { *succeeded = ok; });
        if (*succeeded)
            co_return;
        // Otherwise the SDK would keep its login, and IsLoggedIn would stay true for a player who
        // is signed in anonymously.
        Platform::Social().LogOut();
    }
    LoginWithPlayfabAnonymously([] { SmartDebug::Log("PlayFab login complete (anonymous)."); }, false);
}

// Raises PlayerIdChanged when the backend answers with another player than the last session had.
// From empty to "A" is silent, "A" again is silent, and "A" then "B" raises the event with both
// ids. Logout does not clear sessionPlayer_, so the login after it is compared with the player who
// left.
void PlayfabFacebookAuth::NoteSession(const std::string& playFabId)
{
    if (playFabId == sessionPlayer_)
        return;
    const std::string before = std::exchange(sessionPlayer_, playFabId);
    if (!before.empty())
        PlayerIdChanged.Raise(before, playFabId);
}

void PlayfabFacebookAuth::StoreIdentity(const LoginResult& result)
{
    playFabId_ = result.playFabId;
    // An answer without an entity token leaves the stored entity key and token unchanged.
    if (result.entityToken)
    {
        entityKey_ = result.entityToken->entity;
        entityToken_ = result.entityToken->entityToken;
    }
}

// Runs the callback when the attempt is over, whether or not it succeeded; a caller that needs the
// outcome has to look at authenticated_ or listen for AuthenticatedWithPlayFab, as LogoutWith
// does.
void PlayfabFacebookAuth::LoginWithPlayfabAnonymously(std::function<void()> callback, bool isRetry)
{
    // The wrapper is shared by the success, error, retry and profile handlers. It is never empty
    // itself, so they can call it without a test.
    auto once = Once(std::move(callback));
    LoginWithAndroidDeviceIdRequest request{.androidDeviceId = Platform::System().DeviceUniqueId(),
                                            .createAccount = true,
                                            .infoRequestParameters = InfoRequestParameters()};
    // The analyser loses the copies of `once` inside the type-erased handlers and reports them as leaked;
    // each handler's destructor frees its copy.
    Backend().LoginWithAndroidDeviceID(
        std::move(request),
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
        Guard(
            [this, once](const LoginResult& result)
            {
                NoteSession(result.playFabId);
                payload_ = result.infoResultPayload;
                ++payloadGeneration_;
                // The identity has to be in place before OnGotPlayerProfile, since
                // CompleteAuthentication copies playFabId_ into the analytics id.
                StoreIdentity(result);
                SmartDebug::Log("[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] Authenticated with "
                                "PlayFab (anonymously).");
                TrackLogin("Loged In  anonymously", playFabId_, std::nullopt);
                if (payload_ && payload_->playerProfile)
                {
                    SmartDebug::Log(
                        "[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] Profile returned on login");
                    if (auto* mixpanel = MixPanelManager::Instance();
                        mixpanel && !IsBlank(payload_->playerProfile->displayName))
                        mixpanel->SetCustomUserName_OnClick(*payload_->playerProfile->displayName);
                    OnGotPlayerProfile(*payload_->playerProfile, once);
                    return;
                }
                SmartDebug::Log("[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] No profile returned");
                // A new account gets one second before its profile is asked for, and a second
                // attempt if that fails; an existing account is asked at once and a single time.
                // If no profile is obtained, the callback still runs but authenticated_ is left as
                // it was.
                if (result.newlyCreated)
                {
                    SmartDebug::Log(
                        "[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] Newly created account");
                    StartRoutine(DelayedGetProfile(once, false));
                }
                else
                {
                    SmartDebug::Log("[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] Existing account");
                    GetProfile(once, once);
                }
            }),
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
        Guard(
            [this, once, isRetry](const BackendError& error)
            {
                engine::Log::Info("[PlayFab authentication error (anonymously): " + error.errorMessage);
                // HTTP code 400 is the one error that is retried. The first 400 starts a delayed
                // attempt with isRetry set; a 400 on that attempt, or another code on either, ends
                // the login through the callback. One call thus makes at most two login requests.
                if (error.HttpCode() != 400)
                {
                    once();
                    return;
                }
                if (isRetry)
                {
                    SmartDebug::LogError(
                        "[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] Couldn't connect to "
                        "destination host. Already retried, aborting.");
                    once();
                    return;
                }
                SmartDebug::LogError("[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] Couldn't connect to "
                                     "destination host. Retrying after delay.");
                StartRoutine(RetryAnonymousLogin(once));
            }));
}

engine::Routine PlayfabFacebookAuth::RetryAnonymousLogin(std::function<void()> callback)
{
    co_await engine::WaitRealSeconds{Settings::DroppedConnectionDelay()};
    LoginWithPlayfabAnonymously(std::move(callback), true);
}

// Takes the profile from the login payload or from GetProfile. The callback runs on either branch:
// CompleteAuthentication calls it, or it is called here when the session is already authenticated.
void PlayfabFacebookAuth::OnGotPlayerProfile(const PlayerProfileModel& profile,
                                             const std::function<void()>& callback)
{
    SmartDebug::Log("[PlayfabFacebookAuth.LoginWithPlayfabAnonymously] Got player profile.");
    playerProfile_ = profile;
    if (!authenticated_)
        CompleteAuthentication(callback);
    else if (callback)
        callback();
}

// Stores the profile and may complete the authentication, unlike GetPlayerProfile, which just
// hands the answer on. An answer without a profile is treated as an error, so errorCallback runs
// instead of callback.
void PlayfabFacebookAuth::GetProfile(const std::function<void()>& callback,
                                     const std::function<void()>& errorCallback)
{
    Backend().GetPlayerProfile({.profileConstraints = ProfileConstraints()},
                               Guard(
                                   [this, callback, errorCallback](const GetPlayerProfileResult& result)
                                   {
                                       if (result.playerProfile)
                                           OnGotPlayerProfile(*result.playerProfile, callback);
                                       else
                                       {
                                           SmartDebug::LogError(
                                               "GetPlayerProfile error: the answer holds no profile");
                                           if (errorCallback)
                                               errorCallback();
                                       }
                                   }),
                               [errorCallback](const BackendError& error)
                               {
                                   SmartDebug::LogError("GetPlayerProfile error: " + error.errorMessage);
                                   if (errorCallback)
                                       errorCallback();
                               });
}

// With isRetry false, a failure starts this routine again with true; a failure then gives up and
// runs the callback. The profile is therefore requested after 1 second and, if that fails, once
// more 1 second after the failure.
engine::Routine PlayfabFacebookAuth::DelayedGetProfile(std::function<void()> callback, bool isRetry)
{
    co_await engine::WaitRealSeconds{1};
    GetProfile(callback, Guard(
                             [this, callback, isRetry]
                             {
                                 if (!isRetry)
                                     StartRoutine(DelayedGetProfile(callback, true));
                                 else if (callback)
                                     callback();
                             }));
}

// The callback must not be empty, as it is called without a test. It gets std::nullopt both on an
// error and on an answer without a profile; an error is logged first.
void PlayfabFacebookAuth::GetPlayerProfile(
    const std::function<void(std::optional<PlayerProfileModel>)>& callback)
{
    Backend().GetPlayerProfile(
        {}, [callback](const GetPlayerProfileResult& result) { callback(result.playerProfile); },
        [callback](const BackendError& error)
        {
            engine::Log::Error("Error when getting player profile: " + error.errorMessage);
            callback(std::nullopt);
        });
}

// Needs playFabId_ to be stored already. Subscribers of AuthenticatedWithPlayFab run first, then
// the callback, and both still see authenticated_ as false. The callback has run by the time this
// returns.
void PlayfabFacebookAuth::CompleteAuthentication(const std::function<void()>& callback)
{
    SmartDebug::Log("[PlayfabFacebookAuth.CompleteAuthentication]");
    AuthenticatedWithPlayFab.Raise();
    anonymisedId_ = playFabId_;
    StartRoutine(SetUserId());
    if (callback)
        callback();
    authenticated_ = true;
}

// The id is read after the wait, not before: if the player changes from "A" to "B" while Firebase
// is still starting, both waiting routines send "B".
engine::Routine PlayfabFacebookAuth::SetUserId()
{
    co_await engine::WaitUntil{[] { return FirebaseInitialiser::IsInitialised(); }};
    Analytics::SetUserId(anonymisedId_);
    SmartDebug::Log("[PlayFabFacebookAuth.SetUserId] ID: " + anonymisedId_);
}

// With a backend session present, the social account is first linked to the current player, who
// keeps their id. If that fails, for example because the account belongs to another player, the
// login below switches to that player. Without a session it logs in directly.
engine::Routine PlayfabFacebookAuth::LoginWithPlayFabFacebook(bool newLogin,
                                                              std::function<void(bool)> callback)
{
    if (Backend().IsClientLoggedIn())
    {
        auto linked = std::make_shared<bool>(false);
        co_await LinkFacebookAccount([linked](bool ok) { *linked = ok; });
        if (*linked)
        {
            if (callback)
                callback(true);
            // A link does not pass through ProcessPlayFabFacebookLogin, which raises this event
            // for a login, so it is raised here. The callback comes before the event on this path
            // and after it on the other.
            LoginStatusChanged.Raise();
            co_return;
        }
    }
    auto answer = BackendAnswer<LoginResult>::New();
    Backend().LoginWithFacebook({.accessToken = Platform::Social().CurrentAccessToken().token,
                                 .infoRequestParameters = InfoRequestParameters()},
                                Guard(
                                    [this, answer](const LoginResult& result)
                                    {
                                        NoteSession(result.playFabId);
                                        Fill(answer)(result);
                                    }),
                                FillError(answer));
    co_await engine::WaitUntil{[answer] { return answer->done; }};
    const auto& reply = *answer;
    bool succeeded = false;
    if (reply.value)
    {
        co_await ProcessPlayFabFacebookLogin(newLogin, *reply.value);
        engine::Log::Info("PlayFab login complete (Facebook).");
        succeeded = true;
    }
    else if (reply.error)
        engine::Log::Info("PlayFab authentication error (via Facebook): " + reply.error->errorMessage);
    if (callback)
        callback(succeeded);
}

engine::Routine PlayfabFacebookAuth::LinkFacebookAccount(std::function<void(bool)> callback)
{
    auto answer = BackendAnswer<EmptyResult>::New();
    // With forceLink false the backend refuses an account that another player holds instead of
    // taking it from that player.
    Backend().LinkFacebookAccount(
        {.accessToken = Platform::Social().CurrentAccessToken().token, .forceLink = false}, Fill(answer),
        FillError(answer));
    co_await engine::WaitUntil{[answer] { return answer->done; }};
    if (!answer->value)
    {
        const auto& error = answer->error;
        // An account already claimed is an expected outcome, since the caller then logs in to the
        // player who owns it, so it is not logged as an error.
        if (error && error->errorCode != BackendErrorCode::LinkedAccountAlreadyClaimed)
            engine::Log::Error("Error when linking facebook account: " + error->errorMessage);
        if (callback)
            callback(false);
        co_return;
    }
    RefreshWallet();
    // The outer optional tells whether the answer has come, the inner one whether it held a
    // profile. With a single optional, the wait below would never end for an answer without a
    // profile.
    auto profile = std::make_shared<std::optional<std::optional<PlayerProfileModel>>>();
    GetPlayerProfile([profile](std::optional<PlayerProfileModel> read) { *profile = std::move(read); });
    engine::RoutineHandle unlink = StartRoutine(UnlinkDevice());
    co_await engine::WaitUntil{[profile] { return profile->has_value(); }};
    if (const auto read = profile->value_or(std::nullopt))
        co_await ProcessProfile(true, *read);
    co_await unlink;
    if (callback)
        callback(true);
}

// Once unlinked, this device id no longer opens the linked player, so a later anonymous login on
// the device leads to a different account. A failure is logged but does not stop the link from
// being reported as done.
engine::Routine PlayfabFacebookAuth::UnlinkDevice()
{
    auto answer = BackendAnswer<EmptyResult>::New();
    Backend().UnlinkAndroidDeviceID({.androidDeviceId = Platform::System().DeviceUniqueId()}, Fill(answer),
                                    FillError(answer));
    co_await engine::WaitUntil{[answer] { return answer->done; }};
    const auto& reply = *answer;
    if (reply.value)
        engine::Log::Info("Successfully unlinked device ID.");
    else if (reply.error)
        engine::Log::Error("Error when trying to unlink device ID: " + reply.error->errorMessage);
}

engine::Routine PlayfabFacebookAuth::ProcessPlayFabFacebookLogin(bool newLogin, LoginResult result)
{
    payload_ = result.infoResultPayload;
    ++payloadGeneration_;
    std::optional<PlayerProfileModel> profile;
    if (payload_)
        profile = payload_->playerProfile;
    // A login answer without a profile leads to a separate request; if that gives none either,
    // ProcessProfile is skipped and the login still counts as succeeded.
    if (!profile)
    {
        engine::Log::Info("New account created.");
        auto read = std::make_shared<std::optional<std::optional<PlayerProfileModel>>>();
        GetPlayerProfile([read](std::optional<PlayerProfileModel> answer) { *read = std::move(answer); });
        co_await engine::WaitUntil{[read] { return read->has_value(); }};
        profile = read->value_or(std::nullopt);
    }
    if (profile)
        co_await ProcessProfile(newLogin, *profile);

    // Until this line playFabId_ is still that of the login before, also while ProcessProfile
    // runs. The steps below need the new value: the tracking, CompleteAuthentication and the
    // comparison with anonymisedId_.
    StoreIdentity(result);
    engine::Log::Error("ProcessPlayFabFacebookLogin: result.PlayFabId" + playFabId_);
    engine::Log::Info("Authenticated with PlayFab (via Facebook).");
    TrackLogin("LoggedIn with FB", playFabId_, payload_);

    // An anonymous player "A" who switches to "B" is authenticated already, so
    // AuthenticatedWithPlayFab is not raised again; the second branch finds "A" and "B" different
    // and sends the new id. A repeated login as "A" takes neither branch.
    if (!authenticated_)
    {
        auto completed = std::make_shared<bool>(false);
        CompleteAuthentication([completed] { *completed = true; });
        co_await engine::WaitUntil{[completed] { return *completed; }};
    }
    else if (anonymisedId_ != playFabId_)
    {
        // A switch to another account while logged in: the analytics ids follow the player.
        anonymisedId_ = playFabId_;
        StartRoutine(SetUserId());
    }
    LoginStatusChanged.Raise();
}

engine::Routine PlayfabFacebookAuth::FacebookLogin(std::function<void(bool)> successCallback)
{
    // The login reloads the scene of its caller: its steps run on this object, which outlives the reload.
    auto steps = StartRoutine(InteractiveLogin(std::move(successCallback)));
    co_await steps;
}

engine::Routine PlayfabFacebookAuth::InteractiveLogin(std::function<void(bool)> successCallback)
{
    SmartDebug::Log("Starting facebook login.");
    auto result = std::make_shared<std::optional<SocialLoginResult>>();
    Platform::Social().LogIn(FacebookScopes(),
                             [result](SocialLoginResult answer) { *result = std::move(answer); });
    co_await engine::WaitUntil{[result] { return result->has_value(); }};

    bool overlayUp = false;
    const auto& login = *result;
    if (login && login->error.empty() && !login->cancelled)
    {
        engine::Log::Info("Facebook login result.");
        Analytics::LogEvent("facebook_login");
        Analytics::SetUserProperty("LoggedInWithFacebook", "true");
        if (auto* screens = Screens())
        {
            overlayUp = true;
            screens->ShowAndReload(ReloadOverlaySeconds, false,
                                   []
                                   {
                                       engine::Log::Error("CallBackFunctionAfterFBLogin");
                                       auto* shown = Screens();
                                       if (!shown || !shown->OpenHomepage())
                                           SmartDebug::LogError("Can't find homepage manager.");
                                   });
        }
    }
    else
        SmartDebug::Log("Didn't login with facebook.");

    // The SDK's state decides here, not the result above: if an earlier social login still stands,
    // a cancelled attempt goes on to the backend login too.
    if (!Platform::Social().IsLoggedIn())
    {
        SmartDebug::Log("Facebook login cancelled or errored.");
        if (successCallback)
            successCallback(false);
        co_return;
    }

    auto succeeded = std::make_shared<bool>(false);
    co_await LoginWithPlayFabFacebook(true, [succeeded](bool ok) { *succeeded = ok; });
    // On success the player state's initialisation, which the login's status change starts, hides the
    // overlay once the new player's data is in; the reload behind it waits for that. The screen that asked
    // for the login may have gone with the old scene.
    if (*succeeded)
    {
        if (successCallback)
            successCallback(true);
        co_return;
    }
    // The reader is not logged in with the backend through the social network: leave its SDK as well, so
    // that the next start does not try that login again.
    Platform::Social().LogOut();
    // A failed link or login can leave the earlier backend session in place, and the player then
    // stays in it; the anonymous login is made when no session is left. Its outcome does not
    // change the false given to the callback.
    if (!Backend().IsClientLoggedIn())
    {
        auto completed = std::make_shared<bool>(false);
        LoginWithPlayfabAnonymously([completed] { *completed = true; }, false);
        co_await engine::WaitUntil{[completed] { return *completed; }};
    }
    if (overlayUp)
        if (auto* screens = Screens())
            screens->HideOverlay();
    if (successCallback)
        successCallback(false);
}

void PlayfabFacebookAuth::Logout(std::function<void()> callback)
{
    SmartDebug::Log("PlayfabFacebookAuth.Logout");
    LogoutWith([] { Platform::Social().LogOut(); }, std::move(callback));
}

void PlayfabFacebookAuth::LogoutWhatsapp(std::function<void()> callback)
{
    SmartDebug::Log("PlayfabFacebookAuth.LogoutWhatsapp");
    LogoutWith(
        []
        {
            auto& preferences = engine::PreferenceStore::Instance();
            preferences.DeleteKey(PhoneLinkKey);
            preferences.Save();
        },
        std::move(callback));
}

// Shared by both logouts, which differ in `forget`, the step that drops their own login. Clearing
// authenticated_ lets the anonymous login pass through CompleteAuthentication again.
// LoginStatusChanged is raised when that login is over, even if it failed.
void PlayfabFacebookAuth::LogoutWith(const std::function<void()>& forget, std::function<void()> callback)
{
    // With the overlay, the callback runs once the scene reload has finished; without, after the login.
    std::function<void()> after;
    if (auto* screens = Screens())
        screens->ShowAndReload(ReloadOverlaySeconds, false, std::move(callback));
    else
        after = std::move(callback);
    engine::Log::Error("LoginStatusChanged ShowAndReload");
    forget();
    authenticated_ = false;
    payload_.reset();
    // The old session must not serve the new player: whatever is sent before the anonymous login answers
    // fails instead of reaching the old account.
    Backend().ForgetSession();
    // The login's completion runs before the flag is set (as pollers of the flag expect), so whether it
    // authenticated is told by the event, which comes first.
    auto authenticated = std::make_shared<bool>(false);
    // The pointer keeps the subscription past the end of this function; the completion handler
    // clears it, so that it does not stay on for later logins.
    auto watch = std::make_shared<engine::Subscription>(
        AuthenticatedWithPlayFab.Subscribe([authenticated] { *authenticated = true; }));
    LoginWithPlayfabAnonymously(Guard(
                                    [this, after, authenticated, watch]
                                    {
                                        *watch = {};
                                        LoginStatusChanged.Raise();
                                        engine::Log::Error("LoginStatusChanged LoginStatusChanged");
                                        // After a successful login the first flag is true while
                                        // authenticated_ is still false, so testing authenticated_
                                        // alone would show the popup after a good login.
                                        if (!*authenticated && !authenticated_)
                                            InternetConnection::ShowPopup();
                                        if (auto* shown = Screens())
                                            shown->HideOverlay();
                                        RefreshWallet();
                                        if (after)
                                            after();
                                    }),
                                false);
}

void PlayfabFacebookAuth::LoadBookShelf()
{
    if (auto* screens = Screens())
        screens->HideOverlay();
}

// Does nothing without a PlayerInfo or a backend session, so LogoutWith can call it even when the
// login has failed.
void PlayfabFacebookAuth::RefreshWallet() const
{
    if (auto* player = PlayerInfo::Instance(); player && Backend().IsClientLoggedIn())
        player->GetInventory(false, nullptr);
}

} // namespace quillmere
