#pragma once

#include "engine/base/log.h"

#include <string_view>

namespace quillmere
{

// The app's own lines of the services in this folder; they go to the app's logging facade.
struct AppLog
{
    static void Info(std::string_view line) { engine::Log::Info(line); }
    static void Warning(std::string_view line) { engine::Log::Warning(line); }
    static void Error(std::string_view line) { engine::Log::Error(line); }
};

} // namespace quillmere
