#pragma once

#include "engine/tween/tween.h"

#include <functional>
#include <optional>
#include <utility>

namespace engine::detail
{

// A tween of any value that can be added, subtracted and scaled by a float (float, glm vectors, colours).
template <class T>
class ValueTween final : public TweenCore
{
public:
    ValueTween(std::optional<T> from, T to, std::function<T()> get, std::function<void(T)> set)
        : from_(std::move(from)),
          to_(to),
          get_(std::move(get)),
          set_(std::move(set))
    {
    }

    void Begin() override
    {
        T current = from_ ? *from_ : (get_ ? get_() : T{});
        start_ = current;
        end_ = relative ? current + to_ : to_;
        if (reversed)
            std::swap(start_, end_);
    }

    void Apply(float eased, int offset) override
    {
        T change = end_ - start_;
        set_(start_ + change * eased + change * static_cast<float>(offset));
    }

private:
    std::optional<T> from_;
    T to_;
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_{};
};

} // namespace engine::detail
