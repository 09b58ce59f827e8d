#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace engine
{

// Work from other threads reaches app code only through here: posted work runs on the main thread in the
// frame's I/O stage, in the order it was posted.
class MainThread
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static void Post(std::function<void()> work);
    // Ends the main thread's wait (WaitForWork) as a post does, but with no work: for what only needs the
    // loop awake to look for itself (a socket that became readable).
    static void Wake();
    // Whether posted work waits to run.
    static bool HasWork();
    // Runs the work posted so far; answers how many pieces ran.
    static std::size_t RunPending();
    // Blocks the calling thread until work is posted (or is already waiting) or the time comes.
    static void WaitForWork(TimePoint until);
    // The same for a thread that sleeps in a wait of its own (a window's wait for its events): `sleep` blocks
    // until the time given or until the waker (SetWaker) ends it, which a post does while it sleeps.
    static void WaitForWork(TimePoint until, const std::function<void(TimePoint)>& sleep);
    // What ends a `sleep` of WaitForWork from another thread; none to clear. Clearing waits for a waker that
    // is running.
    static void SetWaker(std::function<void()> waker);
    static bool IsCurrent();
    // Makes the calling thread the main thread (the engine does this when it starts).
    static void Bind();
};

// While any scope is open, the virtual clock of tests holds still, so that a request or a load takes no
// game time. Real clocks ignore it.
class PendingWork
{
public:
    class Scope
    {
    public:
        Scope();
        Scope(Scope&& other) noexcept;
        Scope& operator=(Scope&& other) noexcept;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();
        void End();

    private:
        bool open_ = true;
    };

    static Scope Begin() { return Scope(); }
    static int Count();
};

} // namespace engine
