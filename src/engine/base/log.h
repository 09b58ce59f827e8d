#pragma once

#include "engine/base/event.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error
};

std::string_view ToString(LogLevel level);

// The engine's log: every line of the engine, and of code that writes to it directly, goes through here.
// Sinks see every line; stderr gets them only while echoing (the app's --verbose, or a test's failure
// output).
class Log
{
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Thread-safe; a sink runs on the thread that wrote the line.
    [[nodiscard]] static Subscription AddSink(std::function<void(LogLevel, std::string_view)> sink);
    static void SetEcho(bool echo);
    // The app's own logging facade switches the engine's script lines off once it is up.
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

} // namespace engine
