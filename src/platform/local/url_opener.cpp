/*
 * Starts a program directly with posix_spawnp, then leaves a detached thread to wait for it. The
 * caller learns only whether the start worked; a bad ending is logged later through the main
 * thread.
 */
#include "platform/local/url_opener.h"

#include "engine/base/log.h"
#include "engine/base/main_thread.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace quillmere
{

bool StartOpener(const std::string& program, const std::string& url)
{
    // argv needs writable char pointers, hence the copies of the const strings.
    std::string programArgument = program;
    std::string urlArgument = url;
    char* argv[] = {programArgument.data(), urlArgument.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value, not errno, so strerror takes failure.
    int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0)
    {
        engine::Log::Warning("[UrlOpener] " + program + " cannot be started: " + std::strerror(failure));
        return false;
    }
    std::thread(
        [child, program, scope = engine::PendingWork::Begin()]() mutable
        {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
            bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            engine::MainThread::Post(
                [program, succeeded, status]
                {
                    if (!succeeded)
                        engine::Log::Warning("[UrlOpener] " + program + " ended with status " +
                                             std::to_string(status) + ".");
                });
            // Ended only after the report is posted, so the pending work covers both the wait and
            // the hand-over to the main thread.
            scope.End();
        })
        .detach();
    return true;
}

} // namespace quillmere
