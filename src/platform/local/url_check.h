#pragma once

#include <string>
#include <string_view>

namespace quillmere
{

// Whether the text is an absolute http or https address with a host, with no spaces or control
// characters. On refusal, `why` says what is wrong (for the log).
bool IsWebAddress(std::string_view url, std::string& why);

} // namespace quillmere

namespace quillmere
{

// The address without its query and fragment, for log lines: those may carry codes that no log may hold.
std::string AddressForLog(std::string_view url);

} // namespace quillmere
