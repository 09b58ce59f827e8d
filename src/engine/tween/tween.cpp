/*
 * Implements the handle as thin writes into a shared core, which the stepping code reads later. An
 * empty handle takes these calls without effect and counts as finished when waited on. Pause and
 * Cancel only set flags, while Complete writes the final value and runs the handlers inside the
 * call.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_step.h"

namespace engine
{

Tween& Tween::SetEase(Ease ease)
{
    if (core_)
    {
        core_->ease = ease;
        // A curve left in place would win, as the step prefers it to the named easing.
        core_->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve)
{
    if (core_)
    {
        core_->ease = Ease::Curve;
        core_->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (core_)
        core_->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    if (core_)
    {
        // Any negative count means endless, not just -1.
        core_->loops = count == 0 ? 1 : count;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore)
{
    if (core_)
        core_->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(Handle<Object> target)
{
    if (core_)
    {
        // Read before the handle is moved away. The flag later tells a destroyed target from one
        // that was never set.
        core_->hasTarget = static_cast<bool>(target);
        core_->target = std::move(target);
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (core_)
        core_->relative = relative;
    return *this;
}

Tween& Tween::From()
{
    if (core_)
        core_->reversed = true;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> handler)
{
    if (core_)
        core_->onUpdate = std::move(handler);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler)
{
    if (core_)
        core_->onComplete = std::move(handler);
    return *this;
}

void Tween::Pause()
{
    if (core_)
        core_->paused = true;
}

void Tween::Resume()
{
    if (core_)
        core_->paused = false;
}

void Tween::Cancel()
{
    if (core_)
        core_->active = false;
}

void Tween::Complete()
{
    if (core_)
        detail::CompleteTween(*core_);
}

namespace
{
// Takes the core by value so that the coroutine keeps it alive, even if the Tween it was asked
// through is gone by then. A paused tween keeps its waiter waiting.
Routine WaitForTween(std::shared_ptr<detail::TweenCore> core)
{
    if (!core || !core->active)
        co_return;
    co_await WaitUntil{[core] { return !core->active; }};
}
} // namespace

Routine Tween::Wait() const
{
    return WaitForTween(core_);
}

Tween::operator WaitUntil() const
{
    return WaitUntil{[core = core_] { return !core || !core->active; }};
}

} // namespace engine
