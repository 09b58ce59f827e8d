#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{

// Ends a subscription when it goes out of scope. Move it into the object whose lifetime the handler shares.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel()
    {
        if (cancel_)
            std::exchange(cancel_, {})();
    }
    bool Active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// A multicast event. Handlers run in subscription order; a handler may subscribe or unsubscribe others (or
// itself) while the event is being raised: a handler added during a raise first runs at the next raise, one
// removed during a raise does not run if it has not yet.
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { state_->alive = false; }

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        auto id = ++state_->nextId;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription(
            [state = std::weak_ptr<State>(state_), id]
            {
                if (auto locked = state.lock())
                    locked->Remove(id);
            });
    }

    void Raise(const Args&... args) const
    {
        auto snapshot = state_->handlers;
        auto keep = state_;
        for (auto& entry : snapshot)
        {
            if (!keep->alive)
                return;
            if (keep->Contains(entry.id))
                (*entry.handler)(args...);
        }
    }

    bool HasHandlers() const { return !state_->handlers.empty(); }
    std::size_t HandlerCount() const { return state_->handlers.size(); }

private:
    struct Entry
    {
        unsigned long id;
        std::shared_ptr<Handler> handler;
    };
    struct State
    {
        std::vector<Entry> handlers;
        unsigned long nextId = 0;
        bool alive = true;
        void Remove(unsigned long id)
        {
            std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(unsigned long id) const
        {
            return std::any_of(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace engine
