/*
 * Puts a saved playthrough back in motion: variables first, then the say dialog and sprites, then
 * the running blocks, and last the audio and playthrough id. Saved ids are matched against the
 * live flowchart, and LoadCallStack turns the saved chain of calls into nested completion actions
 * that ExecuteBlocks hands to the resumed block. A missing sprite or resumed block throws and
 * skips the steps after it, while a missing background block or caller is logged and the position
 * is still resumed.
 */
#include "playback/controller/progress_resumer.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/render/sprite.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/peers/inventory.h"
#include "playback/peers/sprite_stage.h"
#include "playback/peers/story_say_dialog.h"
#include "playback/peers/wardrobe.h"

namespace quillmere
{
namespace
{
// The first block with the id wins. With skipSetup, a block named "__InitialBlock" is passed over
// even when its id matches, so another block with the same id can be found instead.
verdel::Block* FindBlock(const std::vector<verdel::Block*>& blocks, int itemId, bool skipSetup)
{
    for (verdel::Block* block : blocks)
        if (block->ItemId() == itemId && !(skipSetup && block->BlockName() == "__InitialBlock"))
            return block;
    return nullptr;
}

// One pending return: `block` made a call at `commandIndex`, and `called` is the next block
// further in, whose end brings control back.
struct Link
{
    verdel::Block* block;
    int commandIndex;
    verdel::Block* called;
};
} // namespace

void ProgressResumer::LoadExistingProgress(verdel::Flowchart& flowchart, EpisodeProgress& record)
{
    // Variables must be in place before ExecuteBlocks starts commands that may read them.
    StoryVariables::LoadSaved(flowchart, record.Variables);
    manager_.InitStoryState(flowchart);
    if (auto* say = engine::Port<StorySayDialog>::Get())
        say->SetStatus(record.SayDialogStatus);
    else
        SmartDebug::LogError("Can't find say dialog to set status.");
    LoadSprites(record);
    ExecuteBlocks(flowchart, record);
    manager_.LoadAudio(&record);
    manager_.PlaythroughId = record.PlaythroughId.value_or(std::string());
}

void ProgressResumer::LoadSprites(const EpisodeProgress& record)
{
    auto* stage = engine::Port<SpriteStage>::Get();
    if (!stage)
        throw MissingItem("Can't find sprite dialog.");
    if (!record.SpritesShown || record.SpritesShown->Empty())
        return;
    for (const auto& [layerName, shown] : *record.SpritesShown)
    {
        auto sprite = GameplayManager::GetAsset<engine::Sprite>(shown.tag);
        if (!sprite)
        {
            // Earlier turns of the loop may already have put up layers, so the stage is hidden
            // before the throw.
            stage->Hide();
            throw MissingItem("Can't find sprite asset.");
        }
        // A layer name that is not recognised falls back to the background layer.
        stage->ShowAtOnce(SpriteLayerFromName(layerName).value_or(SpriteLayer::Background), std::move(sprite),
                          shown.tag, shown.position);
    }
}

void ProgressResumer::ExecuteBlocks(verdel::Flowchart& flowchart, EpisodeProgress& record)
{
    const std::vector<verdel::Block*> blocks = flowchart.GetBlocks();
    // An id of -1 means no block was recorded and ends in the same error as an id that matches
    // nothing.
    verdel::Block* resumed = record.LastBlockId == -1 ? nullptr : FindBlock(blocks, record.LastBlockId, true);
    if (!resumed)
    {
        SmartDebug::LogError("Can't find block with id: " + std::to_string(record.LastBlockId));
        throw MissingItem("Block not found.");
    }
    // Stays 0 when the block no longer has the saved command, so the block then plays from its
    // first command.
    int commandIndex = 0;
    const auto& commands = resumed->CommandList();
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i] && commands[i]->ItemId() == record.LastCommandId)
        {
            commandIndex = int(i);
            break;
        }
    // LoadCallStack clears the manager's call stack, so it has to run before any block starts that
    // could add to it.
    verdel::Block::Action onComplete = LoadCallStack(*resumed, record, blocks, flowchart);
    for (int id : record.BackgroundBlocks)
    {
        verdel::Block* background = FindBlock(blocks, id, false);
        if (!background)
        {
            SmartDebug::LogError("[GameplayManager.ExecuteBlocks] Can't find background block with ID '" +
                                 std::to_string(id) + "'");
            continue;
        }
        // Registered first: a block that ends at once must not take a pending return with it.
        manager_.RegisterBackgroundBlock(*background);
        flowchart.ExecuteBlock(background, 0, {});
    }
    SmartDebug::Log("Loading position in episode: " + std::to_string(resumed->ItemId()) + "|" +
                    std::to_string(commandIndex));
    flowchart.ExecuteBlock(resumed, commandIndex, std::move(onComplete));
    manager_.UpdateEpisodeLoadingBar(record.EpisodeProgressPercentage);
}

// Reads the saved stack from the innermost caller outward. Say block C is resumed and the stack
// holds B at command 2, then A at command 5, both with commands left: the links are {B, 2, C} and
// {A, 5, B}, and the returned action runs B from 3, whose end runs A from 6.
verdel::Block::Action ProgressResumer::LoadCallStack(verdel::Block& resumed, EpisodeProgress& record,
                                                     const std::vector<verdel::Block*>& blocks,
                                                     verdel::Flowchart& flowchart)
{
    std::vector<Link> links;
    verdel::Block* previous = &resumed;
    for (const CallstackItem& item : record.CallStack())
    {
        verdel::Block* block = FindBlock(blocks, item.blockId, false);
        if (!block)
        {
            SmartDebug::LogError(
                "[GameplayManager.ExecuteBlocks] Error when adding callstack callbacks, couldn't "
                "find block with ID '" +
                std::to_string(item.blockId) +
                "'. Is the callstack cross-flowchart? Current flowchart name: '" + flowchart.GetName() + "'");
            // Callers further out are reached only through this one, so they are dropped too; the
            // links gathered so far still work.
            break;
        }
        // A call that is its block's last command leaves nothing to resume there.
        if (item.commandIndex < 0 || item.commandIndex + 1 >= int(block->CommandList().size()))
            continue;
        links.push_back({block, item.commandIndex, previous});
        // A skipped caller never becomes `previous`, so the next one out is linked straight to the
        // block further in.
        previous = block;
    }

    // Built from the outermost link inward, because each action has to own the one that follows
    // it. Each starts one past the call, so that the call is not made again, and does nothing if
    // its flowchart or block handle is empty by then. With no links the result is an empty action.
    verdel::Block::Action next;
    for (auto link = links.rbegin(); link != links.rend(); ++link)
        next = [flowchart = engine::Handle<verdel::Flowchart>(&flowchart),
                block = engine::Handle<verdel::Block>(link->block), start = link->commandIndex + 1,
                then = std::move(next)]
        {
            if (flowchart && block)
                flowchart->ExecuteBlock(block.Get(), start, then);
        };

    // The old entries go first, then the links are added outermost first, so the innermost caller
    // is added last.
    GameplayManager& manager = manager_;
    manager.ClearCallStack();
    for (auto link = links.rbegin(); link != links.rend(); ++link)
        if (verdel::Command* call = link->block->CommandList()[std::size_t(link->commandIndex)])
            manager.AddToCallStack(*link->block, *call, link->called);
    return next;
}

} // namespace quillmere
