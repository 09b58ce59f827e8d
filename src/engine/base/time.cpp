/*
 * Turns the steps of one replaceable clock into the times of a frame. BeginFrame advances the
 * clock once and adds the step to the real, unscaled and game totals, which stay fixed until the
 * next call.
 */
#include "engine/base/time.h"

#include "engine/base/main_thread.h"

#include <algorithm>

namespace engine
{

Time::State Time::state_;

namespace
{
std::shared_ptr<Clock>& ClockSlot()
{
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}
} // namespace

double RealClock::Advance()
{
    auto now = std::chrono::steady_clock::now();
    if (!started_)
    {
        started_ = true;
        last_ = now;
        return 0;
    }
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

VirtualClock::VirtualClock(double step, std::chrono::system_clock::time_point start)
    : step_(step),
      start_(start)
{
}

double VirtualClock::Advance()
{
    if (first_)
    {
        first_ = false;
        return 0;
    }
    // A skip counts even while time is held still: with a step of 0.5, an open scope and a Skip of
    // 2, the frame gets 2 seconds.
    double step = (PendingWork::Count() > 0 ? 0 : step_) + skip_;
    skip_ = 0;
    elapsed_ += step;
    return step;
}

std::chrono::system_clock::time_point VirtualClock::Now() const
{
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(elapsed_));
}

std::chrono::system_clock::time_point Time::UtcNow()
{
    return ClockSlot()->Now();
}
void Time::SetClock(std::shared_ptr<Clock> clock)
{
    // Must not be null, since the slot is dereferenced without a check.
    ClockSlot() = std::move(clock);
}
Clock& Time::CurrentClock()
{
    return *ClockSlot();
}

void Time::BeginFrame()
{
    double real = ClockSlot()->Advance();
    state_.realtime += real;
    // Only realtime takes the full step: a stall of 2 seconds at scale 0.5 adds 2 to it, 1/3 to
    // unscaled time and 1/6 to game time.
    state_.unscaledDelta = static_cast<float>(std::min<double>(real, MaximumDeltaTime));
    state_.delta = state_.unscaledDelta * state_.scale;
    state_.unscaledTime += state_.unscaledDelta;
    state_.time += state_.delta;
    ++state_.frame;
}

void Time::Reset()
{
    state_ = State{};
}

} // namespace engine
