/*
 * Exercises Event when handlers change the subscriber list during a raise, and Subscription
 * handles that end with their scope or outlive the event. Handlers write to a shared vector or
 * counter, so the assertions check both the order and the number of calls.
 */
#include "engine/base/event.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace engine
{
namespace
{

TEST(Event, HandlersMayJoinAndLeaveDuringARaise)
{
    Event<int> event;
    std::vector<std::string> seen;
    std::optional<Subscription> second;
    std::optional<Subscription> late;
    Subscription first = event.Subscribe(
        [&](int v)
        {
            seen.push_back("first " + std::to_string(v));
            second.reset(); // removed before it runs
            // The guard stops the second raise from subscribing again. A handler added during
            // Raise(1) first runs in Raise(2), so "late 1" never appears.
            if (!late)
                late = event.Subscribe([&](int w) { seen.push_back("late " + std::to_string(w)); });
        });
    second = event.Subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });

    event.Raise(1);
    event.Raise(2);

    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Event, SubscriptionEndsWithItsHolderAndOutlivesTheEvent)
{
    int calls = 0;
    Subscription kept;
    {
        Event<> event;
        {
            auto scoped = event.Subscribe([&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        kept = event.Subscribe([&] { ++calls; });
    }
    kept.Cancel(); // the event is gone: cancelling must not touch it
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine
