#include "engine/reflect/json.h"

#include "engine/base/log.h"
#include "engine/reflect/reflect_error.h"

namespace engine
{

bool Json::ReadInto(const Registry& types, std::string_view text, std::string_view fileName,
                    const ValueType& type, void* target)
{
    try
    {
        const JsonValue json = JsonValue::Parse(text);
        JsonReader(types).Read(json.View(), type, target);
        return true;
    }
    catch (const ReadError& error)
    {
        Log::Error("Could not read " + std::string(fileName) + ": " + error.what());
        return false;
    }
}

} // namespace engine
