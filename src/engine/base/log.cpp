/*
 * Passes each written line to stderr, when echo is on, and then to the registered sinks, all on
 * the writing thread. The two switches are atomics read without a lock, while the sink map is
 * guarded by one mutex.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine
{
namespace
{
struct LogState
{
    std::mutex mutex;
    std::map<unsigned long, std::function<void(LogLevel, std::string_view)>> sinks;
    unsigned long nextId = 0;
    std::atomic<bool> echo{false};
    std::atomic<bool> enabled{true};
};

// Lives as long as the process, so that subscriptions held by other statics can end safely at exit.
LogState& State()
{
    static auto* state = new LogState;
    return *state;
}
} // namespace

std::string_view ToString(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message)
{
    auto& state = State();
    if (!state.enabled)
        return;
    if (state.echo)
    {
        const std::string_view name = ToString(level);
        // A string_view need not end in a zero byte, so the precision gives the length.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(message.size()), message.data());
    }
    // Held through the whole loop, so a sink is not running on another thread once its
    // subscription has been cancelled. The mutex is not recursive: a sink must not write to the
    // log, add a sink or cancel one.
    std::lock_guard lock(state.mutex);
    for (auto& [id, sink] : state.sinks)
        sink(level, message);
}

Subscription Log::AddSink(std::function<void(LogLevel, std::string_view)> sink)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto id = ++state.nextId;
    state.sinks.emplace(id, std::move(sink));
    return Subscription(
        [id]
        {
            auto& s = State();
            std::lock_guard inner(s.mutex);
            s.sinks.erase(id);
        });
}

void Log::SetEcho(bool echo)
{
    State().echo = echo;
}
void Log::SetEnabled(bool enabled)
{
    State().enabled = enabled;
}
bool Log::Enabled()
{
    return State().enabled;
}

} // namespace engine
