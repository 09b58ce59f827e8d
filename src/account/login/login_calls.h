#pragma once

#include "platform/backend/backend_client.h"
#include "platform/platform.h"

#include <optional>
#include <string>

// What the login's files share: the backend, and a test for a blank text.
namespace quillmere::login_calls
{

inline BackendClient& Backend()
{
    return Platform::Backend();
}

inline bool IsBlank(const std::optional<std::string>& text)
{
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace quillmere::login_calls
