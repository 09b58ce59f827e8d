/*
 * Ends a command's turn by running OnExit and then telling the parent block to jump or stop, and
 * finds the flowchart the command belongs to.
 */
#include "flowchart/runtime/command.h"

#include "core/connectivity/internet_connection.h"
#include "engine/base/port.h"
#include "flowchart/ports/episode_progress_bar.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"

namespace verdel
{

Flowchart* Command::GetFlowchart() const
{
    if (auto* own = GetComponent<Flowchart>())
        return own;
    // The search goes one level up; a flowchart on a grandparent is not found and gives null.
    if (auto* parent = Owner().Parent())
        return parent->GetComponent<Flowchart>();
    return nullptr;
}

void Command::Continue()
{
    // This check guards the plain form; the indexed form and StopParentBlock act whatever the
    // executing flag says.
    if (quillmere::InternetConnection::IsFatal() || !isExecuting_)
        return;
    if (auto* bar = engine::Port<quillmere::EpisodeProgressBar>::Get())
        bar->AdvanceOneCommand();
    Continue(commandIndex_ + 1);
}

void Command::Continue(int nextCommandIndex)
{
    // OnExit runs even for a command without a parent block.
    OnExit();
    if (parentBlock_)
        parentBlock_->SetJumpToCommandIndex(nextCommandIndex);
}

void Command::StopParentBlock()
{
    OnExit();
    if (parentBlock_)
        parentBlock_->Stop();
}

std::string Command::GetFlowchartLocalizationId() const
{
    Flowchart* flowchart = GetFlowchart();
    return flowchart ? flowchart->LocalizationId() : std::string();
}

void Command::Describe(engine::Type<Command>& type)
{
    type.Base<engine::Component>()
        .NoFactory()
        .Member("itemId", &Command::itemId_)
        .Member("indentLevel", &Command::indentLevel_)
        .Member("errorMessage", &Command::errorMessage_);
}

} // namespace verdel
