/*
 * Keeps the last progress value and forwards it, either to a sink or, scaled by a weight, to a
 * parent reporter.
 */
#include "content/episode/progress_reporter.h"

namespace quillmere
{

ProgressReporter::ProgressReporter(Sink sink, float initial) : Progress(initial), sink_(std::move(sink))
{
    if (sink_)
        sink_(initial);
}

void ProgressReporter::Report(float value)
{
    Progress = value;
    if (sink_)
        sink_(value);
}

// Starts from the parent's progress at this moment, so create the next chunk's reporter after the
// previous one has finished. The parent must outlive it.
WeightedProgressReporter::WeightedProgressReporter(ProgressReporter& parent, float weight)
    : ProgressReporter(nullptr, parent.Progress),
      Weight(weight),
      parent_(parent)
{
}

void WeightedProgressReporter::Report(float value)
{
    // With the parent at 0.5 and weight 0.25, Report(0.4) gives 0.5 - 0 + 0.1 = 0.6, then
    // Report(1) gives 0.6 - 0.1 + 0.25 = 0.75.
    const float parentValue = Progress - Value + Weight * value;
    Value = Weight * value;
    Progress = parentValue;
    parent_.Report(parentValue);
}

} // namespace quillmere
