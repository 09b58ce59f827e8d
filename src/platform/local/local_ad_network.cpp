/*
 * Keeps a table of ads keyed by number and walks each from loading to showing to closed or
 * disposed. Load returns the number at once and reports the outcome a frame later through the ad's
 * own callbacks, and Show and Dispose take that number. Callbacks that run later look the ad up
 * again by number, because Dispose may have removed it in the meantime.
 */
#include "platform/local/local_ad_network.h"

#include "engine/base/log.h"

namespace quillmere
{

void LocalAdNetwork::Call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

int LocalAdNetwork::Load(Kind kind, const std::string& placementId, Callbacks callbacks)
{
    int id = nextId_++;
    ads_[id] = {kind, placementId, std::move(callbacks)};
    AfterFrames(1, lifetime_.Guard(
                       [this, id]
                       {
                           auto found = ads_.find(id);
                           if (found == ads_.end())
                               return;
                           auto& ad = found->second;
                           // Initialisation is checked in the later frame, so an Initialise that
                           // follows Load within the same frame still counts. An ad that fails
                           // here stays in the table, not loaded, until it is disposed.
                           std::string error = !initialised_            ? "The ad network is not initialised."
                                               : ad.placementId.empty() ? "No placement id was given."
                                                                        : "";
                           if (error.empty())
                           {
                               ad.loaded = true;
                               Call(ad.callbacks.loaded);
                           }
                           else if (ad.callbacks.failed)
                               ad.callbacks.failed(error);
                       }));
    return id;
}

void LocalAdNetwork::Show(int id)
{
    auto found = ads_.find(id);
    if (found == ads_.end() || !found->second.loaded || found->second.showing)
    {
        engine::Log::Warning("[LocalAdNetwork] Ad " + std::to_string(id) +
                             " is not loaded or already showing.");
        // An unknown number has no callbacks to tell, so it gets only the warning.
        if (found != ads_.end() && found->second.callbacks.failed)
        {
            // The callback is copied so that it can still run if the ad is disposed before the
            // next frame.
            auto failed = found->second.callbacks.failed;
            AfterFrames(1, lifetime_.Guard([failed] { failed("The ad is not ready to show."); }));
        }
        return;
    }
    auto& ad = found->second;
    ad.showing = true;
    Call(ad.callbacks.willLogImpression);
    // A banner has no sheet and no closed callback; its showing flag stays set until Dispose
    // removes it.
    if (ad.kind == Kind::Banner)
        return;
    bool rewarded = ad.kind == Kind::RewardedVideo;
    AskReader({"Advert",
               (rewarded ? "A rewarded video for " : "An interstitial advert for ") + ad.placementId +
                   " would show here.",
               rewarded ? "Watch to the end" : "Continue", "Close"},
              lifetime_.Guard(std::function<void(bool)>(
                  [this, id](bool)
                  {
                      auto shown = ads_.find(id);
                      if (shown == ads_.end())
                          return;
                      // Either answer ends the show. Clearing loaded as well makes one Load good
                      // for one show: another Show with this number is refused.
                      shown->second.showing = false;
                      shown->second.loaded = false;
                      Call(shown->second.callbacks.closed);
                  })));
}

void LocalAdNetwork::Dispose(int id)
{
    ads_.erase(id);
}

std::vector<std::string> LocalAdNetwork::ShownBanners() const
{
    std::vector<std::string> banners;
    // The map is ordered by number, so banners are listed in the order they were loaded, and two
    // with the same placement id appear twice.
    for (auto& [id, ad] : ads_)
        if (ad.kind == Kind::Banner && ad.showing)
            banners.push_back(ad.placementId);
    return banners;
}

} // namespace quillmere
