#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere
{

// A UI string used as a format: "{0}", "{1}", ... become the arguments; anything else, a stray brace or a
// number beyond the arguments included, stays as it stands (translations are outside input).
std::string FormatUiString(const std::string& format, const std::vector<std::string>& arguments);

// The current language's text for a UI-string key (through the UiStrings port), the fallback while no table
// has it.
std::string UiString(std::string_view key, std::string_view fallback);

} // namespace quillmere
