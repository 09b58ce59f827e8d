#pragma once

#include "engine/reflect/json_value.h"

#include <cstdint>
#include <filesystem>

namespace quillmere
{

// A JSON-lines file that stays under a size limit: one object a line, each with its "time" (UTC) first.
// When a line would take the file past its limit, the oldest lines go first, leaving about half of it, so
// that the newest lines are always kept. Trimming rewrites the file atomically.
class BoundedJsonLines
{
public:
    static constexpr std::int64_t DefaultLimit = 1 << 20;

    explicit BoundedJsonLines(std::filesystem::path path, std::int64_t limitBytes = DefaultLimit);

    // A write that fails is logged as a warning and the record is lost. A record written from inside
    // another (a log line about a failed write, say) is dropped, so that a log that feeds this file cannot
    // recurse.
    void Append(const engine::JsonValue& record);

    const std::filesystem::path& Path() const { return path_; }
    std::int64_t Limit() const { return limit_; }

private:
    bool MakeRoom(std::int64_t bytes);

    std::filesystem::path path_;
    std::int64_t limit_;
    std::int64_t size_ = -1;
    bool appending_ = false;
};

} // namespace quillmere
