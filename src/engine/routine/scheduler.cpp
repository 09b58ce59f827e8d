/*
 * Runs routines step by step from one shared list. Start runs a routine at once up to its first
 * wait; RunFrame and RunEndOfFrame later resume those whose wait is met. On suspending, a routine
 * leaves its wait and the handle to resume on its top-level RoutineState, so nested routines
 * continue where they stopped. An ended routine is first only marked finished, and Compact drops
 * it from the list afterwards. The list has no lock, so calls must come from one thread.
 */
#include "engine/routine/scheduler.h"

#include "engine/base/log.h"
#include "engine/base/time.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine
{

namespace detail
{
struct RoutineState
{
    std::uint64_t order = 0;
    // The outermost coroutine, owned by this state since Start released it from its Routine.
    Routine::Handle top;
    // Only compared as an address, never followed.
    const Object* owner = nullptr;
    Wait wait;
    // The innermost suspended coroutine, which differs from `top` while a nested routine waits.
    std::coroutine_handle<> resume;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;

    ~RoutineState()
    {
        if (top)
            top.destroy();
    }
};

void Suspend(RoutineState& root, std::coroutine_handle<> handle, Wait wait)
{
    // Durations become deadlines here, when the wait begins: WaitSeconds{2} at game time 10 is due
    // at 12.
    wait.frame = Time::FrameCount();
    if (wait.kind == WaitKind::GameTime)
        wait.until += Time::GameTime();
    else if (wait.kind == WaitKind::RealTime)
        wait.until += Time::RealtimeSinceStartup();
    root.wait = std::move(wait);
    root.resume = handle;
}

Wait MakeWait(NextFrame)
{
    return {.kind = WaitKind::NextFrame};
}
Wait MakeWait(EndOfFrame)
{
    return {.kind = WaitKind::EndOfFrame};
}
Wait MakeWait(WaitSeconds wait)
{
    return {.kind = WaitKind::GameTime, .until = wait.seconds};
}
Wait MakeWait(WaitRealSeconds wait)
{
    return {.kind = WaitKind::RealTime, .until = wait.seconds};
}
Wait MakeWait(WaitUntil wait)
{
    return {.kind = WaitKind::Until, .condition = std::move(wait.condition)};
}
Wait MakeWait(WaitWhile wait)
{
    return {.kind = WaitKind::While, .condition = std::move(wait.condition)};
}
Wait MakeWait(const RoutineHandle& other)
{
    // Held weakly, so waiting for a routine does not keep its state alive.
    return {.kind = WaitKind::Routine, .other = other.State()};
}

bool IsOver(const Wait& wait)
{
    if (wait.kind != WaitKind::Routine)
        return false;
    auto other = wait.other.lock();
    // A state that is gone counts as ended, as does an empty handle.
    return !other || other->finished;
}
} // namespace detail

using detail::RoutineState;
using detail::WaitKind;

namespace
{
struct SchedulerState
{
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::uint64_t nextOrder = 0;
};

SchedulerState& State()
{
    static SchedulerState state;
    return state;
}

bool Ready(const detail::Wait& wait)
{
    // A wait begun in frame 7 is due in frame 8 at the earliest, even if its condition already
    // holds. The exception is a wait for a routine that has ended meanwhile.
    if (Time::FrameCount() <= wait.frame)
        return wait.kind == WaitKind::Routine && detail::IsOver(wait);
    switch (wait.kind)
    {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::EndOfFrame:
        // Left to the end-of-frame pass, which looks at the kind alone.
        return false;
    case WaitKind::GameTime:
        return Time::GameTime() >= wait.until;
    case WaitKind::RealTime:
        return Time::RealtimeSinceStartup() >= wait.until;
    case WaitKind::Until:
        return wait.condition();
    case WaitKind::While:
        return !wait.condition();
    case WaitKind::Routine:
        return detail::IsOver(wait);
    }
    return true;
}

void Finish(RoutineState& state)
{
    // Marked finished, and `top` emptied, before the frame is destroyed: a destructor that stops
    // this same routine then returns early instead of destroying it twice.
    state.finished = true;
    state.wait = {};
    if (auto top = std::exchange(state.top, {}))
        top.destroy(); // runs the destructors of its locals: scope guards clear their flags here
}

// Resumes one routine and settles what it left behind: its end, its exception, or a stop asked meanwhile.
void Step(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> where)
{
    state->running = true;
    // Cleared before resuming, because the coroutine records its next wait here through Suspend.
    state->wait = {};
    where.resume(); // a routine's exception is kept in its promise, never thrown here
    state->running = false;
    // A nested routine's end hands control to its awaiter, so only the top one's end finishes the
    // whole. Likewise a nested exception is rethrown in the awaiter and is logged here only if
    // nothing caught it.
    if (state->top && state->top.done())
    {
        if (auto error = state->top.promise().error)
        {
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& e)
            {
                Log::Error(std::string("A routine ended by an exception: ") + e.what());
            }
            catch (...)
            {
                Log::Error("A routine ended by an exception.");
            }
        }
        Finish(*state);
    }
    else if (state->stopRequested)
        Finish(*state);
}

void RequestStop(RoutineState& state)
{
    if (state.finished)
        return;
    // A coroutine must be suspended to be destroyed, so one that stops itself runs on to its next
    // wait and Step finishes it there.
    if (state.running)
        state.stopRequested = true;
    else
        Finish(state);
}

void Compact()
{
    auto& routines = State().routines;
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void RunWhere(bool endOfFrame)
{
    auto& routines = State().routines;
    // Routines started during the pass have already taken their first step in Start and are left
    // for the next pass. The second bound covers a StopAll inside a step, which shortens the list.
    std::size_t count = routines.size();
    for (std::size_t i = 0; i < count && i < routines.size(); ++i)
    {
        // Copied, as a step may grow the list and move its elements.
        auto state = routines[i];
        if (state->finished || state->running || !state->resume)
            continue;
        bool due = endOfFrame ? state->wait.kind == WaitKind::EndOfFrame : Ready(state->wait);
        if (due)
            Step(state, state->resume);
    }
    Compact();
}
} // namespace

bool RoutineHandle::IsRunning() const
{
    auto state = state_.lock();
    return state && !state->finished;
}

void RoutineHandle::Stop()
{
    if (auto state = state_.lock())
        RequestStop(*state);
}

RoutineHandle Scheduler::Start(Routine routine, const Object* owner)
{
    auto state = std::make_shared<RoutineState>();
    state->order = ++State().nextOrder;
    state->owner = owner;
    state->top = routine.Release();
    if (!state->top)
        return {};
    // Needed before the first step: every co_await copies this pointer into its awaiter, and
    // nested routines inherit it.
    state->top.promise().root = state.get();
    State().routines.push_back(state);
    // A routine that never waits has ended by the time Start returns, so its handle reports it as
    // not running.
    Step(state, state->top);
    return RoutineHandle(state);
}

void Scheduler::StopOwnedBy(const Object* owner)
{
    // Copy first: finishing a routine runs destructors that may start or stop others.
    auto routines = State().routines;
    for (auto& state : routines)
        if (state->owner == owner)
            RequestStop(*state);
}

void Scheduler::RunFrame()
{
    RunWhere(false);
}
void Scheduler::RunEndOfFrame()
{
    RunWhere(true);
}

// Counts suspended routines too, and leaves out finished ones still awaiting Compact.
std::size_t Scheduler::RunningCount()
{
    return static_cast<std::size_t>(std::count_if(State().routines.begin(), State().routines.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

double Scheduler::SecondsUntilDue()
{
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& state : State().routines)
    {
        if (state->finished || !state->resume)
            continue;
        const detail::Wait& wait = state->wait;
        switch (wait.kind)
        {
        case WaitKind::GameTime:
            // At scale 0 game time stands still, so such a wait has no due time. Otherwise game
            // seconds become real ones: 2 left at scale 0.5 take 4. An overdue wait gives 0, and
            // no timed wait at all gives infinity.
            if (Time::TimeScale() > 0)
                soonest =
                    std::min(soonest, std::max(0.0, (wait.until - Time::GameTime()) / Time::TimeScale()));
            break;
        case WaitKind::RealTime:
            soonest = std::min(soonest, std::max(0.0, wait.until - Time::RealtimeSinceStartup()));
            break;
        case WaitKind::None:
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
        case WaitKind::Until:
        case WaitKind::While:
        case WaitKind::Routine:
            break;
        }
    }
    return soonest;
}

// Resumes nothing and ignores the frame in which a wait began. Conditions are called here in
// addition to the calls in Ready, so they must bear being asked more than once a frame.
bool Scheduler::AnyWaitMet()
{
    auto& routines = State().routines;
    for (std::size_t i = 0; i < routines.size(); ++i)
    {
        auto state = routines[i]; // held: a condition may start or stop routines
        if (state->finished || state->running || !state->resume)
            continue;
        const detail::Wait& wait = state->wait;
        switch (wait.kind)
        {
        case WaitKind::Until:
            if (wait.condition())
                return true;
            break;
        case WaitKind::While:
            if (!wait.condition())
                return true;
            break;
        case WaitKind::Routine:
            if (detail::IsOver(wait))
                return true;
            break;
        case WaitKind::None:
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
        case WaitKind::GameTime:
        case WaitKind::RealTime:
            break;
        }
    }
    return false;
}

void Scheduler::StopAll()
{
    // A copy, since destructors may start routines; those are not in it and keep running. A
    // routine that calls this itself ends after its current step.
    auto routines = State().routines;
    for (auto& state : routines)
        RequestStop(*state);
    Compact();
}

} // namespace engine
