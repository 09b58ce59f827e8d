#pragma once

namespace quillmere
{

// The gem balance shown while a priced choice or outfit is on screen; the account folder's readout serves
// it, and connects itself while it exists.
class GemReadoutView
{
public:
    virtual ~GemReadoutView() = default;
    // Both at once, with no fade; Show writes the current balance first.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace quillmere
