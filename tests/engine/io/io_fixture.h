#pragma once

#include "engine/base/main_thread.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace io_tests
{

// A fresh folder per test, removed afterwards, and the shell commands that make real archives in it.
class IoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("qm-io-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path Path(const std::string& relative) const { return folder_ / relative; }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        auto path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs a command in the test's folder; fails the test when it fails.
    void Shell(const std::string& command) const
    {
        auto line = "cd '" + folder_.string() + "' && " + command + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(line.c_str()), 0) << command;
    }

    // Runs the main thread's posted work until `done` holds or the time is up.
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 10)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            engine::MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::filesystem::path folder_;
};

} // namespace io_tests
