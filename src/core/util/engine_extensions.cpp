/*
 * Adds waiting and delayed calls on top of the engine's routines.
 */
#include "core/util/engine_extensions.h"

namespace quillmere
{

// The vector is taken by value so that the handles live as long as the suspended routine.
engine::Routine EngineExtensions::WaitForAll(std::vector<engine::RoutineHandle> routines)
{
    for (const auto& routine : routines)
        co_await routine;
}

engine::Routine EngineExtensions::RunWithDelay(double delay, std::function<void()> action)
{
    co_await engine::WaitSeconds{delay};
    if (action)
        action();
}

engine::RoutineHandle EngineExtensions::RunWithDelay(engine::Component& behaviour, double delay,
                                                     std::function<void()> action)
{
    // The component runs the routine.
    return behaviour.StartRoutine(RunWithDelay(delay, std::move(action)));
}

} // namespace quillmere
