#pragma once

#include <string>

namespace engine
{

class Guid
{
public:
    // A random (version 4) identifier in lowercase 8-4-4-4-12 form, from the system's secure source.
    static std::string New();
};

} // namespace engine
