#pragma once

#include "engine/reflect/type.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

// The classes and enumerations that files may reach, by full name and by C++ type. Each folder fills it
// through one explicit Register function; a class's base is registered before the class.
// Registration ends before reading starts; from then on the registry is only read, from any thread.
class Registry
{
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The app's registry, for the plain-record path (Json::Read without a registry).
    static Registry& Default();

    // Registers T under its full name, described by T::Describe(Type<T>&). Registering the same type
    // under the same name again is harmless; any other clash throws std::logic_error.
    template <class T>
    const TypeInfo& Register(std::string_view fullName)
    {
        return Register<T>(fullName, [](Type<T>& type) { T::Describe(type); });
    }

    template <class T, class Describe>
    const TypeInfo& Register(std::string_view fullName, Describe&& describe)
    {
        static_assert(std::is_class_v<T>);
        if (const TypeInfo* existing = Existing(fullName, typeid(T)))
            return *existing;
        auto info = std::make_unique<TypeInfo>(std::string(fullName), typeid(T));
        Type<T> type(*info, *this);
        describe(type);
        return Add(std::move(info));
    }

    template <class E>
    const TypeInfo& Enum(std::string_view fullName,
                         std::initializer_list<std::pair<std::string_view, E>> values)
    {
        static_assert(std::is_enum_v<E>);
        std::vector<Enumerator> enumerators;
        for (const auto& [name, value] : values)
            enumerators.push_back({std::string(name), reflect_detail::GetBits<E>(&value)});
        return AddEnum(fullName, typeid(E), std::move(enumerators));
    }

    const TypeInfo* Find(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index id) const;
    template <class T>
    const TypeInfo* Find() const
    {
        return Find(typeid(T));
    }
    // Every registered type in registration order.
    const std::vector<const TypeInfo*>& Types() const { return order_; }

    // A new object of the class with this full name, which must be Base or derive from it; else null, with
    // the reason in `reason` when given.
    template <class Base>
    std::unique_ptr<Base> Create(std::string_view fullName, std::string* reason = nullptr) const
    {
        void* object = CreateAs(fullName, typeid(Base), std::has_virtual_destructor_v<Base>, reason);
        return std::unique_ptr<Base>(static_cast<Base*>(object));
    }

    // The exact class of what a reference or record slot holds; a null object when empty or unregistered.
    ObjectRef ObjectAt(const ValueType& type, void* slot) const;
    // A readable name of a value type for messages: the full name of registered types.
    std::string NameOf(const ValueType& type) const;

private:
    const TypeInfo* Existing(std::string_view fullName, std::type_index id) const;
    const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    const TypeInfo& AddEnum(std::string_view fullName, std::type_index id,
                            std::vector<Enumerator> enumerators);
    void* CreateAs(std::string_view fullName, std::type_index base, bool virtualDestructor,
                   std::string* reason) const;

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<const TypeInfo*> order_;
    std::unordered_map<std::string_view, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byId_;
};

} // namespace engine
