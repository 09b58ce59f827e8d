#pragma once

#include "engine/base/port.h"

namespace quillmere
{

// The tap hint's in-menu mark and prompt timer, as the controller and the chunk switch use them. The tap
// hint connects itself as engine::Port<TapHint>.
class TapHint
{
public:
    virtual ~TapHint() = default;
    // The reader is in a command that waits for a choice; taps then never count as stuck.
    virtual bool IsInMenu() const = 0;
    virtual void SetInMenuCommand() = 0;
    virtual void SetNotInMenuCommand() = 0;
    virtual void StopTimer() = 0;
    virtual void StartTimer() = 0;
};

// Marks the reader as in, or out of, a command that waits for a choice; nothing without a tap hint.
inline void SetInMenu(bool inMenu)
{
    if (auto* hint = engine::Port<TapHint>::Get())
    {
        if (inMenu)
            hint->SetInMenuCommand();
        else
            hint->SetNotInMenuCommand();
    }
}

} // namespace quillmere
