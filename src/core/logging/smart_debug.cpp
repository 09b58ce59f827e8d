/*
 * Stamps log lines with the running time, masks secrets and hands them to the registered sinks, to
 * stderr when verbose, and to the crash service once Firebase is up. Plain lines and warnings go
 * to the crash log, errors and exceptions to exception records. The started and verbose flags and
 * the sinks are shared by the whole process.
 */
#include "core/logging/smart_debug.h"

#include "core/firebase/firebase_initialiser.h"
#include "core/logging/secret_filter.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "platform/firebase.h"
#include "platform/platform.h"

#include <cstdio>

namespace quillmere
{
namespace
{
bool started = false;
bool verbose = false;

// "#,0.00": digits grouped by thousands, exactly two decimals.
std::string FormatSeconds(double seconds)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", seconds);
    std::string plain(buffer);
    auto point = plain.find('.');
    std::string whole = plain.substr(0, point);
    std::string grouped;
    std::size_t first = whole[0] == '-' ? 1 : 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        // A comma goes before each remaining group of three digits: 1234567.891 becomes
        // "1,234,567.89". Starting after the sign keeps -123 from becoming "-,123".
        if (i > first && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    return grouped + plain.substr(point);
}

engine::Event<LogType, std::string_view>& Sinks()
{
    // Built on first use, so a sink can be added even while other static objects are still being
    // set up.
    static engine::Event<LogType, std::string_view> sinks;
    return sinks;
}

// `line` is already masked.
void Echo(LogType type, const std::string& line)
{
    // The verbose flag governs stderr only; sinks receive the line either way.
    if (verbose)
        std::fprintf(stderr, "%s\n", line.c_str());
    Sinks().Raise(type, line);
}

void ToCrashLog(LogType type, const std::string& line)
{
    std::string safe = SecretFilter::Redact(line);
    Echo(type, safe);
    if (FirebaseInitialiser::IsInitialised())
        Platform::Firebase().CrashLog(safe);
}

// The two texts differ on purpose of use: sinks get the echoed one, which for errors has a time
// stamp, while the record gets the message without it. Each is masked separately.
void ToExceptionRecord(LogType type, const std::string& message, const std::string& echoed)
{
    Echo(type, SecretFilter::Redact(echoed));
    if (FirebaseInitialiser::IsInitialised())
        Platform::Firebase().RecordException(SecretFilter::Redact(message));
}
} // namespace

void SmartDebug::Init()
{
    StartClock();
    // SetVerbose(true) has to come before Init to keep the engine's log on, as setting it later
    // does not enable that log again.
    if (!verbose)
        engine::Log::SetEnabled(false);
}

void SmartDebug::StartClock()
{
    started = true;
}

void SmartDebug::SetVerbose(bool on)
{
    verbose = on;
}

bool SmartDebug::Verbose()
{
    return verbose;
}

engine::Subscription SmartDebug::AddSink(std::function<void(LogType, std::string_view)> sink)
{
    return Sinks().Subscribe(std::move(sink));
}

float SmartDebug::RealTimeSinceStartup()
{
    if (!started)
        StartClock();
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

std::string SmartDebug::GetMessageString(std::string_view message)
{
    return "[" + FormatSeconds(RealTimeSinceStartup()) + "s] " + std::string(message);
}

void SmartDebug::Log(std::string_view message)
{
    ToCrashLog(LogType::Log, GetMessageString(message));
}

void SmartDebug::LogWarning(std::string_view message)
{
    ToCrashLog(LogType::Warning, GetMessageString("(WARNING) " + std::string(message)));
}

void SmartDebug::LogError(std::string_view message)
{
    std::string stamped = GetMessageString("(ERROR) " + std::string(message));
    // The temporary exception lives until the whole call ends, so the text from what() stays valid
    // throughout.
    ToExceptionRecord(LogType::Error,
                      DebugErrorException("SmartDebug.LogError: " + std::string(message)).what(), stamped);
}

void SmartDebug::LogException(const std::exception& exception)
{
    ToExceptionRecord(LogType::Exception, exception.what(), "(EXCEPTION) " + std::string(exception.what()));
}

void SmartDebug::Log(std::string_view message, LogType type)
{
    // Asserts are logged as plain lines, and an exception type given with only a message is
    // treated as an error. The throw is reached only by a value outside these cases.
    switch (type)
    {
    case LogType::Error:
    case LogType::Exception:
        LogError(message);
        return;
    case LogType::Assert:
    case LogType::Log:
        Log(message);
        return;
    case LogType::Warning:
        LogWarning(message);
        return;
    }
    throw std::out_of_range("type");
}

} // namespace quillmere
