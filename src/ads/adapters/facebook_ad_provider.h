#pragma once

#include "ads/facade/ad_provider.h"
#include "ads/house/ads_info.h"
#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/game_object.h"

#include <memory>
#include <optional>
#include <string>

namespace quillmere
{

// An adapter over the platform's second ad network: banner, both interstitials and rewarded video, each
// switched on by its placement id in the house-ads document. A rewarded video counts when the network
// logged its impression. Nothing in the app creates it.
class FacebookAdProvider final : public IAdProvider
{
public:
    // One interstitial of the second network, from its request until it closes or is disposed of.
    class Interstitial
    {
    public:
        ~Interstitial();
        void Request(engine::GameObject* adsObject, const std::string& placementId);
        void Show();
        void Dispose();
        bool IsLoaded() const { return isLoaded_; }
        engine::Event<> Closed;

    private:
        void OnClosed();

        bool isLoaded_ = false;
        bool isClosed_ = false;
        std::optional<int> ad_;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    ~FacebookAdProvider() override;

    bool IsInitialised() const override { return false; }
    bool IsRewardedAdLoaded() const override { return isRewardedAdLoaded_; }
    bool IsRewardedAdEnabled() const override;
    bool IsAppOpenInterstitialEnabled() const override;
    bool IsContentInterstitialEnabled() const override;
    bool IsBannerEnabled() const override;

    void Initialise(const Config& config, const AdsInfo& adsInfo) override;

    void RequestBanner() override;
    void RemoveBanner() override;
    void RequestRewardedVideo() override;
    bool ShowRewardedVideo() override;
    void RequestAppOpenInterstitial() override;
    bool ShowAppOpenInterstitial() override;
    void RemoveAppOpenInterstitial() override;
    void RequestContentInterstitial() override;
    bool ShowContentInterstitial() override;
    void RemoveContentInterstitial() override;

    void CreateGameObject();
    // The placement ids of the held document.
    const FacebookAdsInfo& FBAdsInfo() const { return adsInfo_.Facebook; }

private:
    void SetRewardedAdLoaded(bool loaded);
    void RequestInterstitial(std::unique_ptr<Interstitial>& slot, engine::Subscription& closed,
                             const std::string& placementId);
    bool ShowInterstitial(std::unique_ptr<Interstitial>& slot, const char* operation);
    void OnRewardedVideoClosed();

    AdsInfo adsInfo_;
    engine::Handle<engine::GameObject> adsObject_;
    std::optional<int> banner_;
    std::unique_ptr<Interstitial> appOpen_;
    std::unique_ptr<Interstitial> content_;
    engine::Subscription appOpenClosed_;
    engine::Subscription contentClosed_;
    std::optional<int> rewardedVideo_;
    bool rewardedVideoLoggedImpression_ = false;
    bool isRewardedVideoClosed_ = false;
    bool isRewardedAdLoaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillmere
