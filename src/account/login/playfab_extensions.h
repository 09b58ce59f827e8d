#pragma once

#include <vector>

namespace quillmere
{

struct LogStatement;

struct PlayFabExtensions
{
    // Writes the messages of a backend function's statements as one line, joined by "\n".
    static void PrintLogs(const std::vector<LogStatement>& logs);
};

} // namespace quillmere
