#pragma once

#include <string>
#include <string_view>

namespace verdel
{

// Unicode-wide rules for the runtime's texts (keys, labels, tags): full case folding and lower case, and
// white space as Unicode defines it.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
// Empty, or only white space.
bool IsBlank(std::string_view text);

} // namespace verdel
