#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/commands/simple_commands.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/writer/writer.h"
#include "playback/hud/touch_notification.h"
#include "support/fakes/fake_text_destination.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
using Clock = std::chrono::steady_clock;

using PlainText = testing_support::FakeTextDestination;

double SecondsSince(Clock::time_point began)
{
    return std::chrono::duration<double>(Clock::now() - began).count();
}

// Notes when the block reached it.
class Reached : public verdel::Command
{
public:
    explicit Reached(Clock::time_point began) : began_(began) {}
    void OnEnter() override
    {
        at = SecondsSince(began_);
        Continue();
    }
    double at = -1;

private:
    Clock::time_point began_;
};

// On the real loop, once its grace is over and it only wakes for what is due (its idle beat a whole second
// here), what is checked frame by frame still happens within a frame or two of its time: the end of a pause
// inside a line, the command after a timed wait, and the tap hint's time-out.
TEST(IdleDeadlinesTest, APauseTheCommandAfterAWaitAndTheTapHintComeOnTimeOnAnIdleLoop)
{
    constexpr double Pause = 1.4;
    constexpr double WaitCommand = 1.1;
    constexpr double HintAfter = 1.7;
    engine::Engine engine(engine::EngineOptions{.idleFramesPerSecond = 1});
    auto& object = engine::GameObject::Create("Line");
    object.AddComponent<PlainText>();
    auto& writer = object.AddComponent<verdel::Writer>();
    writer.writingSpeed = 0;
    writer.punctuationPause = 0;
    auto& hint = object.AddComponent<quillmere::TouchNotification>();
    hint.timeout = HintAfter;

    auto& flowchart = object.AddComponent<verdel::Flowchart>();
    auto& wait = object.AddComponent<verdel::Wait>();
    wait._duration = verdel::FloatData(static_cast<float>(WaitCommand));
    const auto began = Clock::now();
    auto& reached = object.AddComponent<Reached>(began);
    verdel::Block& block = flowchart.CreateBlock({0, 0});
    block.SetBlockName("Main");
    block.CommandList() = {&wait, &reached};
    wait.SetItemId(1);
    reached.SetItemId(2);
    block.SetExecutionInfo();

    double lineEnded = -1;
    double hintShown = -1;
    auto shown = quillmere::TouchNotification::Showing().Subscribe([&] { hintShown = SecondsSince(began); });
    auto watch = engine.OnStage(engine::FrameStage::Input,
                                [&]
                                {
                                    if ((lineEnded >= 0 && hintShown >= 0 && reached.at >= 0) ||
                                        SecondsSince(began) > 6)
                                        engine.RequestQuit();
                                });
    writer.StartRoutine(writer.Write("Wait{w=1.4}for it", true, false, true, false, nullptr,
                                     [&] { lineEnded = SecondsSince(began); }));
    hint.StartTimer();
    flowchart.ExecuteBlock(&block);
    engine.Run();

    EXPECT_GE(lineEnded, Pause);
    EXPECT_LT(lineEnded, Pause + 0.1) << "the pause waited for the idle beat";
    EXPECT_GE(reached.at, WaitCommand);
    EXPECT_LT(reached.at, WaitCommand + 0.1) << "the block waited for the idle beat to move on";
    EXPECT_GE(hintShown, HintAfter);
    EXPECT_LT(hintShown, HintAfter + 0.1) << "the hint waited for the idle beat";
    engine::SceneManager::Shutdown();
}

} // namespace
