#pragma once

#include "engine/io/io_result.h"

#include <string>
#include <string_view>

namespace engine
{

// Standard Base64 (RFC 4648) with padding and no line breaks.
class Base64
{
public:
    static std::string Encode(std::string_view bytes);
    // Fails on a length that is not a multiple of four, a character outside the alphabet, or misplaced
    // padding.
    static IoResult<std::string> Decode(std::string_view text);
};

} // namespace engine
