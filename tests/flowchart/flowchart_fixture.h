/*
 * Gives flowchart tests a flowchart on a bare engine, without a screen, together with commands and
 * fakes that record what happens. Blocks made here run their commands in list order; Mark writes
 * to the shared trace and goes on, while Hold keeps its block waiting until the test releases it.
 * The fixture also counts block starts and ends through static signals, and connects the fakes to
 * the ports. Those links point into the fixture, so TearDown cuts them before the engine goes
 * down.
 */
#pragma once

#include "engine/base/port.h"
#include "flowchart/ports/background_blocks.h"
#include "flowchart/ports/episode_progress_bar.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/signals.h"
#include "flowchart/runtime/verdel_manager.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace flowchart_tests
{

// Writes its name into the shared trace and continues at once.
class Mark : public verdel::Command
{
public:
    // The trace is borrowed and must outlive the command; the fixture passes its own member.
    Mark(std::vector<std::string>* trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void OnEnter() override
    {
        // The name is recorded before Continue, which can run the following commands before it
        // returns. The other way round, the trace would come out in the wrong order.
        trace_->push_back(name_);
        Continue();
    }

private:
    std::vector<std::string>* trace_;
    std::string name_;
};

// Waits until Release; counts its stops.
class Hold : public verdel::Command
{
public:
    // Continue is not called here, so the block stays on this command until Release or a stop.
    void OnEnter() override { ++entered; }
    void OnStopExecuting() override { ++stopped; }
    void Release() { Continue(); }
    int entered = 0;
    int stopped = 0;
};

class FakeBackground : public quillmere::BackgroundBlocks
{
public:
    // A test picks its background block by setting the name; the comparison is exact.
    bool IsBackgroundBlock(const verdel::Block& block) override { return block.BlockName() == background; }
    std::string background;
};

class FakeProgressBar : public quillmere::EpisodeProgressBar
{
public:
    void AdvanceOneCommand() override { ++steps; }
    int steps = 0;
};

class FlowchartTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        verdel::VerdelManager::ForgetQuitting();
        engine::Port<quillmere::BackgroundBlocks>::Connect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Connect(&progress);
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<verdel::Flowchart>();
        // The callbacks capture this fixture while the signals are static, so the subscriptions
        // are cancelled in TearDown and no later block can call into a fixture that is gone.
        starts = verdel::BlockSignals::OnBlockStart().Subscribe([this](verdel::Block&) { ++started; });
        ends = verdel::BlockSignals::OnBlockEnd().Subscribe([this](verdel::Block&) { ++ended; });
    }
    void TearDown() override
    {
        engine::Port<quillmere::BackgroundBlocks>::Disconnect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Disconnect(&progress);
        // Cancelled ahead of the engine's teardown, so blocks that end during it are not counted.
        starts.Cancel();
        ends.Cancel();
        EngineTest::TearDown();
    }

    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        // Commands are components of the flowchart's own object, which owns them; the reference is
        // for use within the test.
        return object->AddComponent<T>(std::forward<Args>(args)...);
    }
    Mark& M(std::string name) { return Add<Mark>(&trace, std::move(name)); }

    verdel::Block& MakeBlock(std::string name, std::vector<verdel::Command*> commands)
    {
        verdel::Block& block = flowchart->CreateBlock({0, 0});
        block.SetBlockName(std::move(name));
        block.CommandList() = std::move(commands);
        // Ids continue from one block to the next, starting at 100, so commands in different
        // blocks of a test stay distinct. The execution info is set up after them, when the list
        // is final.
        for (verdel::Command* command : block.CommandList())
            command->SetItemId(nextId++);
        block.SetExecutionInfo();
        return block;
    }

    engine::GameObject* object = nullptr;
    verdel::Flowchart* flowchart = nullptr;
    std::vector<std::string> trace;
    FakeBackground background;
    FakeProgressBar progress;
    int started = 0;
    int ended = 0;
    int nextId = 100;

private:
    engine::Subscription starts;
    engine::Subscription ends;
};

} // namespace flowchart_tests
