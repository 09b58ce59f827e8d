/*
 * Gives platform tests a running engine, a data folder of their own and a scripted presenter that
 * answers sheets in the reader's place. Derived tests queue answers in sheets_, let services write
 * under dataFolder_, and read those files back with the helpers.
 */
#pragma once

#include "engine/base/port.h"
#include "platform/local/scripted_sheets.h"
#include "support/engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace platform_tests
{

// An engine on the virtual clock, a fresh data folder, and a scripted sheet presenter connected.
class PlatformTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::random_device random;
        // The random number keeps the folders of different tests and runs apart.
        dataFolder_ = std::filesystem::temp_directory_path() / ("qm-platform-" + std::to_string(random()));
        std::filesystem::create_directories(dataFolder_);
        // The port is given the address of a member, so TearDown must disconnect it before the
        // fixture is destroyed.
        engine::Port<quillmere::StandInSheets>::Connect(&sheets_);
    }
    void TearDown() override
    {
        engine::Port<quillmere::StandInSheets>::Disconnect(&sheets_);
        EngineTest::TearDown();
        std::error_code ignored;
        // The overload taking an error code does not throw, so a folder that cannot be removed
        // does not fail the test.
        std::filesystem::remove_all(dataFolder_, ignored);
    }

    // Returns the bytes unchanged; a file that cannot be opened reads as empty text.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A line break at the end adds no empty last line. An empty or missing file gives no lines, so
    // callers using back() need a file with content.
    static std::vector<std::string> Lines(const std::filesystem::path& path)
    {
        std::istringstream text(Read(path));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }
    // Replaces what the file held. The temporary stream closes at the end of the statement, so the
    // bytes can be read as soon as this returns.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream(dataFolder_ / relative, std::ios::binary) << bytes;
    }

    std::filesystem::path dataFolder_;
    quillmere::ScriptedSheets sheets_;
};

} // namespace platform_tests
