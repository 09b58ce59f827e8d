#pragma once

#include "platform/system_services.h"

#include <string>
#include <vector>

namespace testing_support
{

// The phone's services with fixed answers; toasts, shares and opened addresses are recorded.
class FakeSystemServices : public quillmere::SystemServices
{
public:
    void ShowToast(const std::string& message) override { toasts.push_back(message); }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string ClipboardText() override { return clipboard; }
    void Share(const quillmere::ShareRequest& request) override { shares.push_back(request); }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    std::string DeviceUniqueId() override { return deviceId; }
    quillmere::Reachability NetworkReachability() override { return reachability; }
    std::string TemporaryCachePath() override { return temporaryCachePath; }
    std::string AppVersion() override { return appVersion; }
    void MoveToBackground() override { ++movedToBackground; }
    void Quit() override { ++quits; }

    std::vector<std::string> toasts;
    std::string clipboard;
    std::vector<quillmere::ShareRequest> shares;
    std::vector<std::string> openedUrls;
    std::string deviceId = "device-1";
    quillmere::Reachability reachability = quillmere::Reachability::ViaLocalAreaNetwork;
    std::string temporaryCachePath = "/tmp";
    std::string appVersion = "1.0.0";
    int movedToBackground = 0;
    int quits = 0;
};

} // namespace testing_support
