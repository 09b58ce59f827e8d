#pragma once

#include "engine/base/event.h"
#include "engine/base/time.h"

#include <functional>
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

struct EngineOptions
{
    // Tests and journeys: a clock that moves by a fixed step and holds still while work is pending.
    bool virtualClock = false;
    double virtualStep = 1.0 / 60.0;
    // The real loop sleeps when idle so that a still screen costs next to nothing; frames are capped to this.
    int maximumFramesPerSecond = 60;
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
    void RunStage(FrameStage stage);

    static inline Engine* instance_ = nullptr;
    EngineOptions options_;
    std::shared_ptr<VirtualClock> virtualClock_;
    Event<> stages_[4];
    bool quitRequested_ = false;
    bool paused_ = false;
    long framesDrawn_ = 0;
    // Run clears it for a frame that comes early, before a frame's budget has passed since the last drawing.
    bool drawAllowed_ = true;
};

} // namespace engine
