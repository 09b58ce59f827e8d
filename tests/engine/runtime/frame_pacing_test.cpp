#include "engine/base/main_thread.h"
#include "engine/base/redraw.h"
#include "engine/base/time.h"
#include "engine/routine/routine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace engine
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The real loop with another thread posting work all the time, as a download's progress does: the posts bring
// frames early, yet the screen, which asks to be drawn every frame here, is drawn at most at the frame rate.
TEST(FramePacingTest, PostedWorkBringsFramesEarlyButDrawingKeepsTheFrameRate)
{
    Engine engine(EngineOptions{.maximumFramesPerSecond = 20});
    int frames = 0;
    const auto began = Clock::now();
    auto step = engine.OnStage(FrameStage::Input,
                               [&]
                               {
                                   ++frames;
                                   Redraw::Request();
                                   if (Clock::now() - began >= 1s)
                                       engine.RequestQuit();
                               });
    std::atomic<bool> stop{false};
    std::atomic<int> handled{0};
    std::thread poster(
        [&]
        {
            while (!stop)
            {
                MainThread::Post([&] { ++handled; });
                std::this_thread::sleep_for(1ms);
            }
        });
    engine.Run();
    stop = true;
    poster.join();
    MainThread::RunPending();

    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    EXPECT_LE(engine.FramesDrawn(), static_cast<long>(seconds * 20) + 2)
        << "drawn faster than the frame rate";
    EXPECT_GT(frames, engine.FramesDrawn()) << "no frame came early for posted work";
    EXPECT_GT(handled.load(), 0);
}

double SecondsSince(Clock::time_point began)
{
    return std::chrono::duration<double>(Clock::now() - began).count();
}

// Waits out real seconds, then notes when it woke.
class Sleeper : public Component
{
public:
    double woke = -1;
    Clock::time_point began;
    Routine Nap(double seconds)
    {
        co_await WaitRealSeconds{seconds};
        woke = SecondsSince(began);
    }
    Routine NapGameSeconds(double seconds)
    {
        co_await WaitSeconds{seconds};
        woke = SecondsSince(began);
    }
};

// Nothing on screen changes and nothing is due: once its half second of grace is over, the loop runs only its
// idle beat (once a second here), yet a routine's time and work posted from another thread each bring a frame
// at once.
TEST(FramePacingTest, AnIdleLoopSleepsUntilARoutineIsDueOrWorkIsPosted)
{
    Engine engine(EngineOptions{.idleFramesPerSecond = 1});
    int frames = 0;
    auto count = engine.OnStage(FrameStage::Input, [&] { ++frames; });
    auto& sleeper = GameObject::Create("Sleeper").AddComponent<Sleeper>();
    const auto began = Clock::now();
    sleeper.began = began;
    sleeper.StartRoutine(sleeper.Nap(1.0));
    std::atomic<double> posted{-1};
    double ran = -1;
    std::thread poster(
        [&]
        {
            std::this_thread::sleep_for(1500ms);
            posted = SecondsSince(began);
            MainThread::Post(
                [&]
                {
                    ran = SecondsSince(began);
                    engine.RequestQuit();
                });
        });
    engine.Run();
    poster.join();

    EXPECT_GE(sleeper.woke, 1.0);
    EXPECT_LT(sleeper.woke, 1.2) << "the routine waited for the idle beat";
    EXPECT_LT(ran - posted, 0.15) << "posted work waited for the idle beat";
    // At the frame rate 1.5 s is 90 frames; idle, the grace and a frame for the routine and for the post.
    EXPECT_LT(frames, 50);
    SceneManager::Shutdown();
}

// A wake without work (the remote control's, when its driver sends a command) ends an idle sleep at once, but
// brings no frame ahead of the frame rate while the loop runs at it: a command is taken in a frame that may
// draw, so the driver sees no more than a reader would.
TEST(FramePacingTest, AWakeWithoutWorkEndsAnIdleSleepButKeepsTheFrameRate)
{
    Engine engine(EngineOptions{.idleFramesPerSecond = 1});
    int busyFrames = 0;
    std::atomic<double> wokeAt{-1};
    double frameAfterWake = -1;
    const auto began = Clock::now();
    auto step = engine.OnStage(FrameStage::Input,
                               [&]
                               {
                                   const double now = SecondsSince(began);
                                   if (now < 0.5)
                                   {
                                       ++busyFrames;
                                       engine.RequestFrame();
                                   }
                                   if (wokeAt >= 0 && frameAfterWake < 0)
                                       frameAfterWake = now;
                                   if (frameAfterWake >= 0 || now > 4)
                                       engine.RequestQuit();
                               });
    std::thread waker(
        [&]
        {
            while (SecondsSince(began) < 0.5)
            {
                MainThread::Wake();
                std::this_thread::sleep_for(1ms);
            }
            // The half second of grace is over by now, and the idle beat is a second away.
            std::this_thread::sleep_for(1200ms);
            wokeAt = SecondsSince(began);
            MainThread::Wake();
        });
    engine.Run();
    waker.join();

    EXPECT_LE(busyFrames, 0.5 * 60 + 3) << "wakes brought frames faster than the frame rate";
    ASSERT_GE(frameAfterWake, 0) << "the wake never brought a frame";
    EXPECT_LT(frameAfterWake - wokeAt, 0.15) << "the wake waited for the idle beat";
}

// Checks its deadline in Update, as a timer there does, and tells the loop when it is next due.
class Poller : public Component
{
public:
    double due = 0;
    double fired = -1;
    Clock::time_point began;
    void Update() override
    {
        if (fired >= 0)
            return;
        if (Time::UnscaledTime() >= due)
            fired = SecondsSince(began);
        else
            Engine::FrameDueAt(Timeline::Unscaled, due);
    }
};

// Game and unscaled time move at most a third of a second a frame, so an idle loop that slept a whole beat
// would find a routine's game seconds or a polled deadline not yet come; both still come on time.
TEST(FramePacingTest, GameSecondsAndAPolledDeadlineComeOnTimeOnAnIdleLoop)
{
    Engine engine(EngineOptions{.idleFramesPerSecond = 1});
    auto& object = GameObject::Create("Timers");
    auto& sleeper = object.AddComponent<Sleeper>();
    auto& poller = object.AddComponent<Poller>();
    const auto began = Clock::now();
    sleeper.began = poller.began = began;
    poller.due = 1.9;
    sleeper.StartRoutine(sleeper.NapGameSeconds(1.3));
    auto watch = engine.OnStage(FrameStage::Input,
                                [&]
                                {
                                    if ((sleeper.woke >= 0 && poller.fired >= 0) || SecondsSince(began) > 6)
                                        engine.RequestQuit();
                                });
    engine.Run();

    EXPECT_GE(sleeper.woke, 1.3);
    EXPECT_LT(sleeper.woke, 1.4) << "game seconds came late";
    EXPECT_GE(poller.fired, 1.9);
    EXPECT_LT(poller.fired, 2.0) << "the polled deadline waited for the idle beat";
    SceneManager::Shutdown();
}

// Each link waits for its flag, then sets the next link's. The links are started last one first, so each
// finds its flag still unset when it looks in the frame in which the link before it sets it.
class Link : public Component
{
public:
    bool flag = false;
    Link* next = nullptr;
    Routine Hold()
    {
        co_await WaitUntil{[this] { return flag; }};
        if (next)
            next->flag = true;
        else if (auto* engine = Engine::Instance())
            engine->RequestQuit();
    }
};

// A chain of routines that wait on each other's flags takes a frame a link; the loop brings those frames
// early instead of a whole budget apart (a second for the ten links at 10 frames a second), and draws no
// faster.
TEST(FramePacingTest, RoutinesWaitingOnEachOtherMoveOnInEarlyFrames)
{
    Engine engine(EngineOptions{.maximumFramesPerSecond = 10});
    std::vector<Link*> links;
    for (int i = 0; i < 10; ++i)
        links.push_back(&GameObject::Create("Link").AddComponent<Link>());
    for (int i = 0; i + 1 < 10; ++i)
        links[i]->next = links[i + 1];
    for (int i = 9; i >= 0; --i)
        links[i]->StartRoutine(links[i]->Hold());
    links[0]->flag = true;
    auto redraw = engine.OnStage(FrameStage::Input, [] { Redraw::Request(); });
    const auto began = Clock::now();
    engine.Run();

    EXPECT_LT(SecondsSince(began), 0.5) << "the links waited for the frame rate";
    EXPECT_LE(engine.FramesDrawn(), static_cast<long>(SecondsSince(began) * 10) + 2);
    SceneManager::Shutdown();
}

// A running tween, or a component that asks for frames, keeps the loop at the frame rate.
TEST(FramePacingTest, TweensAndRequestedFramesKeepTheFrameRate)
{
    for (const bool tween : {true, false})
    {
        SCOPED_TRACE(tween ? "a tween" : "frames requested");
        Engine engine(EngineOptions{.idleFramesPerSecond = 1});
        int frames = 0;
        const auto began = Clock::now();
        float value = 0;
        if (tween)
            Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
        auto step = engine.OnStage(FrameStage::Input,
                                   [&]
                                   {
                                       ++frames;
                                       if (!tween)
                                           engine.RequestFrame();
                                       if (SecondsSince(began) >= 0.5)
                                           engine.RequestQuit();
                                   });
        engine.Run();
        // 30 frames at the frame rate; idle it would be one or two, and a busy machine loses some.
        EXPECT_GT(frames, 12);
        if (tween)
            EXPECT_GT(value, 0.9f);
    }
}

} // namespace
} // namespace engine
