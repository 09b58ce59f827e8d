#pragma once

#include <optional>
#include <string>

namespace quillmere
{

struct ShareRequest
{
    std::string subject;
    std::string text;
    std::optional<std::string> filePath;
    // The app that should receive it ("com.whatsapp"), or any that the reader picks.
    std::optional<std::string> targetPackage;
};

enum class Reachability
{
    NotReachable,
    ViaCarrierDataNetwork,
    ViaLocalAreaNetwork
};

// The phone's own services: toasts, the clipboard, the share sheet, web pages, the device's identity.
class SystemServices
{
public:
    virtual ~SystemServices() = default;
    virtual void ShowToast(const std::string& message) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;
    virtual void Share(const ShareRequest& request) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual std::string DeviceUniqueId() = 0;
    virtual Reachability NetworkReachability() = 0;
    // A folder for temporary files that the system may clear.
    virtual std::string TemporaryCachePath() = 0;
    virtual std::string AppVersion() = 0;
    // Sends the app to the background, as the phone's home button would.
    virtual void MoveToBackground() = 0;
    virtual void Quit() = 0;
};

} // namespace quillmere
