#pragma once

#include "core/settings/settings_values.h"
#include "engine/scene/singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillmere
{

// The values fixed when the app is built or deployed, and the story-tool feature level this player supports.
// A component of the first scene; the static reads go through the one that woke last, and reading one before
// any has woken throws std::logic_error (a wiring fault).
class Settings : public engine::Singleton<Settings>
{
public:
    // Replaces the instance values, as the deployment's settings file gives them.
    void Apply(const SettingsValues& values) { values_ = values; }
    const SettingsValues& Values() const { return values_; }

    static const std::string& ConfigUri() { return Current().configUri; }
    static const std::string& ConnectionTestUrl() { return Current().connectionTestUrl; }
    static float SaveProgressInterval() { return Current().saveProgressInterval; }
    static float FadeDuration() { return Current().fadeDuration; }
    static float TweenTime() { return Current().tweenTime; }
    static float TweenDistance() { return Current().tweenDistance; }
    static int MaxDownloadRetries() { return Current().maxDownloadRetries; }
    static float DroppedConnectionDelay() { return Current().droppedConnectionDelay; }
    static bool AutoClickerEnabled() { return Current().autoClickerEnabled; }
    static const std::string& ReferralLinkHost() { return Current().referralLinkHost; }
    static const std::string& DeepLinkHost() { return Current().deepLinkHost; }
    static const std::string& SocialGraphHost() { return Current().socialGraphHost; }

    static constexpr const char* ConfigUriKey = "configUri";
    static constexpr const char* ConfigVersionKey = "configVersion";
    static constexpr const char* ConfigCompressionKey = "configCompression";
    // The remote key of the messenger-login switch; nothing reads it.
    static constexpr const char* ConfigWhatsAppLoginUI = "setWhatsapplogin";

    // Development switches: always off, so that the normal path is taken.
    static constexpr bool DeleteCache = false;
    static constexpr bool ForceGenderSelect = false;
    static constexpr bool ForceFirstTime = false;
    static constexpr bool FakeLogin = false;

    // The configuration's script revision, sent with every backend function call. Reading it before the
    // configuration document is loaded throws std::logic_error.
    static int CloudScriptRevision();
    // The packaged resource "buildNumber", read once. Throws std::runtime_error when it is missing or is
    // not a whole 32-bit number (a build fault).
    static int BuildNumber();
    // The version name the platform reports.
    static std::string Version();

    // The highest story-tool feature level this player can play.
    static constexpr const char* CompatibleVeskVersion = "1.13.3";
    static const std::vector<int>& CompatibleVeskVersionInts();
    // The digits and dots of a version text, split at the dots ("release-1.13.3-beta" gives 1, 13, 3); a
    // blank text gives none. An empty part or one beyond 32 bits throws std::invalid_argument.
    static std::vector<int> VersionStringToInts(std::string_view version);
    // Whether an episode that needs this feature level can be played: part by part, the first difference
    // decides; missing parts count as equal, and one extra part above zero is higher. Throws as above.
    static bool MatchesMinimumVersion(std::string_view minimumVersion);

private:
    static const SettingsValues& Current();

    SettingsValues values_;
};

} // namespace quillmere
