#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine
{

enum class ValueKind
{
    Bool,
    Integer,
    Float,
    String,
    Enum,
    Optional,
    List,
    Map,       // an object of text keys to values of one type, in document order (OrderedMap)
    Json,      // an untyped JSON value (JsonValue), kept as it came
    Record,    // a registered type, read and written in place
    Reference, // a non-owning pointer to a registered object; only converters and reference setters fill it
    Opaque     // a type with no built-in JSON form (vectors, colours, assets): only converters read it
};

// How values of one C++ type are stored, type-erased, so that the reader, the writer and converters can
// reach them through a `void*`. There is one per C++ type: ValueTypeOf<T>(). A type of another folder
// (a handle, a colour) gets one by specialising ValueTraits.
struct ValueType
{
    ValueKind kind;
    std::type_index id;
    // Enum, Record and Reference: the registered type it names (for a reference, the pointee's static type).
    std::type_index target;
    // Integer and Enum: width and signedness (of the underlying type). Float: 32 or 64.
    int bits = 0;
    bool isSigned = false;
    // Optional and List: the element. Map: the value.
    const ValueType* element = nullptr;
    // For messages, where the registry does not know the type.
    std::string_view name;

    // Integer and Enum: the value's bits, sign-extended; set keeps the low `bits` bits (wrapping).
    std::uint64_t (*getBits)(const void* slot) = nullptr;
    void (*setBits)(void* slot, std::uint64_t bits) = nullptr;
    // Float. Values beyond the range of a 32-bit float become infinities.
    double (*getDouble)(const void* slot) = nullptr;
    void (*setDouble)(void* slot, double value) = nullptr;
    // Optional: the value or null; a new default value in place of any old one; back to empty.
    void* (*optionalValue)(void* slot) = nullptr;
    void* (*optionalEmplace)(void* slot) = nullptr;
    void (*optionalReset)(void* slot) = nullptr;
    // List: the size; replaces the content by `size` default elements; the element at an index.
    std::size_t (*listSize)(const void* slot) = nullptr;
    void (*listReset)(void* slot, std::size_t size) = nullptr;
    void* (*listAt)(void* slot, std::size_t index) = nullptr;
    // Map: the number of entries; empties the map; the value of the key, a new default one appended when the
    // key is new; the key and value of the entry at an index.
    std::size_t (*mapSize)(const void* slot) = nullptr;
    void (*mapClear)(void* slot) = nullptr;
    void* (*mapSet)(void* slot, std::string_view key) = nullptr;
    std::string_view (*mapKeyAt)(const void* slot, std::size_t index) = nullptr;
    const void* (*mapValueAt)(const void* slot, std::size_t index) = nullptr;
    // Reference: the pointee (as its static type) or null; the address of the whole pointee (of its exact
    // class); stores a pointer already cast to the static type; the exact class of the pointee (the static
    // type when it is not polymorphic or null).
    void* (*referenceGet)(const void* slot) = nullptr;
    void* (*referenceObject)(const void* slot) = nullptr;
    void (*referenceSet)(void* slot, void* pointee) = nullptr;
    std::type_index (*referenceDynamicId)(const void* slot) = nullptr;
    // Assigns one value to another of this type; null when the type cannot be copied.
    void (*copy)(void* to, const void* from) = nullptr;

    template <class T>
    bool Is() const
    {
        return id == typeid(T);
    }

    template <class T>
    static ValueType Opaque(std::string_view name)
    {
        return ValueType{.kind = ValueKind::Opaque, .id = typeid(T), .target = typeid(T), .name = name};
    }
};

template <class T>
struct ValueTraits;

template <class T>
const ValueType& ValueTypeOf()
{
    static const ValueType type = []
    {
        ValueType described = ValueTraits<T>::Describe();
        if constexpr (std::is_copy_assignable_v<T>)
            described.copy = [](void* to, const void* from)
            { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        return described;
    }();
    return type;
}

namespace reflect_detail
{
template <class T>
struct IsOptional : std::false_type
{
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type
{
};
template <class T>
struct IsVector : std::false_type
{
};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type
{
};

template <class T>
std::uint64_t GetBits(const void* slot)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<std::uint64_t>(
            static_cast<std::underlying_type_t<T>>(*static_cast<const T*>(slot)));
    else
        return static_cast<std::uint64_t>(*static_cast<const T*>(slot));
}

// Conversion to a narrower unsigned type is modular, and from there to the signed type also (C++20).
template <class T>
void SetBits(void* slot, std::uint64_t bits)
{
    if constexpr (std::is_enum_v<T>)
    {
        using U = std::underlying_type_t<T>;
        *static_cast<T*>(slot) = static_cast<T>(static_cast<U>(static_cast<std::make_unsigned_t<U>>(bits)));
    }
    else
        *static_cast<T*>(slot) = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
}

void SetFloat(void* slot, double value);

template <class T>
void SetDouble(void* slot, double value)
{
    if constexpr (std::is_same_v<T, float>)
        SetFloat(slot, value);
    else
        *static_cast<T*>(slot) = value;
}

template <class T>
ValueType DescribeDefault()
{
    if constexpr (std::is_same_v<T, bool>)
        return {.kind = ValueKind::Bool, .id = typeid(T), .target = typeid(T), .name = "bool"};
    else if constexpr (std::is_integral_v<T>)
        return {.kind = ValueKind::Integer,
                .id = typeid(T),
                .target = typeid(T),
                .bits = int(sizeof(T) * 8),
                .isSigned = std::is_signed_v<T>,
                .name = std::is_signed_v<T> ? "integer" : "unsigned integer",
                .getBits = &GetBits<T>,
                .setBits = &SetBits<T>};
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return {.kind = ValueKind::Float,
                .id = typeid(T),
                .target = typeid(T),
                .bits = int(sizeof(T) * 8),
                .name = sizeof(T) == 4 ? "float" : "double",
                .getDouble = [](const void* slot) { return double(*static_cast<const T*>(slot)); },
                .setDouble = &SetDouble<T>};
    else if constexpr (std::is_same_v<T, std::string>)
        return {.kind = ValueKind::String, .id = typeid(T), .target = typeid(T), .name = "string"};
    else if constexpr (std::is_enum_v<T>)
    {
        using U = std::underlying_type_t<T>;
        return {.kind = ValueKind::Enum,
                .id = typeid(T),
                .target = typeid(T),
                .bits = int(sizeof(U) * 8),
                .isSigned = std::is_signed_v<U>,
                .name = "enumeration",
                .getBits = &GetBits<T>,
                .setBits = &SetBits<T>};
    }
    else if constexpr (IsOptional<T>::value)
        return {.kind = ValueKind::Optional,
                .id = typeid(T),
                .target = typeid(T),
                .element = &ValueTypeOf<typename T::value_type>(),
                .name = "optional",
                .optionalValue = [](void* slot) -> void*
                {
                    auto& optional = *static_cast<T*>(slot);
                    return optional ? &*optional : nullptr;
                },
                .optionalEmplace = [](void* slot) -> void* { return &static_cast<T*>(slot)->emplace(); },
                .optionalReset = [](void* slot) { static_cast<T*>(slot)->reset(); }};
    else if constexpr (IsVector<T>::value)
    {
        static_assert(!std::is_same_v<typename T::value_type, bool>,
                      "use std::vector<char> or a list of records");
        return {.kind = ValueKind::List,
                .id = typeid(T),
                .target = typeid(T),
                .element = &ValueTypeOf<typename T::value_type>(),
                .name = "list",
                .listSize = [](const void* slot) { return static_cast<const T*>(slot)->size(); },
                .listReset =
                    [](void* slot, std::size_t size)
                {
                    auto& list = *static_cast<T*>(slot);
                    list.clear();
                    list.resize(size);
                },
                .listAt = [](void* slot, std::size_t index) -> void*
                { return static_cast<void*>(&(*static_cast<T*>(slot))[index]); }};
    }
    else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>)
    {
        using P = std::remove_cv_t<std::remove_pointer_t<T>>;
        return {.kind = ValueKind::Reference,
                .id = typeid(T),
                .target = typeid(P),
                .name = "reference",
                .referenceGet = [](const void* slot) -> void*
                { return const_cast<P*>(*static_cast<const T*>(slot)); },
                .referenceObject = [](const void* slot) -> void*
                {
                    P* pointee = const_cast<P*>(*static_cast<const T*>(slot));
                    if constexpr (std::is_polymorphic_v<P>)
                        return dynamic_cast<void*>(pointee);
                    else
                        return pointee;
                },
                .referenceSet = [](void* slot, void* pointee)
                { *static_cast<T*>(slot) = static_cast<P*>(pointee); },
                .referenceDynamicId = [](const void* slot) -> std::type_index
                {
                    const P* pointee = *static_cast<const T*>(slot);
                    if constexpr (std::is_polymorphic_v<P>)
                    {
                        if (pointee)
                            return typeid(*pointee);
                    }
                    return typeid(P);
                }};
    }
    else
    {
        static_assert(std::is_class_v<T>, "this type has no value form; specialise ValueTraits for it");
        return {.kind = ValueKind::Record, .id = typeid(T), .target = typeid(T), .name = "record"};
    }
}
} // namespace reflect_detail

template <class T>
struct ValueTraits
{
    static ValueType Describe() { return reflect_detail::DescribeDefault<T>(); }
};

// Vectors have no built-in JSON form: the converters in use decide how they are read.
template <glm::length_t L, class T, glm::qualifier Q>
struct ValueTraits<glm::vec<L, T, Q>>
{
    static ValueType Describe()
    {
        constexpr std::string_view names[] = {"vec1", "vec2", "vec3", "vec4"};
        return ValueType::Opaque<glm::vec<L, T, Q>>(std::is_same_v<T, float> ? names[L - 1] : "vector");
    }
};

// An untyped JSON value kept as it was read (a document's free-form part), written back as it is. Declared
// here, beside the others, so that every file sees the same description of it.
class JsonValue;
template <>
struct ValueTraits<JsonValue>
{
    static ValueType Describe(); // in json_value.cpp, where the type is complete
};

} // namespace engine
