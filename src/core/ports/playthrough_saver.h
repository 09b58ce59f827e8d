#pragma once

namespace quillmere
{

// Saves the running playthrough's progress, when one runs; the playback folder serves it.
class PlaythroughSaver
{
public:
    virtual ~PlaythroughSaver() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Save() = 0;
};

} // namespace quillmere
