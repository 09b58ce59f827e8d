#pragma once

#include "engine/base/event.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere
{

// The engine's log types, by their numbers.
enum class LogType
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4
};

// What an error line becomes in the crash report.
class DebugErrorException : public std::runtime_error
{
public:
    explicit DebugErrorException(const std::string& message) : std::runtime_error(message) {}
};

// The app's one logging entry point. Lines reach the crash-reporting service, and only once the platform
// start-up reports it ready: earlier lines are dropped, not buffered. With the verbose switch every line also
// goes to stderr, ready or not, and so it goes to every sink. Secrets (tickets, tokens, one-time codes) are
// masked before a line leaves. By convention a message begins with "[Class.Operation]". Main thread only.
class SmartDebug
{
public:
    // At app load: starts the clock and switches the engine's own log off (left on while verbose).
    static void Init();
    // While verbose, every line also reaches stderr and Init leaves the engine's log on.
    static void SetVerbose(bool verbose);
    static bool Verbose();
    // Sees every line as stderr would show it ("[…s] (ERROR) message" for an error), with the level of the
    // call, ready or not: the way tests and development tools read the facade.
    [[nodiscard]] static engine::Subscription AddSink(std::function<void(LogType, std::string_view)> sink);

    // Seconds since start-up. Reading it starts the clock if no line has yet.
    static float RealTimeSinceStartup();
    // "[1,234.50s] message".
    static std::string GetMessageString(std::string_view message);

    static void Log(std::string_view message);
    // "[…s] (WARNING) message".
    static void LogWarning(std::string_view message);
    // A non-fatal report "SmartDebug.LogError: message", without a time stamp.
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);
    // Error and Exception log an error, Assert and Log a line, Warning a warning. Any other value throws
    // std::out_of_range naming the parameter "type".
    static void Log(std::string_view message, LogType type);

private:
    static void StartClock();
};

} // namespace quillmere
