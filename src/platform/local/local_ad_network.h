#pragma once

#include "platform/ad_mediation.h"
#include "platform/local/reader_prompt.h"

#include <map>
#include <string>

namespace quillmere
{

// The second ad network on this machine. An ad loads a frame after Load (an empty placement id fails);
// showing it logs its impression, and an interstitial or rewarded video is a sheet that closes it. A banner
// shows in place until it is disposed.
class LocalAdNetwork final : public AdNetwork
{
public:
    void Initialise() override { initialised_ = true; }
    int Load(Kind kind, const std::string& placementId, Callbacks callbacks) override;
    void Show(int ad) override;
    void Dispose(int ad) override;

    // The banners that are showing, by placement id.
    std::vector<std::string> ShownBanners() const;

private:
    struct Ad
    {
        Kind kind;
        std::string placementId;
        Callbacks callbacks;
        bool loaded = false;
        bool showing = false;
    };
    static void Call(const std::function<void()>& callback);

    bool initialised_ = false;
    int nextId_ = 1;
    std::map<int, Ad> ads_;
    Lifetime lifetime_;
};

} // namespace quillmere
