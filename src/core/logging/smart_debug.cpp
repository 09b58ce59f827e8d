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
        if (i > first && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    return grouped + plain.substr(point);
}

void ToStderr(const std::string& line)
{
    if (verbose)
        std::fprintf(stderr, "%s\n", line.c_str());
}

void ToCrashLog(const std::string& line)
{
    std::string safe = SecretFilter::Redact(line);
    ToStderr(safe);
    if (FirebaseInitialiser::IsInitialised())
        Platform::Firebase().CrashLog(safe);
}

void ToExceptionRecord(const std::string& message, const std::string& stderrLine)
{
    ToStderr(SecretFilter::Redact(stderrLine));
    if (FirebaseInitialiser::IsInitialised())
        Platform::Firebase().RecordException(SecretFilter::Redact(message));
}
} // namespace

void SmartDebug::Init()
{
    StartClock();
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
    ToCrashLog(GetMessageString(message));
}

void SmartDebug::LogWarning(std::string_view message)
{
    ToCrashLog(GetMessageString("(WARNING) " + std::string(message)));
}

void SmartDebug::LogError(std::string_view message)
{
    std::string stamped = GetMessageString("(ERROR) " + std::string(message));
    ToExceptionRecord(DebugErrorException("SmartDebug.LogError: " + std::string(message)).what(), stamped);
}

void SmartDebug::LogException(const std::exception& exception)
{
    ToExceptionRecord(exception.what(), "(EXCEPTION) " + std::string(exception.what()));
}

void SmartDebug::Log(std::string_view message, LogType type)
{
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
