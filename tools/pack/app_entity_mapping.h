#pragma once

#include <string_view>

namespace quillmere::pack
{

// The entity mapping that the app ships among its resources, as the packer was built with it.
std::string_view AppEntityMapping();

} // namespace quillmere::pack
