#pragma once

#include "platform/backend/backend_client.h"
#include "platform/platform.h"

#include <memory>
#include <optional>
#include <string>

// What the login's files share: waiting in a routine for one backend call.
namespace quillmere::login_calls
{

// The answer of one backend call, shared between the call's callbacks and the routine that waits for it,
// so that an answer after the routine has ended touches nothing freed.
template <class T>
struct Answer
{
    bool done = false;
    std::optional<T> value;
    std::optional<BackendError> error;
};

template <class T>
std::shared_ptr<Answer<T>> NewAnswer()
{
    return std::make_shared<Answer<T>>();
}

template <class T>
auto Fill(const std::shared_ptr<Answer<T>>& answer)
{
    return [answer](const T& value)
    {
        answer->value = value;
        answer->done = true;
    };
}

template <class T>
auto FillError(const std::shared_ptr<Answer<T>>& answer)
{
    return [answer](const BackendError& error)
    {
        answer->error = error;
        answer->done = true;
    };
}

inline BackendClient& Backend()
{
    return Platform::Backend();
}

inline bool IsBlank(const std::optional<std::string>& text)
{
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace quillmere::login_calls
