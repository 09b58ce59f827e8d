/*
 * Fills a typed target from JSON text or from a parsed view by running the engine's reader with
 * two added converters, one for text-keyed maps and one for raw JSON values. The map converter
 * knows no concrete map type: it works through a table of type-erased operations, which a map type
 * enters when its value traits are described. Read errors from any depth end here, where they are
 * logged with the file name and become false.
 */
#include "core/util/json_document.h"

#include "core/logging/smart_debug.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/reflect_error.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace quillmere
{

namespace map_detail
{
namespace
{
std::mutex& OpsMutex()
{
    // A local static is built on first use, so registration works even while other statics are
    // still being set up.
    static std::mutex mutex;
    return mutex;
}
std::unordered_map<std::type_index, const MapOps*>& OpsTable()
{
    static std::unordered_map<std::type_index, const MapOps*> table;
    return table;
}
} // namespace

void RegisterMapOps(std::type_index id, const MapOps* ops)
{
    std::lock_guard lock(OpsMutex());
    // An id already present keeps its first entry, so describing the same map type again changes
    // nothing.
    OpsTable().emplace(id, ops);
}

const MapOps* FindMapOps(std::type_index id)
{
    std::lock_guard lock(OpsMutex());
    auto found = OpsTable().find(id);
    return found == OpsTable().end() ? nullptr : found->second;
}
} // namespace map_detail

namespace
{
class MapConverter final : public engine::JsonConverter
{
public:
    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader& reader) override
    {
        // Used unchecked below: CanConvert accepts a type only when its operations are registered.
        const auto* ops = map_detail::FindMapOps(type.id);
        if (!json.IsObject())
            throw engine::ReadError("expected an object");
        // The document replaces what the map held before; the two are not merged.
        ops->clear(target);
        for (auto member : json.Members())
        {
            // The slot points into the map's vector and may dangle after the next add, so it is
            // filled before the loop moves on.
            void* slot = ops->add(target, member.key);
            // A null member keeps its key, with a default-constructed value.
            if (member.value.IsNull())
                continue;
            try
            {
                reader.Read(member.value, *ops->element, slot);
            }
            catch (engine::ReadError& error)
            {
                // Each enclosing map adds its own key as the error unwinds, so the outermost key
                // ends up in front.
                error.PrependKey(member.key);
                throw;
            }
        }
    }

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry&) const override
    {
        return type.kind == engine::ValueKind::Opaque && map_detail::FindMapOps(type.id) != nullptr;
    }
};

class RawJsonConverter final : public engine::JsonConverter
{
public:
    void Read(engine::JsonView json, const engine::ValueType&, void* target, engine::JsonReader&) override
    {
        *static_cast<engine::JsonValue*>(target) = json.Copy();
    }

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry&) const override
    {
        return type.Is<engine::JsonValue>();
    }
};

void Report(std::string_view fileName, const engine::ReadError& error)
{
    SmartDebug::LogError("Could not read " + std::string(fileName) + ": " + error.what());
}
} // namespace

bool JsonDocument::ReadViewInto(engine::JsonView json, std::string_view fileName,
                                const engine::ValueType& type, void* target)
{
    MapConverter maps;
    RawJsonConverter raw;
    try
    {
        engine::JsonReader(engine::Registry::Default(), {&maps, &raw}).Read(json, type, target);
        return true;
    }
    catch (const engine::ReadError& error)
    {
        Report(fileName, error);
        return false;
    }
}

bool JsonDocument::ReadInto(std::string_view text, std::string_view fileName, const engine::ValueType& type,
                            void* target)
{
    try
    {
        const engine::JsonValue json = engine::JsonValue::Parse(text);
        // ReadViewInto handles its own read errors, so the catch below sees only those from
        // parsing and a failure is logged once.
        return ReadViewInto(json.View(), fileName, type, target);
    }
    catch (const engine::ReadError& error)
    {
        Report(fileName, error);
        return false;
    }
}

} // namespace quillmere
