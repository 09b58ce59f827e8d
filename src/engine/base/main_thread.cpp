/*
 * Queues work from other threads and runs it in batches on the thread that calls RunPending, which
 * can sleep until something arrives. A post or a wake changes the shared state under queueMutex,
 * then ends the sleep through the condition variable, or through the waker if the thread sleeps in
 * a wait of its own. Apart from the queue, an atomic counts the open PendingWork scopes.
 */
#include "engine/base/main_thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine
{
namespace
{
std::mutex queueMutex;
std::condition_variable posted;
std::deque<std::function<void()>> queue;
// Whether the main thread sleeps in a wait of its own, which only the waker ends.
bool sleepingElsewhere = false;
// A wake without work (Wake) that the wait has not yet seen.
bool wakeAsked = false;
std::mutex wakerMutex;
std::function<void()> waker;
std::atomic<std::thread::id> mainId{std::this_thread::get_id()};
std::atomic<int> pending{0};

// Ends the main thread's wait, once the queue or the wake flag says why.
void EndWait(std::unique_lock<std::mutex>& lock)
{
    // Clearing the flag here makes several posts during one sleep call the waker only once.
    const bool wake = std::exchange(sleepingElsewhere, false);
    lock.unlock();
    posted.notify_one();
    if (wake)
    {
        std::lock_guard wakerLock(wakerMutex);
        if (waker)
            waker();
    }
}
} // namespace

void MainThread::Post(std::function<void()> work)
{
    std::unique_lock lock(queueMutex);
    queue.push_back(std::move(work));
    EndWait(lock);
}

void MainThread::Wake()
{
    std::unique_lock lock(queueMutex);
    wakeAsked = true;
    EndWait(lock);
}

bool MainThread::HasWork()
{
    std::lock_guard lock(queueMutex);
    return !queue.empty();
}

void MainThread::WaitForWork(TimePoint until)
{
    std::unique_lock lock(queueMutex);
    posted.wait_until(lock, until, [] { return !queue.empty() || wakeAsked; });
    wakeAsked = false;
}

void MainThread::WaitForWork(TimePoint until, const std::function<void(TimePoint)>& sleep)
{
    {
        std::lock_guard lock(queueMutex);
        // Checked under the same lock that sets sleepingElsewhere, so a post comes either before
        // the check or after the flag, and is not missed. The waker may fire before `sleep` has
        // begun to block, so it must leave something that `sleep` still finds.
        if (!queue.empty() || std::exchange(wakeAsked, false))
            return;
        sleepingElsewhere = true;
    }
    sleep(until);
    std::lock_guard lock(queueMutex);
    sleepingElsewhere = false;
    wakeAsked = false;
}

void MainThread::SetWaker(std::function<void()> wake)
{
    std::lock_guard lock(wakerMutex);
    waker = std::move(wake);
}

std::size_t MainThread::RunPending()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        // Swapped out so that work runs without the lock and may post more; what it posts waits
        // for the next call.
        batch.swap(queue);
    }
    for (auto& work : batch)
        work();
    return batch.size();
}

bool MainThread::IsCurrent()
{
    return std::this_thread::get_id() == mainId.load();
}
void MainThread::Bind()
{
    mainId = std::this_thread::get_id();
}

PendingWork::Scope::Scope()
{
    ++pending;
}
PendingWork::Scope::Scope(Scope&& other) noexcept : open_(std::exchange(other.open_, false)) {}
PendingWork::Scope& PendingWork::Scope::operator=(Scope&& other) noexcept
{
    if (this != &other)
    {
        End();
        open_ = std::exchange(other.open_, false);
    }
    return *this;
}
PendingWork::Scope::~Scope()
{
    End();
}
void PendingWork::Scope::End()
{
    // A moved-from or already ended scope has open_ false, so a scope lowers the count at most
    // once.
    if (std::exchange(open_, false))
        --pending;
}
int PendingWork::Count()
{
    return pending.load();
}

} // namespace engine
