/*
 * Reads JSON text or a parsed value into a target described by its type, turning a ReadError into
 * one reported line and a false result.
 */
#include "engine/reflect/json.h"

#include "engine/base/log.h"
#include "engine/reflect/reflect_error.h"

namespace engine
{
namespace
{
void Failed(Json::Report report, std::string_view fileName, const ReadError& error)
{
    const std::string line = "Could not read " + std::string(fileName) + ": " + error.what();
    if (report)
        report(line);
    else
        Log::Error(line);
}
} // namespace

bool Json::ReadViewInto(const Registry& types, JsonView json, std::string_view fileName, Report report,
                        const ValueType& type, void* target)
{
    try
    {
        // A failure can come after part of the target is filled; the callers in the header discard
        // the value on false.
        JsonReader(types).Read(json, type, target);
        return true;
    }
    catch (const ReadError& error)
    {
        Failed(report, fileName, error);
        return false;
    }
}

bool Json::ReadInto(const Registry& types, std::string_view text, std::string_view fileName, Report report,
                    const ValueType& type, void* target)
{
    try
    {
        const JsonValue json = JsonValue::Parse(text);
        // ReadViewInto reports its own read errors, so the catch below serves Parse and no failure
        // is reported twice.
        return ReadViewInto(types, json.View(), fileName, report, type, target);
    }
    catch (const ReadError& error)
    {
        Failed(report, fileName, error);
        return false;
    }
}

} // namespace engine
