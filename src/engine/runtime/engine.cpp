#include "engine/runtime/engine.h"

#include "engine/base/heap.h"
#include "engine/base/main_thread.h"
#include "engine/base/redraw.h"
#include "engine/input/input.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene_manager.h"

#include <chrono>
#include <thread>

namespace engine
{

Engine::Engine(EngineOptions options) : options_(options)
{
    instance_ = this;
    MainThread::Bind();
    Time::Reset();
    Input::Reset();
    if (options_.virtualClock)
    {
        virtualClock_ = std::make_shared<VirtualClock>(options_.virtualStep);
        Time::SetClock(virtualClock_);
    }
    else
        Time::SetClock(std::make_shared<RealClock>());
    Redraw::Request();
}

Engine::~Engine()
{
    SceneManager::Shutdown();
    Scheduler::StopAll();
    MainThread::RunPending();
    Time::SetClock(std::make_shared<RealClock>());
    if (instance_ == this)
        instance_ = nullptr;
}

Subscription Engine::OnStage(FrameStage stage, std::function<void()> work)
{
    return stages_[static_cast<int>(stage)].Subscribe(std::move(work));
}

void Engine::RunStage(FrameStage stage)
{
    stages_[static_cast<int>(stage)].Raise();
}

void Engine::Frame()
{
    Time::BeginFrame();
    RunStage(FrameStage::Input);
    MainThread::RunPending();
    SceneManager::ProcessOperations();
    SceneManager::RunStarts();
    SceneManager::RunUpdates();
    Scheduler::RunFrame();
    RunStage(FrameStage::Tweens);
    SceneManager::RunLateUpdates();
    RunStage(FrameStage::Layout);
    if (drawAllowed_ && Redraw::Consume())
    {
        RunStage(FrameStage::Draw);
        ++framesDrawn_;
    }
    Scheduler::RunEndOfFrame();
    Input::EndFrame();
    SceneManager::CollectDestroyed();
    Heap::ReleaseIfRequested();
}

void Engine::SetPaused(bool paused)
{
    if (paused_ == paused)
        return;
    paused_ = paused;
    SceneManager::BroadcastPause(paused);
    PauseChanged.Raise(paused);
}

void Engine::Run()
{
    using Clock = std::chrono::steady_clock;
    const auto frameBudget =
        std::chrono::microseconds(1'000'000 / std::max(1, options_.maximumFramesPerSecond));
    // A frame's budget is slept out, unless another thread posts work (an answer, a file read): then an early
    // frame comes once a quarter of the budget has passed, so that a chain of requests does not wait up to a
    // whole frame for each answer. An early frame does everything but draw; the frames that may draw keep to
    // the budget's beat, so the screen changes at most at the frame rate however often work is posted.
    const auto shortest = frameBudget / 4;
    auto nextRegular = Clock::now();
    while (!quitRequested_)
    {
        const auto began = Clock::now();
        drawAllowed_ = began + shortest / 2 >= nextRegular;
        if (drawAllowed_)
            nextRegular = began + frameBudget;
        Frame();
        std::this_thread::sleep_until(began + shortest);
        MainThread::WaitForWork(nextRegular);
    }
    drawAllowed_ = true;
    SceneManager::BroadcastQuit();
    Quitting.Raise();
}

} // namespace engine
