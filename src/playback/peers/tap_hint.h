#pragma once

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

} // namespace quillmere
