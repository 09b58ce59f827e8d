/*
 * Plays a social network's login with a prompt, a small state file and derived tokens. generation_
 * is the current login's number, or 0 when logged out, and lastGeneration_ keeps the last number
 * handed out, so that a login after a logout gets a fresh one. The constructor loads both, LogIn
 * and LogOut change and store them, and CurrentAccessToken and GraphQuery answer from generation_.
 * Callbacks run in a later frame and are wrapped by lifetime_, so they are dropped once this
 * object is gone.
 */
#include "platform/local/local_social_login.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/reflect/json_value.h"
#include "platform/local/stand_in_secret.h"

#include <array>
#include <exception>
#include <openssl/evp.h>
#include <sstream>

namespace quillmere
{
namespace
{
// Each byte gives two lowercase digits, high half first: 0xA7 becomes "a7", and the 32 bytes of
// SHA-256 become 64 characters.
std::string Sha256Hex(const std::string& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

// The fields asked for by "/me?fields=a,b" or "/me/?fields=a,b"; false for any other query.
bool ParseMeQuery(const std::string& query, std::vector<std::string>& fields)
{
    auto mark = query.find('?');
    // Without a '?', mark is npos and substr takes the whole query as the path.
    auto path = query.substr(0, mark);
    if (path != "/me" && path != "/me/" && path != "me" && path != "me/")
        return false;
    // A bare "/me" is valid; fields stays empty and GraphQuery fills in its defaults.
    if (mark == std::string::npos)
        return true;
    std::istringstream parameters(query.substr(mark + 1));
    std::string parameter;
    while (std::getline(parameters, parameter, '&'))
    {
        // Searching backwards from position 0 tests for a prefix. Other parameters and empty names
        // are skipped: "/me?x=1&fields=id,,email" gives id and email.
        if (parameter.rfind("fields=", 0) != 0)
            continue;
        std::istringstream names(parameter.substr(7));
        std::string name;
        while (std::getline(names, name, ','))
            if (!name.empty())
                fields.push_back(name);
    }
    return true;
}
} // namespace

LocalSocialLogin::LocalSocialLogin(const std::filesystem::path& dataFolder, Profile profile,
                                   std::shared_ptr<StandInSecret> secret)
    : statePath_(dataFolder / "social-login.json"),
      profile_(std::move(profile)),
      secret_(std::move(secret))
{
    Load();
}

void LocalSocialLogin::Load()
{
    auto text = engine::Files::ReadAll(statePath_);
    // With no readable file both numbers keep their initial 0, which is the logged-out state.
    if (!text)
        return;
    try
    {
        auto state = engine::JsonValue::Parse(*text);
        auto view = state.View();
        // lastLogin must be read first, because generation_ takes its value from it. A stored 3
        // with loggedIn false gives 3 and 0, so the next login is number 4.
        lastGeneration_ = static_cast<long>(view.Find("lastLogin").AsDouble());
        generation_ = view.Find("loggedIn").AsBool() ? lastGeneration_ : 0;
    }
    catch (const std::exception& fault)
    {
        engine::Log::Warning(std::string("[LocalSocialLogin] The stored login cannot be read (") +
                             fault.what() + "); logged out.");
        generation_ = 0;
    }
}

void LocalSocialLogin::Store()
{
    auto state = engine::JsonValue::Object();
    state.Set("lastLogin", engine::JsonValue(static_cast<std::int64_t>(lastGeneration_)));
    state.Set("loggedIn", generation_ > 0);
    // The file is written only if its folder could be made. A failure is logged, and the state in
    // memory stays in force for this run.
    auto status = engine::Files::MakeFolders(statePath_.parent_path());
    if (status)
        status = engine::Files::WriteAtomic(statePath_, state.Dump());
    if (!status)
        engine::Log::Warning("[LocalSocialLogin] " + status.Error());
}

void LocalSocialLogin::Initialise(std::function<void()> done)
{
    // initialised_ turns true in the posted callback, so a LogIn in the same frame as Initialise
    // is still refused. `done` is called unchecked and must hold a function.
    AfterFrames(1, lifetime_.Guard(
                       [this, done = std::move(done)]
                       {
                           initialised_ = true;
                           done();
                       }));
}

void LocalSocialLogin::LogIn(const std::vector<std::string>& readPermissions,
                             std::function<void(SocialLoginResult)> done)
{
    if (!initialised_)
    {
        AfterFrames(1, lifetime_.Guard([done] { done({false, "The social login is not initialised."}); }));
        return;
    }
    std::string asked;
    for (auto& permission : readPermissions)
        asked += (asked.empty() ? "" : ", ") + permission;
    // The explicit std::function type is needed: the Guard template cannot deduce its arguments
    // from a bare lambda.
    AskReader({"Social network login",
               "Log in with the social network?" + (asked.empty() ? "" : "\nQuillmere asks for: " + asked),
               "Log in", "Cancel"},
              lifetime_.Guard(std::function<void(bool)>(
                  [this, done = std::move(done)](bool accepted)
                  {
                      // A cancel is reported without an error text and leaves generation_ alone,
                      // so an earlier login stays valid.
                      if (!accepted)
                      {
                          engine::Log::Info("[LocalSocialLogin] The login was cancelled.");
                          done({true, {}});
                          return;
                      }
                      // With 2 as the last number, both fields become 3. They are stored before
                      // `done` runs.
                      generation_ = ++lastGeneration_;
                      Store();
                      engine::Log::Info("[LocalSocialLogin] Logged in.");
                      done({false, {}});
                  })));
}

void LocalSocialLogin::LogOut()
{
    if (generation_ == 0)
        return;
    // lastGeneration_ is kept, so the next login does not take this number again.
    generation_ = 0;
    Store();
    engine::Log::Info("[LocalSocialLogin] Logged out.");
}

SocialAccessToken LocalSocialLogin::CurrentAccessToken() const
{
    if (generation_ == 0)
        return {};
    // The network's reader is the same person on every device: the user id (decimal digits, as the
    // network's are) follows the profile. The token is new for each login and names its user first, as a
    // real network's token leads the backend to its user.
    const std::string digest = Sha256Hex("social-user:" + profile_.email);
    // "10" and 14 derived digits make a 16-digit id. Each digit is one digest byte modulo 10: "a7"
    // is 167 and gives '7'. Changing the hashed text or this loop gives existing readers a new id.
    std::string userId = "10";
    for (std::size_t i = 0; i < 14; ++i)
        userId += static_cast<char>('0' + std::stoi(digest.substr(i * 2, 2), nullptr, 16) % 10);
    return {userId + "." + secret_->Derive("social-access-token:" + std::to_string(generation_)), userId};
}

void LocalSocialLogin::GraphQuery(
    const std::string& query,
    std::function<void(const std::string& error, const std::map<std::string, std::string>&)> done)
{
    std::string error;
    std::map<std::string, std::string> answer;
    std::vector<std::string> fields;
    // The login is checked before the query, so a malformed query while logged out reports "Not
    // logged in."
    if (generation_ == 0)
        error = "Not logged in.";
    else if (!ParseMeQuery(query, fields))
        error = "Unsupported graph query.";
    else
    {
        if (fields.empty())
            fields = {"id", "name"};
        // An unknown field is left out without an error: "id,birthday" answers with the id alone.
        for (auto& field : fields)
        {
            if (field == "id")
                answer[field] = CurrentAccessToken().userId;
            else if (field == "first_name")
                answer[field] = profile_.firstName;
            else if (field == "short_name" || field == "name")
                answer[field] = profile_.shortName;
            else if (field == "email")
                answer[field] = profile_.email;
        }
    }
    if (!error.empty())
        engine::Log::Warning("[LocalSocialLogin.GraphQuery] " + error);
    // The error and the answer are captured by value, since these locals are gone when the
    // callback runs.
    AfterFrames(1, lifetime_.Guard([done = std::move(done), error, answer] { done(error, answer); }));
}

} // namespace quillmere
