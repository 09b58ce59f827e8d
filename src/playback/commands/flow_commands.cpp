/*
 * Moves control between blocks and flowcharts: calls that return, blocks run in the background,
 * and the switch from one chunk's flowchart to the next. The GameplayManager holds the shared
 * state, namely the call stack, the background block registry, the current flowchart and the chunk
 * readiness flags. Commands update that state before they start a block, so the block's commands
 * already see it. Background commands continue at once, while the chunk switch ends by stopping
 * its own block.
 */
#include "playback/commands/flow_commands.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/peers/tap_hint.h"
#include "playback/ports/content_loading.h"

namespace quillmere
{

// CallCommand
// ------------------------------------------------------------------------------------------------

void CallCommand::OnEnter()
{
    // Refused before the stack or the base class is touched, so the target does not run and the
    // story goes on with the next command.
    if (callMode == verdel::CallMode::Continue)
    {
        SmartDebug::LogError(
            "[CallCommand.OnEnter] An ordinary Call command tried to perform a Continue-style call "
            "and so was skipped. You should only use the 'backgroundCall' command for these types "
            "of call.");
        Continue();
        return;
    }
    // A call that cannot be recorded drops the pending returns gathered so far. This has to come
    // before the base call, because TryAddToCallStack tests whether the target is already running.
    if (!TryAddToCallStack())
        if (auto* manager = GameplayManager::Instance())
            manager->ClearCallStack();
    Call::OnEnter();
}

bool CallCommand::TryAddToCallStack()
{
    auto* manager = GameplayManager::Instance();
    verdel::Block* parent = ParentBlock();
    // Without a manager this is false as well, and OnEnter then has no stack to clear. The parent
    // test also protects the dereference below.
    if (!manager || !targetBlock || callMode != verdel::CallMode::WaitUntilFinished || !parent ||
        parent == targetBlock || targetBlock->IsExecuting())
        return false;
    manager->AddToCallStack(*parent, *this, targetBlock);
    return true;
}

void CallCommand::Describe(engine::Type<CallCommand>& type)
{
    type.Base<verdel::Call>()
        .Info("Vesk", "Call")
        .Attribute(
            "HelpText",
            "Execute another block in the same Flowchart as the command, or in a different Flowchart.");
}

// Background calls
// -------------------------------------------------------------------------------------------

void BackgroundCallCommand::OnEnter()
{
    // Without a block or its flowchart nothing is registered or run, and the story simply
    // continues.
    if (block)
        if (verdel::Flowchart* flowchart = block->GetFlowchart())
        {
            // Registered first, so that an end within the same frame is already a background block's.
            if (auto* manager = GameplayManager::Instance())
                manager->RegisterBackgroundBlock(*block);
            flowchart->ExecuteBlock(block, 0, {});
        }
    Continue();
}

void BackgroundCallCommand::Describe(engine::Type<BackgroundCallCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Background Call")
        .Member("block", &BackgroundCallCommand::block);
}

void ExitBackgroundCallCommand::OnEnter()
{
    auto* manager = GameplayManager::Instance();
    if (manager && block)
    {
        // The block is stopped by name in the manager's current flowchart, while it is still
        // registered. The registration is removed even when there is no current flowchart.
        if (verdel::Flowchart* flowchart = manager->CurrentFlowchart())
            flowchart->StopBlock(block->BlockName());
        manager->UnregisterBackgroundBlock(*block);
    }
    Continue();
}

void ExitBackgroundCallCommand::Describe(engine::Type<ExitBackgroundCallCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Exit Background Call")
        .Member("block", &ExitBackgroundCallCommand::block);
}

void ExitAllBackgroundCallsCommand::OnEnter()
{
    ExitAllBackgroundCalls();
    Continue();
}

void ExitAllBackgroundCallsCommand::ExitAllBackgroundCalls()
{
    auto* manager = GameplayManager::Instance();
    if (!manager)
        return;
    if (verdel::Flowchart* flowchart = manager->CurrentFlowchart())
    {
        // Held as a local copy, so the loop does not depend on the registry staying unchanged
        // while blocks are being stopped.
        const std::vector<int> ids = manager->GetBackgroundBlockIds();
        const std::vector<verdel::Block*> blocks = flowchart->GetBlocks();
        for (int id : ids)
        {
            auto found = std::find_if(blocks.begin(), blocks.end(),
                                      [id](verdel::Block* b) { return b->ItemId() == id; });
            // An id without a block in the current flowchart is logged and passed over, so the
            // remaining blocks are still stopped.
            if (found == blocks.end())
                SmartDebug::LogError(
                    "[ExitBackgroundCallsCommand.ExitAllBackgroundCalls] Can't find block with ID '" +
                    std::to_string(id) + "' in flowchart '" + flowchart->GetName() + "'");
            else
                flowchart->StopBlock((*found)->BlockName());
        }
    }
    // Clears the registry as a whole, including ids that were not found and the case without a
    // current flowchart.
    manager->UnregisterAllBackgroundBlocks();
}

void ExitAllBackgroundCallsCommand::Describe(engine::Type<ExitAllBackgroundCallsCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Exit All Background Calls")
        .Member("block", &ExitAllBackgroundCallsCommand::block);
}

// The chunk switch
// -------------------------------------------------------------------------------------------

void EndIntroCommand::OnEnter()
{
    auto* manager = GameplayManager::Instance();
    // Marked finished as soon as the command is entered, even if the next chunk still has to load.
    if (verdel::Flowchart* own = GetFlowchart())
        own->IsFinished = true;
    if (!manager)
        return;
    // The flag and the chunk name must be chosen as a pair, since WaitForChunk picks its flag
    // again from the name. Number 1 waits for "main1", 2 for "main2" and other numbers for "main".
    bool* ready = &manager->IsFinishedLoadingMainChunk;
    std::string chunk = "main";
    if (manager->CurrentFlowchartNumber == 1)
        ready = &manager->IsFinishedLoadingMain1Chunk, chunk = "main1";
    else if (manager->CurrentFlowchartNumber == 2)
        ready = &manager->IsFinishedLoadingMain2Chunk, chunk = "main2";
    // A chunk that is already loaded is switched to at once, with no loading screen.
    if (*ready)
        EndIntro();
    else
        StartRoutine(WaitForChunk(std::move(chunk)));
}

// The name is taken by value so that the coroutine owns it: OnEnter returns while the wait is
// still going on, and a reference to its local would dangle.
engine::Routine EndIntroCommand::WaitForChunk(std::string chunk)
{
    auto* hint = engine::Port<TapHint>::Get();
    if (hint)
        hint->SetInMenuCommand();
    // The destructor turns the hint's menu state off when the coroutine finishes, throws or is
    // destroyed while suspended. It fetches the port again instead of keeping the pointer, since
    // the hint may have gone during the wait.
    struct Guard
    {
        ~Guard()
        {
            if (auto* hint = engine::Port<TapHint>::Get())
                hint->SetNotInMenuCommand();
        }
    } guard;
    SmartDebug::Log("Waiting for main chunk to finish downloading/loading.");
    auto* manager = GameplayManager::Instance();
    if (auto* loading = engine::Port<ContentLoading>::Get(); loading && manager)
        co_await loading->ShowChunkLoadingScreen(chunk, manager->DownloadTask);
    // The screen ends once the chunk is ready; without one, the readiness flag itself is awaited.
    co_await engine::WaitUntil{[chunk]
                               {
                                   // The manager is fetched on each check because it can disappear
                                   // during the wait. Its absence ends the wait, and the test
                                   // below then skips the switch.
                                   auto* m = GameplayManager::Instance();
                                   return !m || (chunk == "main1"   ? m->IsFinishedLoadingMain1Chunk
                                                 : chunk == "main2" ? m->IsFinishedLoadingMain2Chunk
                                                                    : m->IsFinishedLoadingMainChunk);
                               }};
    if (GameplayManager::Instance())
        EndIntro();
}

void EndIntroCommand::EndIntro()
{
    SmartDebug::Log("Moving from intro to main chunk.");
    auto* manager = GameplayManager::Instance();
    verdel::Flowchart* own = GetFlowchart();
    if (!manager || !own)
        return;
    // Chosen first because it can throw: nothing has been copied or switched at that point.
    verdel::Flowchart& next = GetMainFlowchart();
    // The order matters: the variables are copied before the target block runs, so it starts with
    // the story's values, and the manager already points at the new flowchart. The parent block is
    // stopped last, as it is the one running this command.
    StoryVariables::CopyAll(*own, next);
    manager->SwitchToFlowchart(next);
    next.ExecuteBlock(TargetBlockName);
    StopParentBlock();
}

verdel::Flowchart& EndIntroCommand::GetMainFlowchart() const
{
    auto* manager = GameplayManager::Instance();
    std::vector<verdel::Flowchart*> flowcharts;
    // The flowchart owned by "GlobalVariables" is not a chunk; counting it could make it the next
    // one chosen.
    if (manager)
        for (verdel::Flowchart* flowchart : manager->ChunkFlowcharts())
            if (flowchart->Owner().Name() != "GlobalVariables")
                flowcharts.push_back(flowchart);
    if (flowcharts.size() < 2)
    {
        SmartDebug::LogError("There must be 2 flowcharts in a scene.");
        throw std::invalid_argument("There must be 2 flowcharts in a scene.");
    }
    // With chunks A, B and C in this order, A leads to B, B to C and C back to A. A flowchart that
    // is not in the list leads to A. The minimum of two keeps the wrap-around from choosing the
    // same entry again.
    auto own = std::find(flowcharts.begin(), flowcharts.end(), GetFlowchart());
    verdel::Flowchart* chosen = (own == flowcharts.end() || std::next(own) == flowcharts.end())
                                    ? flowcharts.front()
                                    : *std::next(own);
    SmartDebug::Log("currentFlowchart " + chosen->GetName());
    return *chosen;
}

void EndIntroCommand::Describe(engine::Type<EndIntroCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "End Intro")
        .Attribute("HelpText", "Ends the intro flowchart and jumps to the main flowchart.")
        .Member("TargetBlockName", &EndIntroCommand::TargetBlockName);
}

} // namespace quillmere
