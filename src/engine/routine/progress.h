#pragma once

#include "engine/base/main_thread.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine
{

// Where work reports how far it got. Reports made off the main thread reach the handler on the main
// thread, in order; a report made on it reaches the handler at once.
template <class T>
class Progress
{
public:
    Progress() = default;
    explicit Progress(std::function<void(T)> handler)
        : handler_(std::make_shared<std::function<void(T)>>(std::move(handler)))
    {
    }

    void Report(T value) const
    {
        if (!handler_)
            return;
        if (MainThread::IsCurrent())
            (*handler_)(std::move(value));
        else
            MainThread::Post([handler = handler_, value = std::move(value)] { (*handler)(value); });
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }

private:
    std::shared_ptr<std::function<void(T)>> handler_;
};

} // namespace engine
