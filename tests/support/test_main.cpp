/*
 * Runs the test program and makes a test fail when it logs an error it has not announced. One sink
 * on the engine's log records each line, a second one passes the app's log lines on to the
 * engine's, and a test event listener empties the records before a test and reports the leftovers
 * after it. A line is matched when it arrives, so a test must announce an error before the code
 * that logs it runs.
 */
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "support/log_watch.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support
{
namespace
{
std::mutex linesMutex;
std::vector<std::string> lines;
std::vector<std::string> unexpected;
std::vector<std::string> expected;

class LogWatch : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::lock_guard lock(linesMutex);
        lines.clear();
        unexpected.clear();
        expected.clear();
        // A test that switched the log off cannot hide the errors of the next one.
        engine::Log::SetEnabled(true);
    }
    // GoogleTest calls end events in reverse order of the listeners, so this one, appended last,
    // adds its failures before the default printer reports the test.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard lock(linesMutex);
        for (auto& line : unexpected)
            ADD_FAILURE() << "unexpected error line: " << line;
    }
};

engine::Subscription sink;
engine::Subscription appSink;
} // namespace

// The fragment excuses any number of matching error lines until the next test starts. It is no
// demand: a test does not fail when the line never comes.
void ExpectErrorLine(std::string fragment)
{
    std::lock_guard lock(linesMutex);
    expected.push_back(std::move(fragment));
}

const std::vector<std::string>& LoggedLines()
{
    return lines;
}

bool Logged(const std::string& fragment)
{
    std::lock_guard lock(linesMutex);
    for (auto& line : lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

void InstallLogWatch()
{
    sink = engine::Log::AddSink(
        [](engine::LogLevel level, std::string_view text)
        {
            std::lock_guard lock(linesMutex);
            std::string line = std::string(engine::ToString(level)) + ": " + std::string(text);
            lines.push_back(line);
            if (level != engine::LogLevel::Error)
                return;
            for (auto& fragment : expected)
                if (line.find(fragment) != std::string::npos)
                    return;
            unexpected.push_back(line);
        });
    // The app's own logging facade reaches the same watch.
    appSink = quillmere::SmartDebug::AddSink(
        [](quillmere::LogType type, std::string_view line)
        {
            // No lock is taken here, because the engine sink that these calls feed locks
            // linesMutex itself, and that mutex is not recursive.
            switch (type)
            {
            case quillmere::LogType::Error:
            case quillmere::LogType::Exception:
                engine::Log::Error(line);
                return;
            case quillmere::LogType::Warning:
                engine::Log::Warning(line);
                return;
            default:
                engine::Log::Info(line);
            }
        });
    ::testing::UnitTest::GetInstance()->listeners().Append(new LogWatch);
}

} // namespace testing_support

// The leak checker asks for these itself: the caches of Mesa, fontconfig and the desktop libraries live as
// long as the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libfontconfig\nleak:"
           "libdbus\nleak:libX11\n";
}

int main(int argc, char** argv)
{
    // No display and no sound device: the offscreen window and silent audio, unless the caller chose.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QM_SOURCE_DIR", QM_SOURCE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::InstallLogWatch();
    return RUN_ALL_TESTS();
}
