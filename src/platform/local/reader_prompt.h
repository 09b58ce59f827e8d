#pragma once

#include "platform/ports/stand_in_sheets.h"

#include <functional>
#include <memory>
#include <string>

namespace quillmere
{

// Asks the reader through the connected sheet presenter. The answer always arrives in a later frame and
// exactly once, even when the presenter answers at once, twice, or is missing (then: cancel, with a
// warning). The title gets the stand-in mark.
void AskReader(StandInSheet sheet, std::function<void(bool accepted)> answer);
// Plays a video for the reader through the connected presenter. Its events arrive in later frames, each at
// most once and `ended` only before `closed`, whatever the presenter does; with no presenter the video
// closes unwatched, with a warning. The title gets the stand-in mark.
void PlayForReader(StandInVideo video, StandInVideoEvents events);
// Shows a toast line, or logs it when no presenter is connected.
void ToastReader(const std::string& line);

// Runs `work` on the main thread `frames` frames from now (1: the next frame).
void AfterFrames(int frames, std::function<void()> work);

// Runs `work` on the main thread once `seconds` of unscaled time have passed, in a later frame.
void AfterSeconds(float seconds, std::function<void()> work);

// A stand-in's liveness: work scheduled for later checks it, so that a destroyed service stays silent.
class Lifetime
{
public:
    std::weak_ptr<void> Token() const { return token_; }
    // Wraps `work` so that it runs only while the owner lives.
    std::function<void()> Guard(std::function<void()> work) const
    {
        return [token = Token(), work = std::move(work)]
        {
            if (!token.expired())
                work();
        };
    }
    template <class... Args>
    std::function<void(Args...)> Guard(std::function<void(Args...)> work) const
    {
        return [token = Token(), work = std::move(work)](Args... args)
        {
            if (!token.expired())
                work(args...);
        };
    }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace quillmere
