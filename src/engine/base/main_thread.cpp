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
std::atomic<std::thread::id> mainId{std::this_thread::get_id()};
std::atomic<int> pending{0};
} // namespace

void MainThread::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(queueMutex);
        queue.push_back(std::move(work));
    }
    posted.notify_one();
}

void MainThread::WaitForWork(std::chrono::steady_clock::time_point until)
{
    std::unique_lock lock(queueMutex);
    posted.wait_until(lock, until, [] { return !queue.empty(); });
}

void MainThread::RunPending()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(queue);
    }
    for (auto& work : batch)
        work();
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
    if (std::exchange(open_, false))
        --pending;
}
int PendingWork::Count()
{
    return pending.load();
}

} // namespace engine
