#pragma once

#include "engine/reflect/value_type.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace quillmere
{

// A JSON object read as text keys to values, in document order (a title's first entry is the one shown
// when nothing else fits). Keys compare exactly.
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

private:
    std::vector<Entry> entries_;
};

namespace map_detail
{
// What the map converter needs of one map type, type-erased.
struct MapOps
{
    const engine::ValueType* element;
    void (*clear)(void* map);
    void* (*add)(void* map, std::string_view key);
};
void RegisterMapOps(std::type_index id, const MapOps* ops);
const MapOps* FindMapOps(std::type_index id);

template <class V>
const MapOps& OpsFor()
{
    static const MapOps ops{&engine::ValueTypeOf<V>(),
                            [](void* map) { static_cast<OrderedMap<V>*>(map)->Clear(); },
                            [](void* map, std::string_view key) -> void*
                            { return &static_cast<OrderedMap<V>*>(map)->Set(std::string(key)); }};
    return ops;
}
} // namespace map_detail

} // namespace quillmere

// Maps have no built-in JSON form; the core's document reader (json_document.h) reads them.
template <class V>
struct engine::ValueTraits<quillmere::OrderedMap<V>>
{
    static ValueType Describe()
    {
        quillmere::map_detail::RegisterMapOps(typeid(quillmere::OrderedMap<V>),
                                              &quillmere::map_detail::OpsFor<V>());
        auto type = ValueType::Opaque<quillmere::OrderedMap<V>>("map");
        type.element = &ValueTypeOf<V>();
        return type;
    }
};
