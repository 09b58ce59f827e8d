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
    // How long until a waiting routine is due, in seconds of real time: 0 for one that waits for the next
    // frame or its end, the time left for one that waits out seconds (game seconds at the current time
    // scale), infinity when none waits for either. Waits on a condition or on another routine are left out:
    // they can only end when something else happens.
    static double SecondsUntilDue();
    static void StopAll();
};

} // namespace engine
