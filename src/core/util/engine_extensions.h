#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace quillmere
{

class EngineExtensions
{
public:
    // Waits for each routine in array order; ends at once for none.
    static engine::Routine WaitForAll(std::vector<engine::RoutineHandle> routines);
    // Waits `delay` seconds of game time (paused with the game), then runs the action when there is one.
    static engine::Routine RunWithDelay(double delay, std::function<void()> action);
    // Starts that routine on the behaviour; the handle lets the caller stop it.
    static engine::RoutineHandle RunWithDelay(engine::Component& behaviour, double delay,
                                              std::function<void()> action);
};

class IListExtensions
{
public:
    template <class List, class Range>
    static void AddRange(List& list, const Range& elements)
    {
        for (const auto& element : elements)
            list.push_back(element);
    }
    // The k-th element lands at start + k.
    template <class List, class Range>
    static void InsertRange(List& list, std::size_t start, const Range& elements)
    {
        for (const auto& element : elements)
            list.insert(list.begin() + std::ptrdiff_t(start++), element);
    }
};

// Marks the timed stages of start-up and loading; in this app it times nothing and makes no task.
class TaskTracker
{
public:
    struct Task
    {
    };
    using TaskScope = std::unique_ptr<Task>;
    static TaskScope StartTask(const char* = nullptr) { return nullptr; }
    static TaskScope StartTaskSection(const char*, const char* = nullptr) { return nullptr; }
    static void StopTask(Task*) {}
};

} // namespace quillmere
