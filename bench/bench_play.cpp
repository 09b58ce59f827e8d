// A reader taps through the first episode of a packed sample story in the app's gameplay scene (540 x 960,
// offscreen).
// play_frame_p99_ms: the 99th percentile of a frame's main-thread time over the whole episode.
// play_rss_mib: resident memory on the first line shown over a background with a layered character; where it
// goes is printed beside it (textures, the rest of the heap, mapped files, the rest).
// idle_cpu_percent: processor time over wall time, in percent of one core, while a typed-out line waits 3 s
// for a tap, with the real frame loop running, once the screen has settled: the self-hiding buttons have slid
// away (after 4 s) and the tap hint has come in (after 6 s), and nothing was drawn for 2.5 s.
#include "engine/base/heap.h"
#include "engine/render/texture.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "playback/hud/touch_notification.h"
#include "support/figures.h"
#include "support/story_bench.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Ends the real frame loop once its time is up.
class QuitAt : public engine::Component
{
public:
    Clock::time_point at = Clock::time_point::max();
    void Update() override
    {
        if (Clock::now() >= at)
            engine::Engine::Instance()->RequestQuit();
    }
};

// A line of /proc/self/status in MiB ("VmRSS", "RssFile").
double StatusMiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

// Where the resident memory goes. The software renderer keeps textures in the heap, so the heap's other
// blocks are the decoded pictures and files still held, fonts and glyph caches, and the objects.
void PrintWhereMemoryGoes()
{
    constexpr double MiB = 1024.0 * 1024.0;
    const double resident = StatusMiB("VmRSS"), files = StatusMiB("RssFile");
    const struct mallinfo2 heap = mallinfo2();
    const double heapMiB = double(heap.uordblks + heap.hblkhd) / MiB;
    const double textures = double(engine::Texture::BytesHeld()) / MiB;
    std::fprintf(stderr,
                 "bench_play: on the line %.1f MiB resident: textures %.1f, the heap's other blocks %.1f "
                 "(decoded pictures, files, fonts and glyph caches, objects), mapped files and libraries "
                 "%.1f, the rest %.1f (the GPU driver's own maps, stacks)\n",
                 resident, textures, heapMiB - textures, files, resident - heapMiB - files);
}

bool HintShown()
{
    const auto* hint = quillmere::TouchNotification::Instance();
    return hint && hint->canvasGroup && hint->canvasGroup->Alpha() > 0;
}

int Play(const std::string& storyId)
{
    engine::Engine engine(engine::EngineOptions{.virtualClock = true});
    auto display = engine::Display::Open(engine, {.size = {540, 960}});
    if (!display)
        return 1;
    bench::PackedSample sample(QM_PACK_TOOL, QM_SAMPLE_SOURCE);
    const auto episode = sample.FirstEpisode(storyId);
    bench::StoryBench player(engine, *display);

    if (!player.Start(episode))
        return 1;
    std::vector<double> frames;
    auto frame = [&] { frames.push_back(bench::Milliseconds([&] { engine.Frame(); })); };
    double resident = 0;
    int answers = 0;
    while (answers < 1000 && player.RunUntilWaiting(3600, frame))
    {
        if (resident == 0 && player.ShowsLineWithPictures())
        {
            for (int i = 0; i < 30; ++i)
                frame();
            resident = bench::ResidentMiB();
            PrintWhereMemoryGoes();
        }
        player.Answer(frame);
        ++answers;
    }
    if (!player.Finished())
    {
        std::fprintf(stderr, "the episode stopped after %d answers without ending\n", answers);
        return 1;
    }
    bench::Figure("play_frame_p99_ms", bench::Percentile(frames, 0.99));
    bench::Figure("play_rss_mib", resident);

    // Afresh, up to the first line, which then waits for its tap.
    auto idle = [&] { engine.Frame(); };
    if (!player.Start(episode) || !player.RunUntilWaiting(3600, idle))
        return 1;
    for (int i = 0; i < 60; ++i)
        engine.Frame();
    // Made before settling: a new object is drawn once, and that frame belongs to the settling.
    auto& quit = engine::GameObject::Create("QuitAt").AddComponent<QuitAt>();
    // Settled: the hint is in and nothing was drawn for 2.5 s of the story's clock (1/60 s a frame). The hint
    // comes in only just over 2.5 s after the buttons' slide ends, so stillness alone does not tell.
    int still = 0;
    for (int frames = 0; !(HintShown() && still >= 150); ++frames)
    {
        if (frames == 3600)
        {
            std::fprintf(stderr, "the screen did not settle with the tap hint shown\n");
            return 1;
        }
        const long drawn = engine.FramesDrawn();
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        still = engine.FramesDrawn() == drawn ? still + 1 : 0;
    }
    const auto began = Clock::now();
    quit.at = began + std::chrono::seconds(3);
    const double used = bench::ProcessorSeconds();
    engine.Run();
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    bench::Figure("idle_cpu_percent", 100.0 * (bench::ProcessorSeconds() - used) / wall);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // As the app's own start does: pictures and textures get pages of their own, handed back when freed.
    engine::Heap::MapBlocksFrom(std::size_t{256} << 10);
    try
    {
        return Play(argc > 1 ? argv[1] : "monsoon-lanterns");
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "bench_play: %s\n", error.what());
        return 1;
    }
}
