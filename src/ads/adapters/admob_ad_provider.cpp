/*
 * Holds the adapter's methods with a body of their own: the request only logs the configured unit
 * id, and the other two throw on every call, so a caller gets no result from them.
 */
#include "ads/adapters/admob_ad_provider.h"

#include "ads/facade/ads_manager.h"
#include "core/logging/smart_debug.h"

#include <stdexcept>

namespace quillmere
{

void AdmobAdProvider::RequestRewardedVideo()
{
    SmartDebug::Log("Requesting rewarded video ad with unit ID: " + AdsManager::Settings().rewardedAdUnitId);
}

bool AdmobAdProvider::ShowRewardedVideo()
{
    throw std::logic_error("AdmobAdProvider.ShowRewardedVideo is not implemented.");
}

void AdmobAdProvider::RemoveContentInterstitial()
{
    throw std::logic_error("AdmobAdProvider.RemoveContentInterstitial is not implemented.");
}

} // namespace quillmere
