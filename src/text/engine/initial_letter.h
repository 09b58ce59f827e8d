#pragma once

#include <string>
#include <string_view>

namespace quillmere
{

// The first letter a reader sees in a name, as an avatar shows it: the whole first character from the first
// letter on (a Devanagari letter keeps its vowel signs and conjuncts), upper-cased where the script has
// cases. Empty when the name holds no letter.
std::string InitialLetter(std::string_view name);

} // namespace quillmere
