#pragma once

namespace quillmere
{

// The app's blocking overlay that covers the screen while a long step runs; the shell serves it.
class LoadingOverlay
{
public:
    virtual ~LoadingOverlay() = default;
    // Blocks taps and fades in; nothing when already showing.
    virtual void Show() = 0;
    // As Show; still showing after that many seconds, it reports the overrun (it stays up).
    virtual void Show(double maximumSeconds) = 0;
    virtual void Hide() = 0;
};

} // namespace quillmere
