#pragma once

#include "platform/local/reader_prompt.h"
#include "platform/system_services.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// The phone's own services on this machine. Toasts and the share sheet go to the sheet presenter; the
// clipboard is the window system's (or, with no video device, one inside the process); web addresses go
// to a desktop opener; the device id is a GUID kept in the data folder ("device-id").
class LocalSystemServices final : public SystemServices
{
public:
    struct Settings
    {
        std::filesystem::path dataFolder;
        std::string appVersion;
        // The program that opens web addresses, given the address as its one argument. Without one (no
        // desktop), addresses are only recorded.
        std::optional<std::string> opener;
    };

    struct SharedItem
    {
        ShareRequest request;
        bool shared = false;
    };

    explicit LocalSystemServices(Settings settings) : settings_(std::move(settings)) {}

    void ShowToast(const std::string& message) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    // The sheet shows the subject, text, file and target; accepting shares.
    void Share(const ShareRequest& request) override;
    // Only http and https addresses; anything else is refused with a warning.
    void OpenUrl(const std::string& url) override;
    std::string DeviceUniqueId() override;
    Reachability NetworkReachability() override;
    std::string TemporaryCachePath() override;
    std::string AppVersion() override { return settings_.appVersion; }
    void MoveToBackground() override;
    void Quit() override;

    // The journey driver's offline and online.
    void SetOffline(bool offline) { offline_ = offline; }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    const std::vector<SharedItem>& Shares() const { return shares_; }
    int TimesMovedToBackground() const { return timesMovedToBackground_; }

private:
    Settings settings_;
    std::string clipboard_;
    std::optional<std::string> deviceId_;
    bool offline_ = false;
    std::vector<std::string> openedUrls_;
    std::vector<SharedItem> shares_;
    int timesMovedToBackground_ = 0;
    Lifetime lifetime_;
};

} // namespace quillmere
