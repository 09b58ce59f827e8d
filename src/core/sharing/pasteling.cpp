/*
 * Passes clipboard, toast and link requests on to the platform's system services. LinkOpener looks
 * a tag up in the loaded configuration and sends the address through OpenWebAddress, so a
 * configured link must pass the same test as any other address. Nothing here keeps state between
 * calls.
 */
#include "core/sharing/pasteling.h"

#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "platform/platform.h"
#include "platform/system_services.h"

#include <algorithm>
#include <cctype>

namespace quillmere
{

namespace
{
std::string Fill(const std::string& format, const std::string& text)
{
    std::string filled = format;
    // The search goes on behind the inserted text, so a text that itself holds "{0}" is not
    // expanded again and the loop ends. "ID:{0}" with "ab" matches at 3 and resumes at 5.
    for (std::size_t at = filled.find("{0}"); at != std::string::npos;
         at = filled.find("{0}", at + text.size()))
        filled.replace(at, 3, text);
    return filled;
}

bool IsWebAddress(const std::string& address)
{
    std::string lower(address.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool http = lower.starts_with("http://") || lower.starts_with("https://");
    // A space or control character (0x20 and below) anywhere refuses the address.
    return http && std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20; });
}
} // namespace

void Pasteling::SetText(const std::string& messageFormat, const std::string& text)
{
    // An empty text leaves the clipboard as it was, but the toast still appears.
    if (!text.empty())
        Platform::System().SetClipboardText(text);
    ShowCopiedIdToast(Fill(messageFormat, text));
}

std::string Pasteling::GetText()
{
    return Platform::System().ClipboardText();
}

void Pasteling::ShowCopiedIdToast(const std::string& message)
{
    Platform::System().ShowToast(message);
}

bool OpenWebAddress(const std::string& address)
{
    if (!IsWebAddress(address))
    {
        SmartDebug::LogError("Refused to open an address that is not a web address.");
        return false;
    }
    Platform::System().OpenUrl(address);
    return true;
}

void LinkOpener::Open(const std::string& tag)
{
    auto* data = DataManager::Instance();
    if (!data || !data->Config)
        return;
    if (const std::string* address = data->Config->LinkUris.Find(tag))
        OpenWebAddress(*address);
}

} // namespace quillmere
