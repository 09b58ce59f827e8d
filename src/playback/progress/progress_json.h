#pragma once

#include "playback/progress/episode_progress.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillmere
{

// The JSON form of progress documents. Writing: every member under its own name in declaration order,
// absent values as null, vectors as [x, y]. Reading: keys matched exactly, then without regard to case;
// nulls and unknown keys ignored. A document that cannot be read logs one error naming the file.
class ProgressJson
{
public:
    static std::string Write(const StoryProgress& progress);
    static engine::JsonValue WriteEpisode(const EpisodeProgress& progress);
    static std::optional<StoryProgress> Read(std::string_view text, std::string_view fileName);
    // Throws engine::ReadError.
    static EpisodeProgress ReadEpisode(engine::JsonView json);

    // A 32-bit float as the JSON number of its shortest text (0.35f is written 0.35).
    static engine::JsonValue Number(float value);
};

} // namespace quillmere
