#pragma once

#include "engine/reflect/type_info.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace engine
{

class Registry;
const TypeInfo* FindRegistered(const Registry& registry, std::type_index id);

// Describes one class while it is registered: its base, information, factory and members, listed once.
//
//     void Wait::Describe(Type<Wait>& type)
//     {
//         type.Base<Command>().Info("Flow", "Wait").Member("_duration", &Wait::_duration);
//     }
template <class T>
class Type
{
public:
    Type(TypeInfo& info, const Registry& registry) : info_(info), registry_(registry)
    {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_.factory_ = []() -> void* { return new T(); };
    }

    // The direct base; it must be registered already.
    template <class B>
    Type& Base()
    {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        const TypeInfo* base = FindRegistered(registry_, typeid(B));
        if (!base)
            throw std::logic_error("The base of " + info_.FullName() + " must be registered before it");
        info_.base_ = base;
        info_.toBase_ = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        return *this;
    }

    // The information tools show for a class: attributes "Category" and "Name".
    Type& Info(std::string_view category, std::string_view name)
    {
        return Attribute("Category", category).Attribute("Name", name);
    }

    Type& Attribute(std::string_view key, std::string_view value)
    {
        info_.attributes_.emplace_back(std::string(key), std::string(value));
        return *this;
    }

    // A member of this class or of one of its bases (then it belongs to this class's list).
    template <class M, class C>
    Type& Member(std::string_view name, M C::* pointer, MemberOptions options = {})
    {
        static_assert(std::is_base_of_v<C, T>);
        M T::* own = pointer;
        info_.members_.push_back(MemberInfo::Make<T, M>(info_, name, own, options));
        return *this;
    }

    // Replaces the default factory (`new T()`); make() returns a std::unique_ptr<T>.
    template <class F>
    Type& Factory(F make)
    {
        info_.factory_ = [make = std::move(make)]() mutable -> void* { return make().release(); };
        return *this;
    }

    Type& NoFactory()
    {
        info_.factory_ = nullptr;
        return *this;
    }

private:
    TypeInfo& info_;
    const Registry& registry_;
};

} // namespace engine
