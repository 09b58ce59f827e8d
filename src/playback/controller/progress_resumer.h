#pragma once

#include "flowchart/runtime/block.h"
#include "playback/progress/episode_progress.h"

#include <stdexcept>
#include <vector>

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class GameplayManager;

// A block, sprite dialog or sprite that a saved record names and the episode no longer has.
class MissingItem : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

// Restores a playthrough from its saved record: variables, inventory and wardrobe, the say dialog's state,
// sprites, background blocks, the position with its pending returns, music and the progress bar.
class ProgressResumer
{
public:
    explicit ProgressResumer(GameplayManager& manager) : manager_(manager) {}

    // In that order; throws MissingItem, or another exception for a record that does not fit. What was
    // restored before the failure stays.
    void LoadExistingProgress(verdel::Flowchart& flowchart, EpisodeProgress& record);
    void LoadSprites(const EpisodeProgress& record);
    void ExecuteBlocks(verdel::Flowchart& flowchart, EpisodeProgress& record);
    // Rebuilds the pending returns; the result is the completion action of the resumed block, which resumes
    // the innermost caller after its call, whose end resumes the next, outward.
    verdel::Block::Action LoadCallStack(verdel::Block& resumed, EpisodeProgress& record,
                                        const std::vector<verdel::Block*>& blocks,
                                        verdel::Flowchart& flowchart);

private:
    GameplayManager& manager_;
};

} // namespace quillmere
