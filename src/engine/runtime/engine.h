#pragma once

#include "engine/base/event.h"
#include "engine/base/time.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>

namespace engine
{

// The places in a frame where other parts of the engine plug in. A frame runs: input, finished I/O, scene
// loads, start, update, routines, tweens, late update, layout, draw (only when something visible changed),
// end-of-frame waits, destruction.
enum class FrameStage
{
    Input,
    Tweens,
    Layout,
    Draw
};

// The clock a deadline is read on: game time (scaled), unscaled time or real time.
enum class Timeline
{
    Game,
    Unscaled,
    Real
};

struct EngineOptions
{
    // Tests and journeys: a clock that moves by a fixed step and holds still while work is pending.
    bool virtualClock = false;
    double virtualStep = 1.0 / 60.0;
    // The real loop sleeps when idle so that a still screen costs next to nothing; frames are capped to this.
    int maximumFramesPerSecond = 60;
    // While nothing is due the real loop still runs this many frames a second, for what routines wait for on
    // a condition (a flag set elsewhere). A deadline polled frame by frame tells the loop with FrameDueAt.
    int idleFramesPerSecond = 4;
};

class Engine
{
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every scene and stops every routine.
    ~Engine();

    static Engine* Instance() { return instance_; }

    void Frame();
    // Runs frames until a quit is asked for, then tells every component.
    void Run();
    void RequestQuit() { quitRequested_ = true; }
    // Asks for the next frame at the frame rate; without it the real loop sleeps while nothing is due. Safe
    // from any thread, but another thread should post its work instead, which wakes the loop.
    void RequestFrame() { frameWanted_ = true; }
    // How the real loop sleeps until the time given (or until posted work wakes it); a display that has
    // events to wait for sets its own. None restores the plain wait for posted work.
    // For what polls a deadline frame by frame (a timer read in Update, a routine that compares the time
    // between frames): the next frame comes no later than `time` on `timeline`. Asked anew in every frame
    // that still polls; game time that stands still (time scale 0) brings no frame.
    static void FrameDueAt(Timeline timeline, double time);
    void SetSleep(std::function<void(std::chrono::steady_clock::time_point)> sleep);
    bool QuitRequested() const { return quitRequested_; }

    // Losing focus is a pause; every active component hears of it.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    [[nodiscard]] Subscription OnStage(FrameStage stage, std::function<void()> work);

    long FramesDrawn() const { return framesDrawn_; }
    VirtualClock* Virtual() const { return virtualClock_.get(); }
    const EngineOptions& Options() const { return options_; }

    Event<bool> PauseChanged;
    Event<> Quitting;

private:
    // Frames run at the frame rate after the last one in which anything happened (half a second at 60 frames
    // a second), for what that sets off: a routine that waits frame by frame for a short pause, or what an
    // update does in the next frame.
    static constexpr int GraceFrames = 30;

    void RunStage(FrameStage stage);
    std::chrono::steady_clock::time_point NextFrameDue(std::chrono::steady_clock::time_point began,
                                                       std::chrono::steady_clock::time_point regular) const;

    static inline Engine* instance_ = nullptr;
    // In real time since start-up; what this frame asked for with FrameDueAt.
    static inline double frameDueAt_ = std::numeric_limits<double>::infinity();
    EngineOptions options_;
    std::shared_ptr<VirtualClock> virtualClock_;
    Event<> stages_[4];
    bool quitRequested_ = false;
    bool paused_ = false;
    long framesDrawn_ = 0;
    // Run clears it for a frame that comes early, before a frame's budget has passed since the last drawing.
    bool drawAllowed_ = true;
    std::atomic<bool> frameWanted_ = false;
    int quietFrames_ = 0;
    std::function<void(std::chrono::steady_clock::time_point)> sleep_;
};

} // namespace engine
