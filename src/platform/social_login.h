#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillmere
{

struct SocialLoginResult
{
    bool cancelled = false;
    std::string error; // empty on success
};

struct SocialAccessToken
{
    std::string token; // a secret: never logged
    std::string userId;
};

// The social network's login: read permissions, the access token, and graph queries about the reader.
// Callbacks run on the main thread.
class SocialLogin
{
public:
    virtual ~SocialLogin() = default;
    virtual void Initialise(std::function<void()> done) = 0;
    virtual bool IsInitialised() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogIn(const std::vector<std::string>& readPermissions,
                       std::function<void(SocialLoginResult)> done) = 0;
    virtual void LogOut() = 0;
    virtual SocialAccessToken CurrentAccessToken() const = 0;
    // A GET graph query such as "/me/?fields=email"; an empty error means success.
    virtual void GraphQuery(
        const std::string& query,
        std::function<void(const std::string& error, const std::map<std::string, std::string>&)> done) = 0;
};

} // namespace quillmere
