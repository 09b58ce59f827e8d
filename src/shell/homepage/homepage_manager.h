#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "shell/startup/first_screens.h"

#include <string>

namespace quillmere
{

class PosterCarousel;
struct HouseAd;

// The main scene's homepage controller. The first time it is enabled it runs the homepage start once:
// clears the ad banner, fills the carousel, shows one unseen popup house ad (or else the app-open
// interstitial), shows a pending daily reward, opens the page that a deep link or the recalled story asks
// for (else the homepage), and refreshes the owned episodes. It reports how long the reader browsed when the
// scene goes away.
class HomepageManager : public HomeScreen
{
public:
    engine::Handle<PosterCarousel> posterCarousel;

    float ExploreTimeStart() const { return exploreTimeStart_; }
    bool HasStarted() const { return started_; }
    bool HasFinishedStart() const { return finishedStart_; }

    void OnEnable() override;
    void OnDestroy() override;

    engine::Routine HomepageStart();
    engine::Routine ProcessPopupAds();
    engine::Routine ProcessDailyReward();
    void ShowPopupAd(const HouseAd& ad);
    void PerformDeepLink();
    void PerformRecall();
    bool OpenContentPage(const std::string& id);

private:
    float exploreTimeStart_ = 0;
    bool started_ = false;
    bool finishedStart_ = false;
};

} // namespace quillmere
