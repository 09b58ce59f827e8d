/*
 * Replaces the phone's own services with fields: requests such as toasts, shares and opened
 * addresses pile up in order, while questions such as reachability or app version are answered
 * from values a test may change.
 */
#pragma once

#include "platform/system_services.h"

#include <vector>

namespace testing_support
{

// Records what the app asked of the phone.
class FakeSystemServices final : public quillmere::SystemServices
{
public:
    std::vector<std::string> toasts;
    // Serves both directions: text set by the app is what it reads back, and a test can put text
    // here beforehand. Only the latest text is kept.
    std::string clipboard;
    std::vector<quillmere::ShareRequest> shares;
    std::vector<std::string> opened;
    quillmere::Reachability reachability = quillmere::Reachability::ViaLocalAreaNetwork;
    std::string temporaryPath = "/tmp";
    std::string appVersion = "1.0.0";
    // Quitting is only counted, so the test carries on afterwards; the same goes for moving to the
    // background.
    int quits = 0;
    int movesToBackground = 0;

    void ShowToast(const std::string& message) override { toasts.push_back(message); }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string ClipboardText() override { return clipboard; }
    void Share(const quillmere::ShareRequest& request) override { shares.push_back(request); }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::string deviceId = "device";
    std::string DeviceUniqueId() override { return deviceId; }
    quillmere::Reachability NetworkReachability() override { return reachability; }
    std::string TemporaryCachePath() override { return temporaryPath; }
    std::string AppVersion() override { return appVersion; }
    void MoveToBackground() override { ++movesToBackground; }
    void Quit() override { ++quits; }
};

} // namespace testing_support
