/*
 * Gives read-only converters a default Write, which throws a WriteError naming the type instead of
 * returning a value.
 */
#include "engine/reflect/json_converter.h"

#include "engine/reflect/json_writer.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"

namespace engine
{

JsonValue JsonConverter::Write(const void*, const ValueType& type, JsonWriter& writer)
{
    throw WriteError("Writing " + writer.Types().NameOf(type) + " as JSON is not supported.");
}

} // namespace engine
