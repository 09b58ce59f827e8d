#pragma once

#include "engine/base/log.h"

#include <string>
#include <string_view>

namespace fuzzing
{

// The engine log stays silent for the whole run: hostile input is meant to fail, and its error lines are no
// finding.
inline void SilenceLog()
{
    static const bool silenced = (engine::Log::SetEnabled(false), true);
    (void)silenced;
}

// What `read` takes from the text writes back, through `write`, to a text that reads again and writes the
// same text; a document that differs stops the run as a crash does. A text that does not read is no fault.
template <class Read, class Write>
void CheckRoundTrip(std::string_view text, Read read, Write write)
{
    auto first = read(text);
    if (!first)
        return;
    const std::string once = write(*first);
    auto again = read(once);
    if (!again || write(*again) != once)
        __builtin_trap();
}

} // namespace fuzzing
