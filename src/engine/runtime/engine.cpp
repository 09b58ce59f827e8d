#include "engine/runtime/engine.h"

#include "engine/base/heap.h"
#include "engine/base/main_thread.h"
#include "engine/base/redraw.h"
#include "engine/input/input.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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

void Engine::FrameDueAt(Timeline timeline, double time)
{
    double due = std::numeric_limits<double>::infinity();
    switch (timeline)
    {
    case Timeline::Game:
        if (Time::TimeScale() > 0)
            due = Time::RealtimeSinceStartup() + (time - Time::GameTime()) / Time::TimeScale();
        break;
    case Timeline::Unscaled:
        due = Time::RealtimeSinceStartup() + (time - Time::UnscaledTime());
        break;
    case Timeline::Real:
        due = time;
        break;
    }
    frameDueAt_ = std::min(frameDueAt_, due);
}

void Engine::Frame()
{
    Time::BeginFrame();
    frameDueAt_ = std::numeric_limits<double>::infinity();
    RunStage(FrameStage::Input);
    bool active = frameWanted_.exchange(false) || !Input::Idle();
    active = MainThread::RunPending() > 0 || active;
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
        active = true;
    }
    Scheduler::RunEndOfFrame();
    Input::EndFrame();
    SceneManager::CollectDestroyed();
    Heap::ReleaseIfRequested();
    active = active || Redraw::Requested() || Tweens::ActiveCount() > 0 || SceneManager::HasFrameWork() ||
             PendingWork::Count() > 0;
    quietFrames_ = active ? 0 : quietFrames_ + 1;
}

void Engine::SetSleep(std::function<void(std::chrono::steady_clock::time_point)> sleep)
{
    sleep_ = std::move(sleep);
}

std::chrono::steady_clock::time_point
Engine::NextFrameDue(std::chrono::steady_clock::time_point began,
                     std::chrono::steady_clock::time_point regular) const
{
    if (quietFrames_ <= GraceFrames || frameWanted_)
        return regular;
    double routineDue = Scheduler::SecondsUntilDue();
    // Only frames move a virtual clock: a routine that waits out its seconds is due at every frame. Deadlines
    // polled on it are left to the idle beat, or the far-off ones (the autosave, the connection test) would
    // keep the loop at the frame rate.
    if (virtualClock_ && std::isfinite(routineDue))
        return regular;
    if (!virtualClock_)
        routineDue = std::min(routineDue, std::max(0.0, frameDueAt_ - Time::RealtimeSinceStartup()));
    // Game and unscaled time move at most a frame's longest step however long the loop slept, so a deadline
    // on them that is further off is reached in steps of that.
    const double idleSeconds = 1.0 / std::max(1, options_.idleFramesPerSecond);
    const double seconds =
        std::isfinite(routineDue)
            ? std::min({routineDue, static_cast<double>(Time::MaximumDeltaTime), idleSeconds})
            : idleSeconds;
    const auto due = began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(seconds));
    return std::max(due, regular);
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
    // A frame's budget is slept out, unless another thread posts work (an answer, a file read) or a routine's
    // wait is met (a flag that another routine set after it looked): then an early frame comes once a
    // sixteenth of the budget has passed, so that a chain of requests, or of routines waiting on each other,
    // does not wait up to a whole frame a step. An early frame does everything but draw; the frames that may
    // draw keep to the budget's beat, so the screen changes at most at the frame rate however often work is
    // posted.
    const auto shortest = frameBudget / 16;
    const auto drawMargin = frameBudget / 8;
    auto nextRegular = Clock::now();
    while (!quitRequested_)
    {
        const auto began = Clock::now();
        drawAllowed_ = began + drawMargin >= nextRegular;
        // A frame that draws a little early keeps the beat: the next is due a whole budget after this one was
        // due, not after it ran.
        if (drawAllowed_)
            nextRegular = std::max(nextRegular, began) + frameBudget;
        Frame();
        std::this_thread::sleep_until(began + shortest);
        if (Scheduler::AnyWaitMet())
            continue;
        // While nothing is due the loop sleeps until the next routine's time, the soonest deadline that this
        // frame polled, or the idle beat; posted work and, with a display, its events end the sleep sooner.
        const auto due = NextFrameDue(began, nextRegular);
        if (sleep_)
            sleep_(due);
        else
            MainThread::WaitForWork(due);
        // Only posted work brings a frame before its budget is out. A wake without work (the remote
        // control's) or a window's event ends an idle sleep, but a loop at the frame rate keeps its beat:
        // what they bring is taken in a frame that may draw, as a person sees it.
        if (!MainThread::HasWork())
            std::this_thread::sleep_until(nextRegular);
    }
    drawAllowed_ = true;
    SceneManager::BroadcastQuit();
    Quitting.Raise();
}

} // namespace engine
