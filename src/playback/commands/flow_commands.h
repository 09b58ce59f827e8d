#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/commands/call.h"

#include <cstdint>
#include <string>

namespace quillmere
{

// The runtime's call, recording a wait-call's pending return with the controller. A continue-mode call is
// refused: background blocks have their own command.
class CallCommand : public verdel::Call
{
public:
    void OnEnter() override;
    // Pushes (parent block, this) when the call waits for a target that is set, is not the parent and is
    // not running; true when it did.
    bool TryAddToCallStack();
    static void Describe(engine::Type<CallCommand>& type);
};

// Runs a block in the background: no pending return, and its commands never become the saved position.
class BackgroundCallCommand : public verdel::Command
{
public:
    void OnEnter() override;
    verdel::Block* block = nullptr;
    static void Describe(engine::Type<BackgroundCallCommand>& type);
};

class ExitBackgroundCallCommand : public verdel::Command
{
public:
    void OnEnter() override;
    verdel::Block* block = nullptr;
    static void Describe(engine::Type<ExitBackgroundCallCommand>& type);
};

class ExitAllBackgroundCallsCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void ExitAllBackgroundCalls();
    verdel::Block* block = nullptr; // not used
    static void Describe(engine::Type<ExitAllBackgroundCallsCommand>& type);
};

// Ends the story and moves to the next chunk's flowchart once it is ready, behind the loading screen.
class EndIntroCommand : public verdel::Command
{
public:
    void OnEnter() override;
    void EndIntro();
    // The chunk flowchart loaded right after this one's (after the newest, the oldest). Throws
    // std::invalid_argument with fewer than two.
    verdel::Flowchart& GetMainFlowchart() const;
    std::string TargetBlockName;
    static void Describe(engine::Type<EndIntroCommand>& type);

private:
    engine::Routine WaitForChunk(std::string chunk);
};

} // namespace quillmere
