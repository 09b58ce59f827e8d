#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere
{

// The build settings of the ad networks, read from the deployment's settings file: the ad-mediation app key
// ("adMediationAppKey") and the rewarded ad-unit id of the unused third adapter ("rewardedAdUnitId"). The
// second network's placement ids come with the house-ads document.
struct AdSettings
{
    std::string adMediationAppKey;
    std::string rewardedAdUnitId;

    // Reads the keys from a settings file's text (absent keys stay empty); a malformed file logs one error
    // naming it and answers none.
    static std::optional<AdSettings> Read(std::string_view text, const std::string& fileName);
};

} // namespace quillmere
