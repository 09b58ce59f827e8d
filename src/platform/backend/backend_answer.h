#pragma once

#include "platform/backend/backend_error.h"

#include <memory>
#include <optional>

namespace quillmere
{

// The answer of one backend call, shared between the call's two callbacks and the routine that waits for it
// (`co_await engine::WaitUntil{[answer] { return answer->done; }}`), so that an answer that comes after the
// routine has ended touches nothing freed.
template <class T>
struct BackendAnswer
{
    bool done = false;
    std::optional<T> value;
    std::optional<BackendError> error;

    static std::shared_ptr<BackendAnswer> New() { return std::make_shared<BackendAnswer>(); }
};

// The result callback that fills an answer.
template <class T>
auto Fill(const std::shared_ptr<BackendAnswer<T>>& answer)
{
    return [answer](const T& value)
    {
        answer->value = value;
        answer->done = true;
    };
}

// The error callback that fills an answer.
template <class T>
auto FillError(const std::shared_ptr<BackendAnswer<T>>& answer)
{
    return [answer](const BackendError& error)
    {
        answer->error = error;
        answer->done = true;
    };
}

} // namespace quillmere
