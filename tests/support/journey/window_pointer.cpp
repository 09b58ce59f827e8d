/*
 * Finds a process's window on an X display and clicks in it by running xdotool as a child process,
 * once per action. Both public methods go through RunTool, which waits for the tool to end. They
 * read a failing exit status differently: the search takes it as no window yet, while a click
 * throws.
 */
#include "support/journey/window_pointer.h"

#include <cerrno>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace journeys
{
namespace
{
struct ToolResult
{
    int status = -1;
    std::string output;
};

// Runs xdotool with these arguments (no shell in between) and answers its exit status and output.
ToolResult RunTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("no pipe for xdotool");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("xdotool cannot be started");
    if (child == 0)
    {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        // These pointers borrow from the strings in `arguments`, which stay untouched until the
        // exec; the list must end in a null pointer.
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execvp("xdotool", argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ToolResult result;
    char chunk[512];
    // Reading ends at end of file, which comes only because the parent has closed its own write
    // end. A read interrupted by a signal is tried again.
    for (;;)
    {
        const ssize_t got = ::read(out[0], chunk, sizeof chunk);
        if (got > 0)
            result.output.append(chunk, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(out[0]);
    // The child is reaped only after its output is drained, since one blocked on a full pipe would
    // never exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and counts as -1, a failure.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // 127 is what the child exits with when execvp returns.
    if (result.status == 127)
        throw std::runtime_error("xdotool is not installed");
    return result;
}

void Require(const ToolResult& result, const std::string& what)
{
    if (result.status != 0)
        throw std::runtime_error("xdotool could not " + what);
}
} // namespace

std::optional<WindowPointer> WindowPointer::ForProcess(int pid)
{
    // Only a mapped window takes clicks; the last one listed is the newest.
    const ToolResult found = RunTool({"search", "--onlyvisible", "--pid", std::to_string(pid)});
    std::istringstream ids(found.output);
    std::string id, last;
    while (ids >> id)
        last = id;
    if (found.status != 0 || last.empty())
        return std::nullopt;
    return WindowPointer(last);
}

void WindowPointer::Click(float x, float y) const
{
    // Fractions are cut off, so 10.9 becomes pixel 10.
    Require(RunTool({"mousemove", "--window", window_, std::to_string(int(x)), std::to_string(int(y))}),
            "move the pointer");
    // Pressed and released in separate frames, as a finger does.
    Require(RunTool({"mousedown", "1"}), "press the button");
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    Require(RunTool({"mouseup", "1"}), "release the button");
}

} // namespace journeys
