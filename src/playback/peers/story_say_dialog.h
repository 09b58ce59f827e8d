#pragma once

#include "playback/progress/episode_progress.h"

namespace quillmere
{

// The app's say dialog as the controller sees it: the conversation state saved with the reader's position
// (the status before the current line) and restored on resume. The say dialog connects itself as
// engine::Port<StorySayDialog> while it exists.
class StorySayDialog
{
public:
    virtual ~StorySayDialog() = default;
    virtual SayDialogStatus Status() const = 0;
    virtual void SetStatus(const SayDialogStatus& status) = 0;
    // At a chunk switch: the status keeps the conversation but no longer names the last line, whose id
    // means nothing in the next chunk.
    virtual void ForgetStatusCommand() = 0;
};

} // namespace quillmere
