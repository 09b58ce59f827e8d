#pragma once

#include "engine/io/io_result.h"

#include <string>
#include <string_view>

namespace engine
{

// The gzip format (RFC 1952). Several members one after another decompress to their joined contents.
class Gzip
{
public:
    static std::string Compress(std::string_view bytes);
    // Fails on anything that is not whole, sound gzip data.
    static IoResult<std::string> Decompress(std::string_view bytes);
};

} // namespace engine
