/*
 * Implements the commands that wait, stop blocks or flowcharts, send messages, load a scene, quit,
 * and keep a priority depth. Control arrives in OnEnter and is handed on by Continue; LoadScene,
 * and a StopFlowchart that stops its own flowchart, leave without that call. Messages and priority
 * changes travel through events held in function-local statics, so senders and listeners across
 * the process share them. The priority commands work on one shared depth and store its new value
 * after raising their signals.
 */
#include "flowchart/runtime/commands/flow_extra_commands.h"

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"

namespace verdel
{

void WaitFrames::OnEnter()
{
    StartRoutine(WaitThenContinue(frameCount.Value()));
}

// The count is read once in OnEnter and passed by value, so the routine keeps its own copy across
// the waits. With 3 it resumes after three frame ends; with 0 or less the loop is skipped and it
// continues without waiting.
engine::Routine WaitFrames::WaitThenContinue(int frames)
{
    for (int i = 0; i < frames; ++i)
        co_await engine::EndOfFrame{};
    Continue();
}

void StopBlock::OnEnter()
{
    const std::string name = blockName.Value();
    if (!name.empty())
    {
        Flowchart* target = flowchart ? flowchart : GetFlowchart();
        // A missing flowchart, an unknown block name and an idle block all end in the same way:
        // nothing is stopped and the command continues.
        if (Block* block = target ? target->FindBlock(name) : nullptr; block && block->IsExecuting())
            block->Stop();
    }
    Continue();
}

void StopFlowchart::OnEnter()
{
    Flowchart* own = GetFlowchart();
    // The other flowcharts are stopped first, and null entries are skipped. Its own is held back,
    // because stopping it ends the block that runs this command.
    for (Flowchart* target : targetFlowcharts)
        if (target && target != own)
            target->StopAllBlocks();
    if (stopParentFlowchart && own)
    {
        own->StopAllBlocks();
        // No Continue here, as the block that would go on has just been stopped.
        return;
    }
    // Its own flowchart may also be named in the list while the flag is off. That counts as asking
    // for it, and the first match ends the search, so duplicates do no more.
    for (Flowchart* target : targetFlowcharts)
        if (target == own && own)
        {
            own->StopAllBlocks();
            return;
        }
    Continue();
}

engine::Event<Flowchart*, const std::string&>& MessageSignals::OnMessage()
{
    // Built on the first call and shared from then on, so a listener may subscribe before or after
    // the first sender runs.
    static engine::Event<Flowchart*, const std::string&> event;
    return event;
}

void SendMessage::OnEnable()
{
    // Moves a value held in the older field into _message, replacing what was there. Clearing the
    // old field keeps a later OnEnable from overwriting _message again.
    if (!messageOLD.empty())
    {
        _message.val = messageOLD;
        messageOLD.clear();
    }
}

void SendMessage::OnEnter()
{
    const std::string message = _message.Value();
    // An empty message raises nothing. A null flowchart in the event stands for all of them, so
    // listeners must test for it.
    if (!message.empty())
        MessageSignals::OnMessage().Raise(
            messageTarget == MessageTarget::SameFlowchart ? GetFlowchart() : nullptr, message);
    Continue();
}

void LoadScene::OnEnable()
{
    if (!sceneNameOLD.empty())
    {
        _sceneName.val = sceneNameOLD;
        sceneNameOLD.clear();
    }
}

void LoadScene::OnEnter()
{
    const std::string name = _sceneName.Value();
    if (engine::SceneManager::IsRegistered(name))
        engine::SceneManager::LoadSceneAsync(name);
    else
        engine::Log::Error("No scene named '" + name + "' can be loaded");
}

void Quit::OnEnter()
{
    if (engine::Engine* running = engine::Engine::Instance())
        running->RequestQuit();
    // Quitting is a request, so the block goes on from here, also when there is no engine
    // instance.
    Continue();
}

namespace
{
// The single depth behind both the PrioritySignals accessors and the priority commands. It returns
// a reference so that callers can assign to it.
int& DepthValue()
{
    static int depth = 0;
    return depth;
}
} // namespace

int PrioritySignals::Depth()
{
    return DepthValue();
}
// Writes the depth without raising a signal; listeners hear of changes from the commands.
void PrioritySignals::SetDepth(int depth)
{
    DepthValue() = depth;
}
engine::Event<>& PrioritySignals::OnPriorityStart()
{
    static engine::Event<> event;
    return event;
}
engine::Event<>& PrioritySignals::OnPriorityEnd()
{
    static engine::Event<> event;
    return event;
}
engine::Event<int, int>& PrioritySignals::OnPriorityChange()
{
    static engine::Event<int, int> event;
    return event;
}

void VerdelPriorityIncrease::OnEnter()
{
    // From depth 0 this raises start, then change (0, 1), then stores 1; from depth 1 it raises
    // just change (1, 2). Listeners that call Depth() during the signals still see the old value,
    // so they should use the event's arguments.
    const int depth = DepthValue();
    if (depth == 0)
        PrioritySignals::OnPriorityStart().Raise();
    PrioritySignals::OnPriorityChange().Raise(depth, depth + 1);
    DepthValue() = depth + 1;
    Continue();
}

void VerdelPriorityDecrease::OnEnter()
{
    const int depth = DepthValue();
    PrioritySignals::OnPriorityChange().Raise(depth, depth - 1);
    // Mirrors the increase: going from 1 to 0 raises change (1, 0) and then end, while going from
    // 2 to 1 raises the change alone.
    if (depth == 1)
        PrioritySignals::OnPriorityEnd().Raise();
    DepthValue() = depth - 1;
    Continue();
}

void VerdelPriorityReset::OnEnter()
{
    // Drops nested sections in one step: from depth 3 listeners get change (3, 0) and a single
    // end, not three.
    PrioritySignals::OnPriorityChange().Raise(DepthValue(), 0);
    PrioritySignals::OnPriorityEnd().Raise();
    DepthValue() = 0;
    Continue();
}

void VerdelPriorityCount::OnEnter()
{
    if (outVar)
        outVar->SetValue(DepthValue());
    Continue();
}

void WaitFrames::Describe(engine::Type<WaitFrames>& type)
{
    type.Base<Command>().Info("Flow", "Wait Frames").Member("frameCount", &WaitFrames::frameCount);
}
void StopBlock::Describe(engine::Type<StopBlock>& type)
{
    type.Base<Command>()
        .Info("Flow", "Stop Block")
        .Member("flowchart", &StopBlock::flowchart)
        .Member("blockName", &StopBlock::blockName);
}
void StopFlowchart::Describe(engine::Type<StopFlowchart>& type)
{
    type.Base<Command>()
        .Info("Flow", "Stop Flowchart")
        .Member("stopParentFlowchart", &StopFlowchart::stopParentFlowchart)
        .Member("targetFlowcharts", &StopFlowchart::targetFlowcharts);
}
void SendMessage::Describe(engine::Type<SendMessage>& type)
{
    type.Base<Command>()
        .Info("Flow", "Send Message")
        .Member("messageTarget", &SendMessage::messageTarget)
        .Member("_message", &SendMessage::_message)
        .Member("messageOLD", &SendMessage::messageOLD);
}
void LoadScene::Describe(engine::Type<LoadScene>& type)
{
    type.Base<Command>()
        .Info("Flow", "Load Scene")
        .Member("_sceneName", &LoadScene::_sceneName)
        .Member("loadingImage", &LoadScene::loadingImage)
        .Member("sceneNameOLD", &LoadScene::sceneNameOLD);
}
void Quit::Describe(engine::Type<Quit>& type)
{
    type.Base<Command>().Info("Flow", "Quit");
}
void Comment::Describe(engine::Type<Comment>& type)
{
    type.Base<Command>()
        .Info("", "Comment")
        .Member("commenterName", &Comment::commenterName)
        .Member("commentText", &Comment::commentText);
}
void VerdelPriorityIncrease::Describe(engine::Type<VerdelPriorityIncrease>& type)
{
    type.Base<Command>().Info("Priority Signals", "Priority Up");
}
void VerdelPriorityDecrease::Describe(engine::Type<VerdelPriorityDecrease>& type)
{
    type.Base<Command>().Info("Priority Signals", "Priority Down");
}
void VerdelPriorityReset::Describe(engine::Type<VerdelPriorityReset>& type)
{
    type.Base<Command>().Info("Priority Signals", "Priority Reset");
}
void VerdelPriorityCount::Describe(engine::Type<VerdelPriorityCount>& type)
{
    type.Base<Command>()
        .Info("Priority Signals", "Get Priority Count")
        .Member("outVar", &VerdelPriorityCount::outVar);
}

} // namespace verdel
