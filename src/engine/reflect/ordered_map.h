#pragma once

#include "engine/reflect/value_type.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

// Text keys to values in the order they were read or added: a JSON object whose order matters (a title's
// first entry is the one shown when nothing else fits). Keys compare exactly. The reader fills it from a
// JSON object, and the writer writes it as one, with no converter.
template <class V>
class OrderedMap
{
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : entries_(entries) {}

    const V* Find(std::string_view key) const
    {
        for (const auto& entry : entries_)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    V* Find(std::string_view key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Replaces the value of the key, or appends the entry.
    V& Set(std::string key, V value = V())
    {
        if (V* existing = Find(key))
            return *existing = std::move(value);
        return entries_.emplace_back(std::move(key), std::move(value)).second;
    }
    void Clear() { entries_.clear(); }

    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    const Entry& At(std::size_t index) const { return entries_[index]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries_;
};

template <class V>
struct ValueTraits<OrderedMap<V>>
{
    static ValueType Describe()
    {
        using Map = OrderedMap<V>;
        return {.kind = ValueKind::Map,
                .id = typeid(Map),
                .target = typeid(Map),
                .element = &ValueTypeOf<V>(),
                .name = "map",
                .mapSize = [](const void* slot) { return static_cast<const Map*>(slot)->Size(); },
                .mapClear = [](void* slot) { static_cast<Map*>(slot)->Clear(); },
                .mapSet = [](void* slot, std::string_view key) -> void*
                { return &static_cast<Map*>(slot)->Set(std::string(key)); },
                .mapKeyAt = [](const void* slot, std::size_t index) -> std::string_view
                { return static_cast<const Map*>(slot)->At(index).first; },
                .mapValueAt = [](const void* slot, std::size_t index) -> const void*
                { return &static_cast<const Map*>(slot)->At(index).second; }};
    }
};

} // namespace engine
