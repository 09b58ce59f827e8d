/*
 * Starts the app as a child process joined to the driver by a socket pair, and exchanges lines of
 * text with it. Ask sends one command and collects the answer through ReadLine, which keeps
 * surplus bytes buffered for the next call. Running also reaps a child that has ended and records
 * its status, so the status is known only after Running or Kill has seen the end.
 */
#include "support/journey/app_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace journeys
{

AppProcess::AppProcess(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                       const std::filesystem::path& logFile, bool inWindow)
{
    int pair[2];
    // Both ends close on exec. The duplicate that the child makes below does not carry that flag,
    // so it is the one end that reaches the app.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        throw std::runtime_error("no socket pair for the app");
    // A log that cannot be opened does not stop the launch: the child then keeps the driver's own
    // output streams.
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("the app cannot be started");
    if (pid_ == 0)
    {
        // The child keeps its end of the pair open across exec and tells the app its number.
        const int fd = ::dup(pair[1]);
        ::setenv("QM_REMOTE_FD", std::to_string(fd).c_str(), 1);
        if (!inWindow)
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A sanitised app reports leaks at exit; those inside system libraries are not its own.
        ::setenv("LSAN_OPTIONS", "suppressions=" QM_SOURCE_DIR "/tests/support/journey/system_leaks.supp", 0);
        if (log >= 0)
        {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        // The pointers lead into program and copies, so both must stay unchanged until execv,
        // which also needs the closing null.
        std::vector<char*> argv;
        std::string program = binary.string();
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pair[1]);
    if (log >= 0)
        ::close(log);
    socket_ = pair[0];
}

AppProcess::~AppProcess()
{
    if (Running())
        Kill();
    if (socket_ >= 0)
        ::close(socket_);
}

std::optional<std::string> AppProcess::ReadLine(std::chrono::steady_clock::time_point until)
{
    for (;;)
    {
        // The buffer is searched before the clock is checked, so a line that has already arrived
        // is returned even after the deadline.
        if (const auto end = buffer_.find('\n'); end != std::string::npos)
        {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd wait{socket_, POLLIN, 0};
        // A wait is cut to 200 ms, so that a silent socket still leads to regular checks of
        // whether the child runs.
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long>(left.count(), 200)));
        if (ready < 0 && errno != EINTR)
            return std::nullopt;
        if (ready <= 0)
        {
            if (!Running())
                return std::nullopt;
            continue;
        }
        char chunk[4096];
        const ssize_t got = ::read(socket_, chunk, sizeof chunk);
        if (got <= 0)
            return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> AppProcess::Ask(const std::string& command, std::chrono::milliseconds timeout)
{
    if (socket_ < 0 || !Running())
        return std::nullopt;
    const std::string line = command + "\n";
    // Without MSG_NOSIGNAL, writing to an app that has closed its end would end the driver with
    // SIGPIPE.
    if (::send(socket_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return std::nullopt;
    // One deadline covers the whole answer, including the extra lines of a dump.
    const auto until = std::chrono::steady_clock::now() + timeout;
    auto answer = ReadLine(until);
    if (!answer)
        return std::nullopt;
    // A dump answers "ok N" and then N lines.
    if (command == "dump" && answer->starts_with("ok "))
    {
        const int count = std::stoi(answer->substr(3));
        for (int i = 0; i < count; ++i)
            if (auto more = ReadLine(until))
                *answer += "\n" + *more;
    }
    return answer;
}

bool AppProcess::Running()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    const int done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_)
    {
        // An exit with 3 is kept as 3; an end by signal 11 becomes 139.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // Once reaped, the number may be given to another process, so it is forgotten here and
        // Kill cannot signal a stranger.
        pid_ = -1;
        return false;
    }
    return done == 0;
}

bool AppProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (Running())
    {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void AppProcess::Kill()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = 128 + SIGKILL;
    pid_ = -1;
}

} // namespace journeys
