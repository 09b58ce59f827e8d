#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere::widgets
{

// Keeps the subscriptions of a widget's taps for as long as the widget lives.
class TapBindings : public engine::Component
{
public:
    void Keep(engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

private:
    std::vector<engine::Subscription> subscriptions_;
};

// A widget not yet built: what a container builds inside itself. Any Piece converts to one.
class Part
{
public:
    using Make = std::function<engine::GameObject&(engine::RectTransform& parent)>;
    explicit Part(Make make) : make_(std::move(make)) {}
    engine::GameObject& BuildIn(engine::RectTransform& parent) const { return make_(parent); }

private:
    Make make_;
};

// A widget description whose main component is W: chained options run on the built widget, in order.
// `.Into(handle)` keeps a handle to it; `.OnTap(object, &Class::Method)` calls the method on a tap while the
// object lives. Copies describe the same widget.
template <class W>
class Piece
{
public:
    using Make = std::function<W&(engine::RectTransform& parent)>;
    explicit Piece(Make make) : make_(std::move(make)) {}

    Piece& Then(std::function<void(W&)> step)
    {
        steps_.push_back(std::move(step));
        return *this;
    }
    template <class U>
        requires std::is_base_of_v<U, W> || std::is_base_of_v<W, U>
    Piece& Into(engine::Handle<U>& handle)
    {
        return Then([&handle](W& widget) { handle = engine::Handle<U>(dynamic_cast<U*>(&widget)); });
    }
    Piece& Named(std::string name)
    {
        return Then([name = std::move(name)](W& widget) { widget.Owner().SetName(name); });
    }
    Piece& OnTap(std::function<void()> action)
    {
        return Then(
            [action = std::move(action)](W& widget)
            {
                auto* button = widget.Owner().template GetComponent<engine::Button>();
                if (!button)
                    return;
                auto* bindings = widget.Owner().template GetComponent<TapBindings>();
                if (!bindings)
                    bindings = &widget.Owner().template AddComponent<TapBindings>();
                bindings->Keep(button->OnClick.Subscribe(action));
            });
    }
    template <class O>
        requires std::is_base_of_v<engine::Object, O>
    Piece& OnTap(O& object, void (O::*method)())
    {
        engine::Handle<O> target(object);
        return OnTap(
            [target, method]
            {
                if (O* alive = target.Get())
                    (alive->*method)();
            });
    }

    W& BuildIn(engine::RectTransform& parent) const
    {
        W& widget = make_(parent);
        for (const auto& step : steps_)
            step(widget);
        return widget;
    }
    operator Part() const
    {
        return Part([copy = *this](engine::RectTransform& parent) -> engine::GameObject&
                    { return copy.BuildIn(parent).Owner(); });
    }

private:
    Make make_;
    std::vector<std::function<void(W&)>> steps_;
};

// A new UI object inside `parent`, stretched to fill it.
engine::RectTransform& NewRect(const std::string& name, engine::RectTransform& parent);
engine::RectTransform& RectOf(engine::GameObject& object);

} // namespace quillmere::widgets
