/*
 * Lets untyped code work on string-keyed maps. AddMap files a set of functions under the map's C++
 * type, and a holder of just a void* can then clear, fill or walk that map through them. The casts
 * inside are unchecked, so an entry must be used with the very map type it was added for.
 */
#pragma once

#include "engine/reflect/json_converter.h"
#include "engine/reflect/value_type.h"

#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace quillmere
{

// Reads and writes what the wire has beyond plain records: any JSON value (engine::JsonValue, kept as it
// came) and objects of text keys (std::map<std::string, V> for the map types added here).
class BackendJsonConverter : public engine::JsonConverter
{
public:
    BackendJsonConverter();

    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader& reader) override;
    engine::JsonValue Write(const void* source, const engine::ValueType& type,
                            engine::JsonWriter& writer) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry& types) const override;

private:
    struct MapOps
    {
        const engine::ValueType* element;
        void (*clear)(void* map);
        // Returns the key's slot, default-made when absent; a repeated key gets the same slot, so
        // a later value replaces the earlier.
        void* (*add)(void* map, const std::string& key);
        void (*each)(const void* map, void* context, void (*visit)(void*, const std::string&, const void*));
    };

    template <class V>
    void AddMap()
    {
        using Map = std::map<std::string, V>;
        maps_[typeid(Map)] =
            MapOps{&engine::ValueTypeOf<V>(), [](void* map) { static_cast<Map*>(map)->clear(); },
                   [](void* map, const std::string& key) -> void* { return &(*static_cast<Map*>(map))[key]; },
                   [](const void* map, void* context, void (*visit)(void*, const std::string&, const void*))
                   {
                       // std::map walks in key order: "a" comes before "b" whichever was added
                       // first.
                       for (const auto& [key, value] : *static_cast<const Map*>(map))
                           visit(context, key, &value);
                   }};
    }

    std::unordered_map<std::type_index, MapOps> maps_;
};

} // namespace quillmere
