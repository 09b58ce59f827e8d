#pragma once

#include "platform/local/local_social_login.h"
#include "platform/platform.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillmere
{

class LocalFirebase;
class LocalProductAnalytics;
class LocalAppStore;
class LocalSystemServices;
class LocalAdMediation;
class LocalAdNetwork;
class StandInSheets;

struct LocalPlatformOptions
{
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> remoteConfigFile;
    std::string appVersion;
    // Connected as the sheet presenter when given; the app's drawn sheet may connect itself later instead.
    StandInSheets* presenter = nullptr;
    bool updateAvailable = false;
    LocalSocialLogin::Profile socialProfile;
    // The program that opens web addresses; unset, "xdg-open" when a desktop is there, else none.
    std::optional<std::string> urlOpener;
};

// The stand-ins of every outside service but the backend, sharing one data folder.
struct LocalPlatform
{
    std::shared_ptr<LocalFirebase> firebase;
    std::shared_ptr<LocalProductAnalytics> productAnalytics;
    std::shared_ptr<LocalAppStore> store;
    std::shared_ptr<LocalSystemServices> system;
    std::shared_ptr<LocalSocialLogin> socialLogin;
    std::shared_ptr<LocalAdMediation> adMediation;
    std::shared_ptr<LocalAdNetwork> adNetwork;

    // For Platform::Install; the caller sets the backend.
    Platform::Services Services() const;
};

LocalPlatform MakeLocalPlatform(const LocalPlatformOptions& options);

} // namespace quillmere
