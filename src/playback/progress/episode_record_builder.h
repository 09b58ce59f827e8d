#pragma once

#include "playback/progress/episode_progress.h"

#include <optional>
#include <string>
#include <vector>

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class CallStack;

// The live state of a playthrough that one progress record is built from.
struct PlaythroughSnapshot
{
    // The flowchart that describes the position: the one running.
    verdel::Flowchart* flowchart = nullptr;
    bool flowchartIsIntro = true;
    // None: the record has no call stack.
    const quillmere::CallStack* callStack = nullptr;
    std::optional<std::string> playthroughId;
    std::vector<int> backgroundBlocks;
    float percentage = 0;
    int flowchartNumber = 0;
    std::optional<engine::OrderedMap<SerializableSpriteShownAction>> sprites;
    std::optional<std::string> audioTag;
    // None when the scene has no say dialog of the app's (logged; the record keeps the null status).
    std::optional<SayDialogStatus> sayDialogStatus;
};

// Builds the progress records of a playthrough.
class EpisodeRecordBuilder
{
public:
    // The position is the registered return point when there is one, else the flowchart's last foreground
    // command. Throws std::invalid_argument for a variable of no story class.
    static EpisodeProgress Build(const PlaythroughSnapshot& snapshot);
    // The record written when the episode ends, from the same state with no call stack.
    static EpisodeProgress BuildFinished(PlaythroughSnapshot snapshot);

    // One saved variable per variable of the flowchart; a repeated key keeps the later value (warned).
    static engine::OrderedMap<SavedVariable> VariablesToDict(const verdel::Flowchart& flowchart);
    // The call stack innermost first. When an entry is the saved position itself (the call that created the
    // entries inside it), that entry and every entry inside it are dropped: resuming at the call runs them
    // again.
    static std::vector<CallstackItem> SavedCallStack(const quillmere::CallStack& stack, int lastBlockId,
                                                     int lastCommandId);
};

} // namespace quillmere
