/*
 * Turns frame times into a frame-rate text over a sliding window.
 */
#include "core/logging/fps_display.h"

#include "engine/base/time.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace quillmere
{

void FpsDisplay::Update()
{
    AddFrame(engine::Time::DeltaTime());
}

void FpsDisplay::AddFrame(float deltaTime)
{
    deltaBuffer_.push_back(deltaTime);
    if (static_cast<int>(deltaBuffer_.size()) > bufferSize_)
        deltaBuffer_.pop_front();
    double average = std::accumulate(deltaBuffer_.begin(), deltaBuffer_.end(), 0.0) /
                     static_cast<double>(deltaBuffer_.size());
    char buffer[32];
    // Times are averaged, not rates: frames of 0.02 s and 0.04 s average 0.03 s and show "FPS:
    // 033". A zero average shows 000 instead of dividing by zero.
    std::snprintf(buffer, sizeof buffer, "FPS: %03ld", average > 0 ? std::lround(1.0 / average) : 0L);
    text_ = buffer;
}

} // namespace quillmere
