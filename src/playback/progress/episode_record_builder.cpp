/*
 * Turns the live state in a PlaythroughSnapshot into an EpisodeProgress that can be saved. Build
 * settles the resume position first, because the call stack is trimmed against it, then copies the
 * variables and the rest of the snapshot. BuildFinished runs the same path on an altered copy and
 * afterwards overwrites what marks a position. Nothing is written to storage here.
 */
#include "playback/progress/episode_record_builder.h"

#include "core/logging/smart_debug.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/call_stack.h"
#include "playback/controller/return_point.h"
#include "playback/progress/progress_json.h"

#include <stdexcept>

namespace quillmere
{
namespace
{
// The type string chosen here is what tells a reader of the record how to take the value. Floats
// go through ProgressJson::Number so that they are saved in their short decimal form.
SavedVariable Save(const verdel::Variable& variable)
{
    if (auto* text = dynamic_cast<const verdel::StringVariable*>(&variable))
        return {"string", engine::JsonValue(std::string_view(text->Value()))};
    if (auto* boolean = dynamic_cast<const verdel::BooleanVariable*>(&variable))
        return {"bool", engine::JsonValue(boolean->Value())};
    if (auto* integer = dynamic_cast<const verdel::IntegerVariable*>(&variable))
        return {"int", engine::JsonValue(integer->Value())};
    if (auto* real = dynamic_cast<const verdel::FloatVariable*>(&variable))
        return {"float", ProgressJson::Number(real->Value())};
    throw std::invalid_argument("[PlayerProgress.VariablesToDict] Unsupported variable '" + variable.Key() +
                                "'.");
}
} // namespace

engine::OrderedMap<SavedVariable> EpisodeRecordBuilder::VariablesToDict(const verdel::Flowchart& flowchart)
{
    engine::OrderedMap<SavedVariable> saved;
    // The cast only serves to reach the variable list; the loop reads the variables and changes
    // none.
    for (const verdel::Variable* variable : const_cast<verdel::Flowchart&>(flowchart).Variables())
    {
        if (!variable)
            continue;
        SavedVariable value = Save(*variable);
        // Both values are logged before Set replaces the earlier one, as it can't be recovered
        // afterwards.
        if (const SavedVariable* earlier = saved.Find(variable->Key()))
        {
            SmartDebug::LogWarning("[PlayerProgress.VariablesToDict] More than one variable with key '" +
                                   variable->Key() + "'. OriginalValue: " + earlier->Value.Dump());
            SmartDebug::LogWarning("[PlayerProgress.VariablesToDict] Variable with key '" + variable->Key() +
                                   "'. NewValue: " + value.Value.Dump());
        }
        saved.Set(variable->Key(), std::move(value));
    }
    return saved;
}

std::vector<CallstackItem> EpisodeRecordBuilder::SavedCallStack(const quillmere::CallStack& stack,
                                                                int lastBlockId, int lastCommandId)
{
    std::vector<CallstackItem> items;
    for (std::size_t i = 0; i < stack.Size(); ++i)
    {
        const PendingReturn& entry = stack.FromTop(i);
        const verdel::Block* caller = entry.caller.Get();
        const verdel::Command* call = entry.call.Get();
        // An entry whose block or command no longer exists can't be resumed and is left out.
        if (!caller || !call)
            continue;
        // The match compares item ids, but what is stored is the command's index in its block.
        // Example: with callers 7, 5 and 3 from the top and the position at the call in block 5, 7
        // is pushed, then cleared at 5, and only 3 is saved.
        if (caller->ItemId() == lastBlockId && call->ItemId() == lastCommandId)
            items.clear(); // the position itself: it and everything inside it run again on resume
        else
            items.push_back({caller->ItemId(), call->CommandIndex()});
    }
    return items;
}

EpisodeProgress EpisodeRecordBuilder::Build(const PlaythroughSnapshot& snapshot)
{
    // The flowchart is dereferenced unchecked, so a snapshot must have one, even for a finished
    // record.
    verdel::Flowchart& flowchart = *snapshot.flowchart;
    EpisodeProgress record;
    record.ChunkId = snapshot.flowchartIsIntro ? "intro" : "main";
    if (ReturnPoint::IsSet())
    {
        record.LastBlockId = ReturnPoint::BlockId();
        record.LastCommandId = ReturnPoint::CommandId();
    }
    else
    {
        record.LastBlockId = flowchart.LastBlockId;
        record.LastCommandId = flowchart.LastCommandId;
    }
    record.Variables = VariablesToDict(flowchart);
    // Needs the last block and command ids set above, whichever source they came from.
    record.SetCallStack(snapshot.callStack
                            ? SavedCallStack(*snapshot.callStack, record.LastBlockId, record.LastCommandId)
                            : std::vector<CallstackItem>{});
    record.PlaythroughId = snapshot.playthroughId;
    record.BackgroundBlocks = snapshot.backgroundBlocks;
    record.EpisodeProgressPercentage = snapshot.percentage;
    record.CurrentFlowchartNumber = snapshot.flowchartNumber;
    // An empty map is saved as none, so "no sprites" has a single form.
    if (snapshot.sprites && !snapshot.sprites->Empty())
        record.SpritesShown = snapshot.sprites;
    record.AudioPlaying = snapshot.audioTag;
    if (snapshot.sayDialogStatus)
        record.SayDialogStatus = *snapshot.sayDialogStatus;
    else
        SmartDebug::LogError(
            "[PlayerProgress.CreateUpdatedStoryProgress] Can't find say dialog to save status.");
    return record;
}

// Takes the snapshot by value, so the changes below don't reach the caller's. Variables, audio and
// the say dialog status are kept as they stand.
EpisodeProgress EpisodeRecordBuilder::BuildFinished(PlaythroughSnapshot snapshot)
{
    snapshot.callStack = nullptr;
    snapshot.percentage = 100;
    snapshot.flowchartNumber = -1;
    EpisodeProgress record = Build(snapshot);
    record.IsFinished = true;
    // Set after Build, which fills these from the return point or the flowchart; -1 replaces that
    // position.
    record.LastCommandId = -1;
    record.LastBlockId = -1;
    record.SpritesShown.reset();
    return record;
}

} // namespace quillmere
