#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{

namespace detail
{
// What every tween shares; a value tween adds how it reads and writes its value.
class TweenCore
{
public:
    virtual ~TweenCore() = default;
    // Fixes the start and end values, once the delay has passed.
    virtual void Begin() = 0;
    // Writes the value at eased fraction `eased` of a pass, `offset` whole changes past the start.
    virtual void Apply(float eased, int offset) = 0;

    std::uint64_t id = 0;
    Handle<Object> target;
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    std::function<float(float)> curve;
    LoopType loopType = LoopType::Once;
    int loops = 1;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool reversed = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    std::int64_t createdFrame = 0;
    double elapsed = 0;
    bool begun = false;
    bool active = true;
    bool paused = false;
};
} // namespace detail

// A running change of a value over time, driven once a frame in the tween stage by game time (or by
// unscaled time when it ignores the time scale). Tween is a handle: copies refer to the same tween, and it
// goes on whether or not anyone keeps one. Setters apply until the tween begins (after its delay) and
// return the handle, so that options chain. A tween whose target is destroyed ends quietly: no further
// updates and no completion.
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // A curve of the caller's: eased = curve(t) for t in [0, 1].
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // `count` passes of the duration each (-1: for ever; 0 counts as 1). Once ignores the count.
    Tween& SetLoops(int count, LoopType type);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Ties the tween to an object: looked up and cancelled with it, ended when it is destroyed.
    Tween& SetTarget(Handle<Object> target);
    // The end value is added to the value at the start.
    Tween& SetRelative(bool relative = true);
    // Runs backwards: from the end value to the start one (with no start given: to the current value).
    Tween& From();
    // After each step's value is written.
    Tween& OnUpdate(std::function<void()> handler);
    // Once, when the last pass ends or the tween is completed; never after a cancel.
    Tween& OnComplete(std::function<void()> handler);

    void Pause();
    void Resume();
    // Stops where it is, without completion.
    void Cancel();
    // Jumps to the final value (for an endless tween, the end of the present pass) and completes.
    void Complete();

    bool IsActive() const { return core_ && core_->active; }
    bool IsPaused() const { return core_ && core_->paused; }
    std::uint64_t Id() const { return core_ ? core_->id : 0; }
    Object* Target() const { return core_ ? core_->target.Get() : nullptr; }
    float Duration() const { return core_ ? core_->duration : 0; }

    // Ends when the tween completes or is cancelled; at once when it already has.
    Routine Wait() const;
    // So that a routine can `co_await Tweens::Move(...)` directly.
    operator WaitUntil() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

} // namespace engine
