/*
 * Works out where a tween stands from its total elapsed time and writes the value for that point,
 * so value errors don't add up from step to step. AdvanceTween moves the clock, waits out the
 * delay, then begins, locates, writes and finishes; CompleteTween takes the same path with a
 * position at the end of a pass. Handlers run in between and may cancel the tween or lose its
 * target, so both are checked again before finishing.
 */
#include "engine/tween/tween_step.h"

#include <cmath>
#include <utility>

namespace engine::detail
{
namespace
{

struct Position
{
    int pass = 0;
    float fraction = 0; // within the pass
    bool finished = false;
};

int PassCount(const TweenCore& tween)
{
    return tween.loopType == LoopType::Once ? 1 : tween.loops;
}

// With a duration of 2 and 3 passes, 5 seconds played gives pass 2 at 0.5, and 6 or more gives
// pass 2 at 1, finished. A duration of zero finishes at once, even for an endless tween.
Position Locate(const TweenCore& tween, double played)
{
    int passes = PassCount(tween);
    if (tween.duration <= 0)
        return {passes > 0 ? passes - 1 : 0, 1, true};
    double whole = std::floor(played / tween.duration);
    if (passes > 0 && whole >= passes)
        return {passes - 1, 1, true};
    return {static_cast<int>(whole), static_cast<float>((played - whole * tween.duration) / tween.duration),
            false};
}

void Write(TweenCore& tween, Position at)
{
    // Odd passes run back, so a ping-pong of two passes finishes on the start value.
    bool backwards = tween.loopType == LoopType::PingPong && at.pass % 2 == 1;
    float t = backwards ? 1 - at.fraction : at.fraction;
    float eased = tween.curve ? tween.curve(t) : Evaluate(tween.ease, t);
    tween.Apply(eased, tween.loopType == LoopType::Incremental ? at.pass : 0);
    if (tween.onUpdate)
        tween.onUpdate();
}

void Finish(TweenCore& tween)
{
    // Cleared before the handler runs, so a Complete called from inside it returns at once. Moving
    // the handler out also keeps it from running twice.
    tween.active = false;
    if (auto done = std::exchange(tween.onComplete, nullptr))
        done();
}

} // namespace

bool TargetLost(const TweenCore& tween)
{
    return tween.hasTarget && !tween.target;
}

void AdvanceTween(TweenCore& tween, double seconds)
{
    if (!tween.active)
        return;
    // Comes before anything that reads or writes the value, as getters and setters may hold a
    // plain pointer to the target.
    if (TargetLost(tween))
    {
        tween.active = false;
        return;
    }
    if (tween.paused)
        return;
    // Time past the delay is not lost: with a delay of 1, a step from 0.9 to 1.1 plays 0.1.
    tween.elapsed += seconds;
    if (tween.elapsed < tween.delay)
        return;
    if (!tween.begun)
    {
        tween.begun = true;
        tween.Begin();
    }
    Position at = Locate(tween, tween.elapsed - tween.delay);
    Write(tween, at);
    if (at.finished && tween.active && !TargetLost(tween))
        Finish(tween);
}

void CompleteTween(TweenCore& tween)
{
    if (!tween.active)
        return;
    if (TargetLost(tween))
    {
        tween.active = false;
        return;
    }
    if (!tween.begun)
    {
        tween.begun = true;
        tween.Begin();
    }
    Position at;
    // An endless tween has no last pass, so the present one is ended. Its delay may still be
    // running, and max then keeps the pass at 0.
    if (PassCount(tween) > 0)
        at = {PassCount(tween) - 1, 1, true};
    else
        at = {Locate(tween, std::max(0.0, tween.elapsed - tween.delay)).pass, 1, true};
    Write(tween, at);
    if (tween.active && !TargetLost(tween))
        Finish(tween);
}

} // namespace engine::detail
