#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

namespace verdel
{

// A value passed to or returned by a callable method.
using MethodValue = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

// What a call gives back: a value, and a routine to run when the method works over frames.
struct MethodResult
{
    MethodValue value;
    std::optional<engine::Routine> routine;
};

// The methods of component classes that a story may call by name (the call-method, invoke-method and
// invoke-event commands): nothing else of a component is reachable from a file. A class registers its
// methods under its registry name.
class CallableMethods
{
public:
    using Method = std::function<MethodResult(engine::Component&, std::span<const MethodValue>)>;

    template <class C>
    static void Register(std::string className, std::string methodName,
                         std::function<MethodResult(C&, std::span<const MethodValue>)> method)
    {
        Add(typeid(C), std::move(className), std::move(methodName),
            [method = std::move(method)](engine::Component& component, std::span<const MethodValue> arguments)
            { return method(static_cast<C&>(component), arguments); });
    }

    // The method of the component's exact class; null when it has none of that name.
    static const Method* Find(const engine::Component& component, std::string_view methodName);
    // The registered name of the component's exact class; empty when it has no methods.
    static std::string ClassName(const engine::Component& component);
    // Forgets every registration (tests).
    static void Clear();

private:
    static void Add(std::type_index type, std::string className, std::string methodName, Method method);
};

} // namespace verdel
