#pragma once

#include "engine/reflect/json_value.h"
#include "engine/reflect/ordered_map.h"

#include <chrono>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmere
{

// One story variable as saved: its kind ("string", "bool", "int" or "float") and its value (a string may
// be null).
struct SavedVariable
{
    std::string Type;
    engine::JsonValue Value;
};

// A pending return of a nested block call: the calling block and the position of its call command.
struct CallstackItem
{
    std::int32_t blockId = 0;
    std::int32_t commandIndex = 0;
    bool operator==(const CallstackItem&) const = default;
};

// A sprite on screen: its viewport position and asset tag.
struct SerializableSpriteShownAction
{
    glm::vec2 position{0};
    std::string tag;
};

// The sprite layers by their saved names ("Background", "Foreground", "AbsoluteForeground").
enum class SpriteLayer
{
    Background = 0,
    Foreground = 1,
    AbsoluteForeground = 2
};
const char* SpriteLayerName(SpriteLayer layer);
std::optional<SpriteLayer> SpriteLayerFromName(std::string_view name);

// The say dialog's conversation state. The null status marks "no status"; the mark is never saved, so a
// status read back is always a real one.
struct SayDialogStatus
{
    bool isNull = false;
    std::int32_t CommandId = 0;
    bool IsInConversation = false;
    bool IsConversationPaused = false;
    std::int32_t PreviousSide = 0; // 0 none, 1 left, 2 right

    // The CommandId of a status whose last line lies in an earlier chunk.
    static constexpr std::int32_t NoCommand = -1;

    static SayDialogStatus Null() { return SayDialogStatus{.isNull = true}; }
    bool operator==(const SayDialogStatus&) const = default;
};

// Where one episode's play stood when it was saved.
class EpisodeProgress
{
public:
    std::optional<std::string> ChunkId;
    bool IsFinished = false;
    std::int32_t LastBlockId = 0;
    std::int32_t LastCommandId = 0;
    float EpisodeProgressPercentage = 0;
    std::int32_t CurrentFlowchartNumber = 0;
    engine::OrderedMap<SavedVariable> Variables;
    // Keyed by layer name; none when no sprite was shown.
    std::optional<engine::OrderedMap<SerializableSpriteShownAction>> SpritesShown;
    std::optional<std::string> AudioPlaying;
    quillmere::SayDialogStatus SayDialogStatus = SayDialogStatus::Null();
    std::optional<std::string> PlaythroughId;
    std::vector<std::int32_t> BackgroundBlocks;

    // Innermost return first; never absent. An earlier-form list read from a document becomes the
    // current-form list on the first read of this.
    std::vector<CallstackItem>& CallStack();
    void SetCallStack(std::vector<CallstackItem> items) { callStack_ = std::move(items); }
    // The earlier form ("CallStack": {"Item1": block id, "Item2": command index}), only ever read.
    void SetEarlierCallStack(std::vector<std::pair<std::int32_t, std::int32_t>> pairs)
    {
        earlierCallStack_ = std::move(pairs);
    }

private:
    std::optional<std::vector<CallstackItem>> callStack_;
    std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> earlierCallStack_;
};

// One story's document: the episode the reader is on and a record per episode played.
struct StoryProgress
{
    std::optional<std::string> CurrentEpisodeId;
    engine::OrderedMap<EpisodeProgress> EpisodeProgress;

    quillmere::EpisodeProgress* Find(std::string_view episodeId) { return EpisodeProgress.Find(episodeId); }
};

// A story's entry in the per-story summary. A bare episode id converts to one.
struct StoryProgressStub
{
    StoryProgressStub() = default;
    StoryProgressStub(std::string currentEpisodeId) : CurrentEpisodeId(std::move(currentEpisodeId)) {}

    std::string CurrentEpisodeId;
    std::chrono::system_clock::time_point LastPlayed = std::chrono::system_clock::time_point::min();
};

} // namespace quillmere
