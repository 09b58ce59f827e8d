#pragma once

#include <string>
#include <string_view>

namespace quillmere
{

// Masks the values of secrets in a line before it is logged: whatever follows a key naming a ticket, a
// token, a one-time code, an authorisation or a password and then ":" or "=" (optionally quoted, as in JSON,
// headers and query strings) up to the end of that value becomes "***". Other text is left as it is.
class SecretFilter
{
public:
    static std::string Redact(std::string_view line);
};

} // namespace quillmere
