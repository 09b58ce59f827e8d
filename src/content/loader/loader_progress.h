#pragma once

#include <functional>
#include <memory>

namespace quillmere
{

// A progress holder: the last value reported. Hand `Sink()` to an operation that reports progress.
class LoaderProgress
{
public:
    float Progress = 0;

    void Report(float value) { Progress = value; }
    // Reports into this holder for as long as `holder` lives.
    static std::function<void(float)> Sink(const std::shared_ptr<LoaderProgress>& holder)
    {
        std::weak_ptr<LoaderProgress> weak = holder;
        return [weak](float value)
        {
            if (auto alive = weak.lock())
                alive->Report(value);
        };
    }
};

} // namespace quillmere
