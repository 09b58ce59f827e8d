#pragma once

#include "app/command_line.h"

namespace quillmere
{

// Opens the window, builds the app and runs it until the reader quits; answers the process's exit code.
int RunApp(const AppOptions& options);

} // namespace quillmere
