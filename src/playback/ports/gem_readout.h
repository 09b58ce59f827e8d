#pragma once

namespace quillmere
{

// The gem balance shown while a choice menu is open; the account folder's readout serves it.
class GemReadout
{
public:
    virtual ~GemReadout() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace quillmere
