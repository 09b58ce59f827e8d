#pragma once

#include <functional>

namespace quillmere
{

// One progress output: the value last reported, passed on to an outer sink when there is one.
class ProgressReporter
{
public:
    using Sink = std::function<void(float)>;

    // Reports the initial value to the sink at once.
    ProgressReporter(Sink sink, float initial);
    virtual ~ProgressReporter() = default;

    virtual void Report(float value);
    float Progress = 0;

protected:
    Sink sink_;
};

// A share of a parent output: each report replaces this reporter's earlier contribution (Weight x value)
// to the parent, so that chunks reported one after another fill the parent's range in turn.
class WeightedProgressReporter : public ProgressReporter
{
public:
    WeightedProgressReporter(ProgressReporter& parent, float weight);

    void Report(float value) override;
    float Weight = 0;
    float Value = 0;

private:
    ProgressReporter& parent_;
};

} // namespace quillmere
