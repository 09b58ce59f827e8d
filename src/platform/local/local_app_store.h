#pragma once

#include "platform/local/reader_prompt.h"
#include "platform/store.h"

namespace quillmere
{

// The store's in-app update and review on this machine. By default no update is offered; a deployment or
// a test offers one. A started update reports Pending, Downloading and Downloaded a few frames apart; an
// immediate one first asks the reader on a sheet and goes on to Installing and Installed. Completing a
// flexible update and the review sheet ask the reader too.
class LocalAppStore final : public AppStore
{
public:
    struct Settings
    {
        bool updateAvailable = false;
        int framesPerStatus = 2;
    };

    explicit LocalAppStore(Settings settings) : settings_(settings) {}

    void GetUpdateInfo(std::function<void(UpdateInfo)> done) override;
    void StartUpdate(UpdateKind kind, std::function<void(UpdateStatus)> status) override;
    void CompleteUpdate(std::function<void(StoreError)> done) override;
    void RequestReview(std::function<void(StoreError)> done) override;
    void LaunchReview(std::function<void()> done) override;

    void OfferUpdate(bool available) { settings_.updateAvailable = available; }
    // Whether the reader agreed to install an update; the stand-in installs nothing.
    bool UpdateInstalled() const { return installed_; }

private:
    void Report(std::vector<UpdateStatus> statuses, std::function<void(UpdateStatus)> status);

    Settings settings_;
    bool downloaded_ = false;
    bool downloading_ = false;
    bool installed_ = false;
    Lifetime lifetime_;
};

} // namespace quillmere
