#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine
{

// Where a frame's time comes from. The app runs on the real clock; tests and journeys on a virtual one.
class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds of real time that passed since the previous call (the first call answers 0).
    virtual double Advance() = 0;
    // The calendar time (UTC) that corresponds to the clock's present.
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class RealClock final : public Clock
{
public:
    double Advance() override;
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

// Moves by a fixed step each frame, but holds still while any PendingWork scope is open, so that a request,
// a decode or a load costs no game time and a run repeats exactly.
class VirtualClock final : public Clock
{
public:
    explicit VirtualClock(double step = 1.0 / 60.0,
                          std::chrono::system_clock::time_point start = std::chrono::system_clock::time_point{
                              std::chrono::seconds{1798761600}}); // 2027-01-01T00:00:00Z
    double Advance() override;
    std::chrono::system_clock::time_point Now() const override;
    void Skip(double seconds) { skip_ += seconds; }
    void SetStep(double step) { step_ = step; }
    double Elapsed() const { return elapsed_; }

private:
    double step_;
    double elapsed_ = 0;
    double skip_ = 0;
    bool first_ = true;
    std::chrono::system_clock::time_point start_;
};

// The times of the current frame. Game time is scaled and stops while paused (time scale 0); unscaled time
// ignores the scale; real time also counts frames that the loop skipped.
class Time
{
public:
    static float DeltaTime() { return state_.delta; }
    static float UnscaledDeltaTime() { return state_.unscaledDelta; }
    static double GameTime() { return state_.time; }
    static double UnscaledTime() { return state_.unscaledTime; }
    static double RealtimeSinceStartup() { return state_.realtime; }
    static std::int64_t FrameCount() { return state_.frame; }
    static float TimeScale() { return state_.scale; }
    static void SetTimeScale(float scale) { state_.scale = scale < 0 ? 0 : scale; }
    static std::chrono::system_clock::time_point UtcNow();

    // The engine loop only.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& CurrentClock();
    static void BeginFrame();
    static void Reset();

    // Longest step a single frame may take in game time, so a stall does not jump the story ahead.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

private:
    struct State
    {
        float delta = 0;
        float unscaledDelta = 0;
        double time = 0;
        double unscaledTime = 0;
        double realtime = 0;
        std::int64_t frame = 0;
        float scale = 1;
    };
    static State state_;
};

} // namespace engine
