#pragma once

#include "platform/local/reader_prompt.h"
#include "platform/social_login.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quillmere
{

class StandInSecret;

// The social network's login on this machine: a sheet asks the reader; accepting gives a made-up access
// token (never logged, never stored: it is derived from the data folder's secret) that begins with the user
// id, and a user id that follows the profile, so that the same reader is the same user on every device. A
// login lasts across runs until LogOut; graph queries about "/me" answer from a small profile.
class LocalSocialLogin final : public SocialLogin
{
public:
    struct Profile
    {
        std::string firstName = "Robin";
        std::string shortName = "Robin";
        std::string email = "robin@example.com";
    };

    LocalSocialLogin(const std::filesystem::path& dataFolder, Profile profile,
                     std::shared_ptr<StandInSecret> secret);

    void Initialise(std::function<void()> done) override;
    bool IsInitialised() const override { return initialised_; }
    bool IsLoggedIn() const override { return generation_ > 0; }
    void LogIn(const std::vector<std::string>& readPermissions,
               std::function<void(SocialLoginResult)> done) override;
    void LogOut() override;
    SocialAccessToken CurrentAccessToken() const override;
    void GraphQuery(const std::string& query,
                    std::function<void(const std::string& error, const std::map<std::string, std::string>&)>
                        done) override;

private:
    void Load();
    void Store();

    std::filesystem::path statePath_;
    Profile profile_;
    std::shared_ptr<StandInSecret> secret_;
    bool initialised_ = false;
    // Which login this is (0: logged out); each login gets a new token, and LogOut forgets it.
    long generation_ = 0;
    long lastGeneration_ = 0;
    Lifetime lifetime_;
};

} // namespace quillmere
