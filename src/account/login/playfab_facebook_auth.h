#pragma once

#include "core/ports/login_state.h"
#include "engine/base/event.h"
#include "engine/scene/singleton.h"
#include "platform/backend/backend_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

struct BackendError;

// Logs the device in to the backend and keeps the player's identity for the run: a remembered social login
// at start, else the anonymous login by device id (creating an account on first use); an interactive social
// login links the current account, or switches to the account that owns the social login; a logout returns
// the device to an anonymous account. Fills the profile (display name, avatar, contact e-mail) from the
// social network. Must outlive scene changes: its routines run on while the scene reloads.
// Access tokens, entity tokens and session tickets are never logged.
class PlayfabFacebookAuth : public engine::Singleton<PlayfabFacebookAuth>, public LoginState
{
public:
    // The social network's read permissions, in this order.
    static const std::vector<std::string>& FacebookScopes();
    static PlayerProfileViewConstraints ProfileConstraints();
    static GetPlayerCombinedInfoRequestParams InfoRequestParameters();

    // Logged in with the social network (not whether the backend login has completed).
    static bool IsLoggedIn();

    // The plain-HTTP address of the social network's graph host, without a trailing slash (a setting).
    std::string graphHost;

    const std::string& PlayFabId() const { return playFabId_; }
    const std::string& AnonymisedId() const { return anonymisedId_; }
    const std::optional<quillmere::EntityKey>& EntityKey() const { return entityKey_; }
    const std::optional<PlayerProfileModel>& PlayerProfile() const { return playerProfile_; }
    bool IsAuthenticatedWithPlayFab() const { return authenticated_; }
    const std::optional<GetPlayerCombinedInfoResultPayload>& LastLoginInfoPayload() const { return payload_; }
    // Grows with every login answer that replaces LastLoginInfoPayload, so that it is seeded once.
    std::uint64_t LoginPayloadGeneration() const { return payloadGeneration_; }

    // Raised each time authentication completes.
    engine::Event<> AuthenticatedWithPlayFab;
    // Raised after a social login or link has finished, and after a logout has logged in anonymously again.
    engine::Event<> LoginStatusChanged;
    // Raised as soon as a login gives the session another player than the one before (old id, new id), before
    // anything more is sent for the new player; the player state empties the old player's data on it.
    engine::Event<const std::string&, const std::string&> PlayerIdChanged;

    void InitiateLogInOnReconnect();
    // The caller waits for the routine; `successCallback` may be empty.
    engine::Routine FacebookLogin(std::function<void(bool)> successCallback);
    void Logout(std::function<void()> callback);
    void LogoutWhatsapp(std::function<void()> callback);
    // Hides the loading overlay; the end of the player-state initialisation calls it.
    void LoadBookShelf();
    // The profile without constraints, or none on failure.
    void GetPlayerProfile(const std::function<void(std::optional<PlayerProfileModel>)>& callback);
    // False for a blank name; true once the update was sent.
    bool SetDisplayName(const std::string& name);
    std::string GetAvatarUrl() const;

    // LoginState
    bool IsAuthenticatedWithBackend() const override { return authenticated_; }
    std::string PlayerId() const override { return playFabId_; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void Start() override;

private:
    void OnInit();
    engine::Routine InitialLogin();
    void LoginWithPlayfabAnonymously(std::function<void()> callback, bool isRetry);
    void OnGotPlayerProfile(const PlayerProfileModel& profile, const std::function<void()>& callback);
    void GetProfile(const std::function<void()>& callback, const std::function<void()>& errorCallback);
    engine::Routine DelayedGetProfile(std::function<void()> callback, bool isRetry);
    engine::Routine RetryAnonymousLogin(std::function<void()> callback);
    void CompleteAuthentication(const std::function<void()>& callback);
    engine::Routine SetUserId();
    engine::Routine LoginWithPlayFabFacebook(bool newLogin, std::function<void(bool)> callback);
    engine::Routine LinkFacebookAccount(std::function<void(bool)> callback);
    engine::Routine UnlinkDevice();
    engine::Routine ProcessPlayFabFacebookLogin(bool newLogin, LoginResult result);
    engine::Routine InteractiveLogin(std::function<void(bool)> successCallback);
    engine::Routine ProcessProfile(bool newLogin, PlayerProfileModel profile);
    engine::Routine SetDisplayNameFromFacebook(std::shared_ptr<PlayerProfileModel> profile);
    engine::Routine SetEmailFromFacebook();
    void SetDisplayImageFromFacebook(PlayerProfileModel& profile);
    void LogoutWith(const std::function<void()>& forget, std::function<void()> callback);
    // Takes the identity of a login's answer; raises PlayerIdChanged when the player differs.
    void NoteSession(const std::string& playFabId);
    void StoreIdentity(const LoginResult& result);
    void RefreshWallet() const;

    template <class F>
    auto Guard(F f) const
    {
        return [life = std::weak_ptr<int>(life_), f = std::move(f)](auto&&... args)
        {
            if (!life.expired())
                f(std::forward<decltype(args)>(args)...);
        };
    }

    std::string playFabId_;
    std::string anonymisedId_;
    std::optional<quillmere::EntityKey> entityKey_;
    std::string entityToken_; // in memory only
    std::optional<PlayerProfileModel> playerProfile_;
    bool authenticated_ = false;
    std::optional<GetPlayerCombinedInfoResultPayload> payload_;
    std::uint64_t payloadGeneration_ = 0;
    // The player of the latest session, kept across a logout so that the next login can tell a change.
    std::string sessionPlayer_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
