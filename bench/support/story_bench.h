#pragma once

#include "app/scenes/gameplay_scene.h"
#include "core/catalogue/index.h"
#include "engine/base/object.h"

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Display;
class Engine;
class GameObject;
} // namespace engine

namespace quillmere
{
class EpisodeAssets;
struct StoryProgress;
} // namespace quillmere

namespace bench
{

// The sample catalogue, packed by the packer program into a fresh folder, and one of its episodes unpacked
// as the content loader leaves it: the intro first, then the main chunks.
class PackedSample
{
public:
    // Packs `source` with `packer`; throws when packing fails.
    PackedSample(const std::filesystem::path& packer, const std::filesystem::path& source);
    ~PackedSample();

    const quillmere::Index& Index() const { return index_; }
    // The first episode of the story, with its chunks read; throws when the story is not in the index.
    struct Episode
    {
        const quillmere::Story* story = nullptr;
        const quillmere::Episode* episode = nullptr;
        std::vector<std::shared_ptr<quillmere::EpisodeAssets>> chunks;
    };
    Episode FirstEpisode(const std::string& storyId) const;

private:
    std::filesystem::path folder_;
    quillmere::Index index_;
};

// The app's gameplay scene on an offscreen window, with stand-ins for what lies beyond playback (the progress
// store, the content loader, the wallet, the adverts), playing an episode as a reader would: a tap at the
// screen for each line, the first option of each choice, a name typed, the first outfit taken.
class StoryBench
{
public:
    explicit StoryBench(engine::Engine& engine, engine::Display& display);
    ~StoryBench();

    // Builds the scene and loads the episode; false when it does not start playing.
    bool Start(const PackedSample::Episode& episode);
    // Whether the episode is over (the way out of gameplay has begun).
    bool Finished() const;
    // Runs frames until the story waits for the reader (true) or ends, or `frames` frames pass (false).
    // `frame` runs each frame.
    bool RunUntilWaiting(int frames, const std::function<void()>& frame);
    // Gives the answer the story waits for, over the next frames, each run by `frame`.
    void Answer(const std::function<void()>& frame);
    // Whether a line is on screen, typed out, with the story's background and a character shown.
    bool ShowsLineWithPictures() const;

    const quillmere::GameplayScene& Scene() const { return scene_; }

private:
    struct Stand;
    void Press(glm::vec2 windowPixel, const std::function<void()>& frame);
    bool Waiting() const;

    engine::Engine& engine_;
    engine::Display& display_;
    std::unique_ptr<Stand> stand_;
    quillmere::GameplayScene scene_;
    // The way out's canvas, which outlives the scene once the episode ends (the app destroys it when it
    // leaves, which the bench never does).
    engine::Handle<engine::GameObject> exitCanvas_;
    std::string error_;
};

// Resident memory of this process now, in MiB.
double ResidentMiB();
// Processor time (user and system, every thread) this process has used, in seconds.
double ProcessorSeconds();

} // namespace bench
