#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine
{

namespace detail
{
struct RoutineState;
}

// What a waiting routine waits for. Every wait but a finished routine lasts at least until the next frame.
struct NextFrame
{
};
struct EndOfFrame
{
};
// Scaled game time: stops while the game is paused.
struct WaitSeconds
{
    double seconds;
};
struct WaitRealSeconds
{
    double seconds;
};
struct WaitUntil
{
    std::function<bool()> condition;
};
struct WaitWhile
{
    std::function<bool()> condition;
};

// A step-wise routine: a C++20 coroutine resumed by the engine once per frame while it waits. It is lazy:
// nothing runs until it is started by a component (Component::StartRoutine) or awaited by another routine,
// which then runs it to its end as a part of itself. Pass arguments by value, and never make a capturing
// lambda a routine: the routine outlives the lambda object.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a part of the awaiting one; its exception passes on to the awaiter.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume();

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Destroy()
    {
        if (handle_)
            std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

// Refers to a started routine: tells whether it runs, stops it, and can be awaited until it ends.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop();
    void Reset() { state_.reset(); }

    const std::weak_ptr<detail::RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail
{
enum class WaitKind
{
    None,
    NextFrame,
    EndOfFrame,
    GameTime,
    RealTime,
    Until,
    While,
    Routine
};

struct Wait
{
    WaitKind kind = WaitKind::None;
    std::int64_t frame = 0; // the frame in which the wait began
    double until = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;
};

// Suspends the routine whose frame is `handle` with the given wait, recorded on its top-level state.
void Suspend(RoutineState& root, std::coroutine_handle<> handle, Wait wait);

template <class W>
struct WaitAwaiter
{
    RoutineState* root;
    Wait wait;
    bool await_ready() const noexcept;
    // The static analyzer does not run the initialiser of a promise in a coroutine frame, so it takes root
    // for garbage: root starts null and the scheduler sets it before the routine first runs.
    void await_suspend(std::coroutine_handle<> handle)
    {
        Suspend(*root, handle, std::move(wait)); // NOLINT(clang-analyzer-core.CallAndMessage): root is set
    }
    void await_resume() const noexcept {}
};
Wait MakeWait(NextFrame);
Wait MakeWait(EndOfFrame);
Wait MakeWait(WaitSeconds wait);
Wait MakeWait(WaitRealSeconds wait);
Wait MakeWait(WaitUntil wait);
Wait MakeWait(WaitWhile wait);
Wait MakeWait(const RoutineHandle& other);
// Only a wait for a routine that has already ended is over before it begins.
bool IsOver(const Wait& wait);

template <class W>
bool WaitAwaiter<W>::await_ready() const noexcept
{
    return IsOver(wait);
}
} // namespace detail

struct Routine::promise_type
{
    detail::RoutineState* root = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept
        {
            auto next = handle.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class W>
        requires requires(W w) { detail::MakeWait(w); }
    detail::WaitAwaiter<W> await_transform(const W& wait)
    {
        return {root, detail::MakeWait(wait)};
    }
    Routine& await_transform(Routine& child)
    {
        if (child.handle_)
            child.handle_.promise().root = root;
        return child;
    }
    Routine&& await_transform(Routine&& child)
    {
        if (child.handle_)
            // NOLINTNEXTLINE(clang-analyzer-core.uninitialized.Assign): root is set (see WaitAwaiter)
            child.handle_.promise().root = root;
        return std::move(child);
    }
    detail::WaitAwaiter<RoutineHandle> await_transform(const RoutineHandle& other)
    {
        return {root, detail::MakeWait(other)};
    }
};

inline std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept
{
    handle_.promise().continuation = awaiting;
    return handle_;
}

inline void Routine::await_resume()
{
    if (handle_ && handle_.promise().error)
        std::rethrow_exception(handle_.promise().error);
}

} // namespace engine
