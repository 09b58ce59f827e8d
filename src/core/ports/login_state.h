#pragma once

#include <string>

namespace quillmere
{

// Whether the device is logged in to the backend, and as whom; the account folder's login serves it.
class LoginState
{
public:
    virtual ~LoginState() = default;
    virtual bool IsAuthenticatedWithBackend() const = 0;
    virtual std::string PlayerId() const = 0;
};

} // namespace quillmere
