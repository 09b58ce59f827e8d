/*
 * Copies the social account's picture address, name and e-mail into the backend profile, one step
 * after another in a single routine. ProcessProfile works on a shared copy that the picture and
 * name steps amend while they send the same value to the backend, and publishes it as
 * playerProfile_ at the end. Those two updates are sent without waiting for an answer, whereas the
 * e-mail step waits for its own.
 */
#include "account/login/login_calls.h"
#include "account/login/playfab_facebook_auth.h"
#include "account/player/player_info.h"
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "platform/backend/backend_answer.h"
#include "platform/social_login.h"

// The backend profile filled from the social network: display name, avatar address and contact e-mail.
namespace quillmere
{
using namespace login_calls;

engine::Routine PlayfabFacebookAuth::ProcessProfile(bool newLogin, PlayerProfileModel model)
{
    // Shared because the name step writes into the profile after a suspension, when the graph
    // answer has come.
    auto profile = std::make_shared<PlayerProfileModel>(std::move(model));
    const std::optional<std::string>& avatar = profile->avatarUrl;
    // The address holds the graph host and the user id, so a change of either refreshes the
    // picture: host H and user 42 give H/42/picture, which no longer matches after a switch to
    // user 43.
    if (newLogin || !avatar || IsBlank(avatar) || *avatar != GetAvatarUrl())
        SetDisplayImageFromFacebook(*profile);
    // On a remembered login a name that is already set stays; a new login overwrites it.
    if (newLogin || IsBlank(profile->displayName))
        co_await SetDisplayNameFromFacebook(profile);
    co_await SetEmailFromFacebook();
    playerProfile_ = *profile;
}

std::string PlayfabFacebookAuth::GetAvatarUrl() const
{
    return graphHost + "/" + Platform::Social().CurrentAccessToken().userId + "/picture";
}

void PlayfabFacebookAuth::SetDisplayImageFromFacebook(PlayerProfileModel& profile)
{
    const std::string address = GetAvatarUrl();
    engine::Log::Info("[PlayfbFacebookAuth].SetDisplayImageFromFacebook " + address);
    // The local profile takes the address at once, whether or not the backend accepts the update.
    profile.avatarUrl = address;
    Backend().UpdateAvatarUrl({.imageUrl = address}, [](const EmptyResult&) {}, [](const BackendError&) {});
}

bool PlayfabFacebookAuth::SetDisplayName(const std::string& name)
{
    if (IsBlank(name))
        return false;
    Backend().UpdateUserTitleDisplayName(
        {.displayName = name}, [](const UpdateUserTitleDisplayNameResult&) {}, [](const BackendError& error)
        { engine::Log::Error("Error when updating display name: " + error.errorMessage); });
    return true;
}

engine::Routine PlayfabFacebookAuth::SetDisplayNameFromFacebook(std::shared_ptr<PlayerProfileModel> profile)
{
    using Fields = std::map<std::string, std::string>;
    // The callback and the wait share this optional; it stays empty until the graph query has
    // answered.
    auto answer = std::make_shared<std::optional<Fields>>();
    Platform::Social().GraphQuery("/me/?fields=first_name,short_name",
                                  [answer](const std::string&, const Fields& fields) { *answer = fields; });
    co_await engine::WaitUntil{[answer] { return answer->has_value(); }};
    const std::optional<Fields>& read = *answer;
    if (!read)
        co_return;
    const Fields& fields = *read;
    std::optional<std::string> chosen;
    // SetDisplayName both tests and sends, so a blank or absent short_name falls through to
    // first_name, and at most one update goes out.
    for (const char* field : {"short_name", "first_name"})
        if (auto found = fields.find(field); found != fields.end() && SetDisplayName(found->second))
        {
            chosen = found->second;
            break;
        }
    if (chosen)
        profile->displayName = chosen;
}

engine::Routine PlayfabFacebookAuth::SetEmailFromFacebook()
{
    using Fields = std::map<std::string, std::string>;
    auto answer = std::make_shared<std::optional<Fields>>();
    Platform::Social().GraphQuery("/me/?fields=email",
                                  [answer](const std::string&, const Fields& fields) { *answer = fields; });
    co_await engine::WaitUntil{[answer] { return answer->has_value(); }};
    const std::optional<Fields>& read = *answer;
    if (!read)
        co_return;
    const Fields& fields = *read;
    auto email = fields.find("email");
    if (email == fields.end())
    {
        engine::Log::Error("Couldn't get email from FB.");
        co_return;
    }
    auto update = BackendAnswer<EmptyResult>::New();
    Backend().AddOrUpdateContactEmail({.emailAddress = email->second}, Fill(update), FillError(update));
    // Waits for the update to finish without reading its outcome, so a refused e-mail does not
    // keep ProcessProfile from publishing the profile.
    co_await engine::WaitUntil{[update] { return update->done; }};
}

} // namespace quillmere
