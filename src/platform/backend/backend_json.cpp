/*
 * Converts raw JSON values and string-keyed maps for the backend's records. The constructor
 * registers a set of type-erased operations for each map type, and Read and Write look them up by
 * type id, leaving every element to the reader or writer that called them.
 */
#include "platform/backend/backend_json.h"

#include "engine/reflect/json_reader.h"
#include "engine/reflect/json_writer.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_types.h"

namespace quillmere
{

// A map with another value type needs its own AddMap here, or CanConvert turns it down.
BackendJsonConverter::BackendJsonConverter()
{
    AddMap<UserDataRecord>();
    AddMap<int>();
    AddMap<std::string>();
    AddMap<engine::JsonValue>();
}

bool BackendJsonConverter::CanConvert(const engine::ValueType& type, const engine::Registry&) const
{
    return type.id == typeid(engine::JsonValue) || maps_.contains(type.id);
}

void BackendJsonConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                                engine::JsonReader& reader)
{
    // Copied because the view points into a parsed document that may be gone after the read, as in
    // BackendClient's callback.
    if (type.id == typeid(engine::JsonValue))
    {
        *static_cast<engine::JsonValue*>(target) = json.Copy();
        return;
    }
    const MapOps& ops = maps_.at(type.id);
    // Cleared before the null check, so null yields an empty map and no old entries survive.
    ops.clear(target);
    if (json.IsNull())
        return;
    if (!json.IsObject())
        throw engine::ReadError("Expected an object");
    for (const engine::JsonMember member : json.Members())
    {
        const std::string key(member.key);
        try
        {
            reader.Read(member.value, *ops.element, ops.add(target, key));
        }
        catch (engine::ReadError& error)
        {
            // Each level puts its key in front while the error travels outward, so a fault at "b"
            // inside "a" names both.
            error.PrependKey(key);
            throw;
        }
    }
}

engine::JsonValue BackendJsonConverter::Write(const void* source, const engine::ValueType& type,
                                              engine::JsonWriter& writer)
{
    if (type.id == typeid(engine::JsonValue))
        return *static_cast<const engine::JsonValue*>(source);
    const MapOps& ops = maps_.at(type.id);
    struct Context
    {
        engine::JsonValue object = engine::JsonValue::Object();
        engine::JsonWriter& writer;
        const engine::ValueType& element;
    } context{.writer = writer, .element = *ops.element};
    // The lambda captures nothing; its state travels through the void pointer.
    ops.each(source, &context,
             [](void* raw, const std::string& key, const void* value)
             {
                 auto& into = *static_cast<Context*>(raw);
                 into.object.Set(key, into.writer.Write(into.element, value));
             });
    // A member of a local is not moved implicitly, so without std::move this would copy.
    return std::move(context.object);
}

} // namespace quillmere
