#pragma once

#include <string>

namespace quillmere
{

// The clipboard with a confirming toast, and the app's general way to show a toast.
class Pasteling
{
public:
    // Copies a non-empty text, then shows the format with "{0}" replaced by the text.
    static void SetText(const std::string& messageFormat, const std::string& text);
    static std::string GetText();
    static void ShowCopiedIdToast(const std::string& message);
};

// Opens the web page the configuration names for a link tag; nothing for an unknown tag.
class LinkOpener
{
public:
    static void Open(const std::string& tag);
};

// Hands only http and https addresses to the system, as one argument; anything else is logged and dropped.
bool OpenWebAddress(const std::string& address);

} // namespace quillmere
