#pragma once

#include "core/ports/login_state.h"

#include <string>

namespace testing_support
{

// Logged in while `in` is set, as `playerId`.
class FakeLoginState final : public quillmere::LoginState
{
public:
    bool in = false;
    std::string playerId = "P1";

    bool IsAuthenticatedWithBackend() const override { return in; }
    std::string PlayerId() const override { return playerId; }
};

} // namespace testing_support
