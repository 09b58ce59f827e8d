/*
 * Builds one text from the log statements and logs it in a single call; an empty list logs an
 * empty text.
 */
#include "account/login/playfab_extensions.h"

#include "core/logging/smart_debug.h"
#include "platform/backend/backend_types.h"

namespace quillmere
{

void PlayFabExtensions::PrintLogs(const std::vector<LogStatement>& logs)
{
    std::string joined;
    for (std::size_t i = 0; i < logs.size(); ++i)
        joined += (i ? "\n" : "") + logs[i].message;
    SmartDebug::Log(joined);
}

} // namespace quillmere
