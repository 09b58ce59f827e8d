#pragma once

#include "engine/routine/routine.h"

#include <memory>

namespace engine
{

class Object;

// Runs every started routine. Waiting routines resume in the order in which they were started.
class Scheduler
{
public:
    // Starts a routine owned by `owner` and runs it at once up to its first wait.
    static RoutineHandle Start(Routine routine, const Object* owner);
    static void StopOwnedBy(const Object* owner);
    // The frame stage of routines, and the end-of-frame stage.
    static void RunFrame();
    static void RunEndOfFrame();
    static std::size_t RunningCount();
    // How long until a routine that waits out seconds is due, in seconds of real time (game seconds at the
    // current time scale); infinity when none does. Waits for the next frame, its end, a condition or another
    // routine are left out: a routine that waits frame by frame is looking for something that happens in
    // another part of a frame, or for time to pass, and the frame loop runs frames for both.
    static double SecondsUntilDue();
    // Whether a routine waits for a condition that holds now, or for a routine that has ended: the next frame
    // resumes it. A chain of routines that wait on each other's flags moves on as soon as a frame comes, so
    // the frame loop need not hold that frame back for the frame rate.
    static bool AnyWaitMet();
    static void StopAll();
};

} // namespace engine
