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
    // Opens the modal of that name ("not-enough-gems").
    virtual void Open(const std::string& name) = 0;
};

} // namespace quillmere
