#include "engine/io/worker_pool.h"

#include <SDL.h>

namespace engine
{
namespace
{
thread_local const std::atomic<bool>* currentStopping = nullptr;
}

bool WorkerPool::CurrentIsStopping()
{
    return currentStopping && currentStopping->load();
}

WorkerPool::WorkerPool(int threads)
{
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool()
{
    Stop();
}

void WorkerPool::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        stoppingFlag_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& thread : threads_)
        if (thread.joinable())
            thread.join();
}

void WorkerPool::Run(std::function<void()> work)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerPool::Loop()
{
    currentStopping = &stoppingFlag_;
    for (;;)
    {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                break;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
    // SDL keeps per-thread data (the text of its last error, which a picture that fails to decode sets) and
    // frees it by itself only on threads it started.
    SDL_TLSCleanup();
}

WorkerPool& WorkerPool::Network()
{
    static WorkerPool pool(4);
    return pool;
}

WorkerPool& WorkerPool::Disk()
{
    static WorkerPool pool(2);
    return pool;
}

} // namespace engine
