#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quillmere::pack
{

// Reads one episode's chunks, in play order, with the app's own deserializer and one tag registry for the
// whole episode, as playback does: a later chunk may name what an earlier one built. What the app would
// refuse is refused here, so that a published chunk is read exactly as the app plays it.
class AppChunkReader
{
public:
    AppChunkReader();
    ~AppChunkReader();
    AppChunkReader(const AppChunkReader&) = delete;
    AppChunkReader& operator=(const AppChunkReader&) = delete;

    // `folder` is the chunk's source folder; `bundle` the bytes of its asset bundle. A refusal throws
    // PackError naming the chunk file, the place inside it and the fault.
    void Read(const std::filesystem::path& folder, const std::string& flowchart, const std::string& entities,
              const std::string& mapping, const std::string& bundle);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillmere::pack
