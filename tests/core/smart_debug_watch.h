#pragma once

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"

namespace core_tests
{

// Hands every line of the app's logging facade to the test log watch while it lives, so that Logged and
// ExpectErrorLine cover the facade as they cover the engine log: an unexpected error line of either fails
// the test.
class SmartDebugWatch
{
public:
    SmartDebugWatch()
        : sink_(quillmere::SmartDebug::AddSink(
              [](quillmere::LogType type, std::string_view line)
              {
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
              }))
    {
    }

private:
    engine::Subscription sink_;
};

} // namespace core_tests
