#pragma once

namespace quillmere
{

// The shell's modal framework, as playback asks it.
class Modals
{
public:
    virtual ~Modals() = default;
    virtual bool IsShowing() const = 0;
};

} // namespace quillmere
