#pragma once

#include <string>

namespace quillmere
{

// The shell's modal framework, as playback asks it.
class Modals
{
public:
    virtual ~Modals() = default;
    virtual bool IsShowing() const = 0;
    // Opens the modal with the tag ("not-enough-gems", ...); false when it cannot be opened.
    virtual bool Open(const std::string& tag) = 0;
};

} // namespace quillmere
