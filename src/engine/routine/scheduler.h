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
    static void StopAll();
};

} // namespace engine
