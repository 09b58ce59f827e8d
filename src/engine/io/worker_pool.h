#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

// A few threads that run queued work in order of arrival. Stopping (or destruction) runs no further queued
// work and waits for the work under way; work given to a stopped pool is dropped.
class WorkerPool
{
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Run(std::function<void()> work);
    void Stop();

    // True on a worker whose pool is being destroyed, so that long work (a transfer) can end early.
    static bool CurrentIsStopping();

    // The pools of the engine's I/O: one for transfers, which may wait on the network for long, and one
    // for files, so that a slow server never holds up a bundle load.
    static WorkerPool& Network();
    static WorkerPool& Disk();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    std::atomic<bool> stoppingFlag_{false};
};

} // namespace engine
