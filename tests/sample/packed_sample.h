/*
 * Gives the sample tests a packed catalogue and its unpacked chunks. The packer program runs once
 * for the process, on the first request, and writes into a temporary folder; later calls return
 * the same path. The chunk list is then built from the packed index, with each archive extracted
 * beside the packed root, so tests look at what the packer produced and not at its sources.
 */
#pragma once

#include "engine/io/archive.h"
#include "engine/reflect/json_value.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace sample_tests
{

namespace fs = std::filesystem;

// Reads the bytes unchanged, without line-ending conversion. A file that cannot be opened gives an
// empty string and no error, so a missing file shows up only in what the caller does with the
// text.
inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample catalogue packed once for the whole suite, by the packer program itself.
inline const fs::path& PackedSample()
{
    static const fs::path out = []
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. An id can come round again, so a leftover folder is removed first. The folder
        // must exist before the command runs, because the shell opens the log inside it.
        const fs::path dir = fs::temp_directory_path() / ("qm-sample-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The picture library keeps its font caches to the end of the process; that is no leak of ours.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(QM_PACK_TOOL) + "' '" +
                                    QM_SAMPLE_SOURCE + "' '" + (dir / "root").string() + "' > '" +
                                    (dir / "pack.log").string() + "' 2>&1";
        // The failure is added to whichever test asks first, with the packer's log. The path is
        // returned all the same, so later tests carry on with whatever was written.
        if (std::system(command.c_str()) != 0)
            ADD_FAILURE() << "packing the sample failed:\n" << ReadFile(dir / "pack.log");
        return dir / "root";
    }();
    return out;
}

struct Chunk
{
    std::string story, episode, name;
    fs::path folder; // unpacked
};

// Every chunk of every episode in the index, unpacked, in play order.
inline std::vector<Chunk> UnpackedChunks()
{
    const fs::path& root = PackedSample();
    std::vector<Chunk> chunks;
    engine::JsonValue index = engine::JsonValue::Parse(ReadFile(root / "data" / "index.json"));
    for (engine::JsonView story :
         [&]
         {
             std::vector<engine::JsonView> all;
             engine::JsonView list = index.View().Find("Stories");
             for (std::size_t i = 0; i < list.Size(); ++i)
                 all.push_back(list[i]);
             return all;
         }())
    {
        const std::string storyId(story.Find("Id").AsString());
        engine::JsonView episodes = story.Find("Episodes");
        for (std::size_t e = 0; e < episodes.Size(); ++e)
        {
            const std::string episodeId(episodes[e].Find("Id").AsString());
            engine::JsonView sizes = episodes[e].Find("Info").Find("android").Find("Sizes");
            // This fixed list sets the play order, whatever order the index uses. A chunk is taken
            // only if the index gives a size under its platform name, such as "android-intro", so
            // an episode may have fewer than four.
            for (const char* name : {"intro", "main", "main1", "main2"})
            {
                if (!sizes.Find(std::string("android-") + name).Exists())
                    continue;
                Chunk chunk{storyId, episodeId, name,
                            root.parent_path() / "unpacked" / storyId / episodeId / name};
                const fs::path archive =
                    root / "content" / storyId / episodeId / (std::string(name) + ".tar.lz4");
                // Each call extracts again into the same folders, so the old content goes first
                // and nothing from an earlier call can hide a file missing from the archive.
                fs::remove_all(chunk.folder);
                EXPECT_TRUE(engine::Archive::ExtractTarLz4(archive, chunk.folder)) << archive;
                chunks.push_back(chunk);
            }
        }
    }
    return chunks;
}

} // namespace sample_tests
