/*
 * Fills numbered placeholders in UI text in a single left-to-right pass, and looks texts up
 * through the UiStrings port with a fallback.
 */
#include "text/engine/ui_format.h"

#include "engine/base/port.h"
#include "text/engine/ui_strings.h"

#include <cctype>

namespace quillmere
{

std::string FormatUiString(const std::string& format, const std::vector<std::string>& arguments)
{
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] == '{')
        {
            std::size_t end = i + 1;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end])))
                ++end;
            // At least one digit and at most three, as end - i also counts the opening brace:
            // "{12}" gives 3 and passes, "{1234}" gives 5 and stays literal. The cap keeps
            // std::stoul within range.
            if (end > i + 1 && end < format.size() && format[end] == '}' && end - i <= 4)
            {
                const std::size_t index = std::stoul(format.substr(i + 1, end - i - 1));
                if (index < arguments.size())
                {
                    out += arguments[index];
                    // The loop's ++i then passes the closing brace. Inserted text is not scanned
                    // again.
                    i = end;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string UiString(std::string_view key, std::string_view fallback)
{
    if (auto* strings = engine::Port<UiStrings>::Get())
        if (auto text = strings->Get(key))
            return *text;
    return std::string(fallback);
}

} // namespace quillmere
