#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace journeys
{

// The app as a child process, driven over a socket (see the engine's remote control): with no display, or
// in a window of the X display that the driver itself was given.
class AppProcess
{
public:
    AppProcess(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
               const std::filesystem::path& logFile, bool inWindow = false);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Sends one command and answers its answer line(s): none when the app has gone or the time ran out.
    std::optional<std::string> Ask(const std::string& command,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Answers whether the process still runs; once it has ended, its exit status.
    bool Running();
    int ExitStatus() const { return status_; }
    // Waits for the process to end by itself.
    bool WaitForExit(std::chrono::milliseconds timeout);
    void Kill();
    int Pid() const { return pid_; }

private:
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point until);

    int pid_ = -1;
    int socket_ = -1;
    int status_ = -1;
    std::string buffer_;
};

} // namespace journeys
