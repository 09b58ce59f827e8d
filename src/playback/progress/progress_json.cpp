/*
 * Converts a story's progress to JSON text and back. Writing goes from the story through its
 * episodes to their variables, sprites and status, and emits the current form of the call stack.
 * Reading takes the same path through Member and ReadInto, which ignore the case of keys and leave
 * a field at its default when it is absent or null. A malformed part throws engine::ReadError from
 * any depth, and Read turns that into a log line and no result.
 */
#include "playback/progress/progress_json.h"

#include "core/logging/smart_debug.h"
#include "engine/reflect/reflect_error.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quillmere
{
namespace
{
using engine::JsonValue;
using engine::JsonView;

// Compares byte by byte, which suffices for the ASCII keys used here. The casts matter because
// std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The member under the key, exactly or else in any case; absent or null reads as absent.
JsonView Member(JsonView object, std::string_view key)
{
    // The scan runs only when the exact key is missing, and the first match in document order
    // wins. An exact key holding null ends the search: with "tag": null and "Tag": "x", a request
    // for "tag" reads as absent.
    JsonView found = object.Find(key);
    if (!found.Exists())
        for (const auto& member : object.Members())
            if (SameIgnoringCase(member.key, key))
            {
                found = member.value;
                break;
            }
    return found.Exists() && !found.IsNull() ? found : JsonView();
}

std::int32_t ReadInt(JsonView value, std::string_view key)
{
    if (!value.IsNumber())
        throw engine::ReadError(std::string(key) + ": expected an integer");
    const double number = value.AsDouble();
    // The range is checked before the cast, since converting an out-of-range double to an integer
    // is undefined. A double holds every 32-bit integer exactly, so nothing is lost on the way:
    // 3.0 is read as 3, while 3.5 and 3000000000 throw.
    if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        throw engine::ReadError(std::string(key) + ": expected a 32-bit integer");
    return std::int32_t(number);
}

// Leaves the target untouched when the member is absent or null, so the defaults in the struct's
// declaration double as the defaults of the format. The branch is picked at compile time; a type
// with no branch here would compile and read nothing, so a new field type needs one of its own.
template <class T>
void ReadInto(JsonView object, std::string_view key, T& target)
{
    const JsonView value = Member(object, key);
    if (!value.Exists())
        return;
    if constexpr (std::is_same_v<T, bool>)
        target = value.AsBool();
    else if constexpr (std::is_same_v<T, std::int32_t>)
        target = ReadInt(value, key);
    else if constexpr (std::is_same_v<T, float>)
        target = float(value.AsDouble());
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
        target = std::string(value.AsString());
}

JsonValue Text(const std::optional<std::string>& text)
{
    return text ? JsonValue(std::string_view(*text)) : JsonValue();
}

JsonValue WriteVariables(const engine::OrderedMap<SavedVariable>& variables)
{
    JsonValue object = JsonValue::Object();
    for (const auto& [key, variable] : variables)
    {
        JsonValue saved = JsonValue::Object();
        saved.Set("Type", std::string_view(variable.Type));
        saved.Set("Value", variable.Value);
        object.Set(key, std::move(saved));
    }
    return object;
}

// None and an empty map are written differently: none gives a default JsonValue, an empty map
// gives an empty object.
JsonValue WriteSprites(const std::optional<engine::OrderedMap<SerializableSpriteShownAction>>& sprites)
{
    if (!sprites)
        return {};
    JsonValue object = JsonValue::Object();
    for (const auto& [layer, shown] : *sprites)
    {
        JsonValue position = JsonValue::Array();
        position.Push(ProgressJson::Number(shown.position.x));
        position.Push(ProgressJson::Number(shown.position.y));
        JsonValue action = JsonValue::Object();
        action.Set("position", std::move(position));
        action.Set("tag", std::string_view(shown.tag));
        object.Set(layer, std::move(action));
    }
    return object;
}

// The isNull mark is left out, so a null status is written like any other, with its default
// values.
JsonValue WriteStatus(const SayDialogStatus& status)
{
    JsonValue object = JsonValue::Object();
    object.Set("CommandId", status.CommandId);
    object.Set("IsInConversation", status.IsInConversation);
    object.Set("IsConversationPaused", status.IsConversationPaused);
    object.Set("PreviousSide", status.PreviousSide);
    return object;
}

SayDialogStatus ReadStatus(JsonView json)
{
    // Starts as a real status, not the null one, so an empty object still reads as "not null". An
    // episode without the member never gets here and keeps the null status.
    SayDialogStatus status;
    ReadInto(json, "CommandId", status.CommandId);
    ReadInto(json, "IsInConversation", status.IsInConversation);
    ReadInto(json, "IsConversationPaused", status.IsConversationPaused);
    ReadInto(json, "PreviousSide", status.PreviousSide);
    return status;
}

engine::OrderedMap<SavedVariable> ReadVariables(JsonView json)
{
    engine::OrderedMap<SavedVariable> variables;
    for (const auto& member : json.Members())
    {
        // A null entry is dropped, whereas an object without a "Value" still yields a variable,
        // with its value left at the default.
        if (member.value.IsNull())
            continue;
        SavedVariable saved;
        ReadInto(member.value, "Type", saved.Type);
        if (JsonView value = Member(member.value, "Value"); value.Exists())
            saved.Value = value.Copy();
        variables.Set(std::string(member.key), std::move(saved));
    }
    return variables;
}

engine::OrderedMap<SerializableSpriteShownAction> ReadSprites(JsonView json)
{
    engine::OrderedMap<SerializableSpriteShownAction> sprites;
    for (const auto& member : json.Members())
    {
        if (member.value.IsNull())
            continue;
        // Keys may be layer names or numbers, and the entry is stored under the name. So "1" and
        // "Foreground" land on the same key, and the later one in the document stays.
        const auto layer = SpriteLayerFromName(member.key);
        if (!layer)
            throw engine::ReadError("SpritesShown: unknown sprite layer '" + std::string(member.key) + "'");
        SerializableSpriteShownAction shown;
        ReadInto(member.value, "tag", shown.tag);
        // A sprite without a position stays at (0, 0); one with the wrong shape throws.
        if (JsonView position = Member(member.value, "position"); position.Exists())
        {
            if (!position.IsArray() || position.Size() != 2)
                throw engine::ReadError("SpritesShown: a position is two numbers");
            shown.position = {float(position[0].AsDouble()), float(position[1].AsDouble())};
        }
        sprites.Set(SpriteLayerName(*layer), std::move(shown));
    }
    return sprites;
}
} // namespace

// Widening a float directly would expose its binary rounding: 0.1f becomes 0.10000000149011612.
// Printing the shortest text that identifies the float, "0.1", and parsing that as a double saves
// 0.1 instead, and narrowing it on reading gives back the same float.
JsonValue ProgressJson::Number(float value)
{
    char text[32];
    // std::to_chars writes no terminator, and std::strtod needs one, so it is added at the end
    // pointer. The shortest form of a float is well under 32 characters, which leaves room for it.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = 0;
    return JsonValue(std::strtod(text, nullptr));
}

JsonValue ProgressJson::WriteEpisode(const EpisodeProgress& progress)
{
    JsonValue callStack = JsonValue::Array();
    // CallStack() isn't const because it may convert an earlier-form list, hence the cast. Writing
    // a record can therefore change how it holds its stack, though not the entries.
    for (const CallstackItem& item : const_cast<EpisodeProgress&>(progress).CallStack())
    {
        JsonValue entry = JsonValue::Object();
        entry.Set("blockId", item.blockId);
        entry.Set("commandIndex", item.commandIndex);
        callStack.Push(std::move(entry));
    }
    JsonValue background = JsonValue::Array();
    for (std::int32_t id : progress.BackgroundBlocks)
        background.Push(id);

    JsonValue object = JsonValue::Object();
    object.Set("ChunkId", Text(progress.ChunkId));
    object.Set("IsFinished", progress.IsFinished);
    object.Set("LastBlockId", progress.LastBlockId);
    object.Set("LastCommandId", progress.LastCommandId);
    object.Set("EpisodeProgressPercentage", Number(progress.EpisodeProgressPercentage));
    object.Set("CurrentFlowchartNumber", progress.CurrentFlowchartNumber);
    object.Set("Variables", WriteVariables(progress.Variables));
    object.Set("SpritesShown", WriteSprites(progress.SpritesShown));
    object.Set("AudioPlaying", Text(progress.AudioPlaying));
    object.Set("SayDialogStatus", WriteStatus(progress.SayDialogStatus));
    object.Set("PlaythroughId", Text(progress.PlaythroughId));
    object.Set("CallStackV2", std::move(callStack));
    object.Set("BackgroundBlocks", std::move(background));
    return object;
}

std::string ProgressJson::Write(const StoryProgress& progress)
{
    JsonValue episodes = JsonValue::Object();
    for (const auto& [id, episode] : progress.EpisodeProgress)
        episodes.Set(id, WriteEpisode(episode));
    JsonValue object = JsonValue::Object();
    object.Set("CurrentEpisodeId", Text(progress.CurrentEpisodeId));
    object.Set("EpisodeProgress", std::move(episodes));
    return object.Dump();
}

EpisodeProgress ProgressJson::ReadEpisode(JsonView json)
{
    // Checked up front because the reads below treat a missing member as a default, and a wrong
    // type should not pass for an empty record.
    if (!json.IsObject())
        throw engine::ReadError("an episode's progress is an object");
    EpisodeProgress progress;
    ReadInto(json, "ChunkId", progress.ChunkId);
    ReadInto(json, "IsFinished", progress.IsFinished);
    ReadInto(json, "LastBlockId", progress.LastBlockId);
    ReadInto(json, "LastCommandId", progress.LastCommandId);
    ReadInto(json, "EpisodeProgressPercentage", progress.EpisodeProgressPercentage);
    ReadInto(json, "CurrentFlowchartNumber", progress.CurrentFlowchartNumber);
    if (JsonView variables = Member(json, "Variables"); variables.Exists())
        progress.Variables = ReadVariables(variables);
    if (JsonView sprites = Member(json, "SpritesShown"); sprites.Exists())
        progress.SpritesShown = ReadSprites(sprites);
    ReadInto(json, "AudioPlaying", progress.AudioPlaying);
    if (JsonView status = Member(json, "SayDialogStatus"); status.Exists())
        progress.SayDialogStatus = ReadStatus(status);
    ReadInto(json, "PlaythroughId", progress.PlaythroughId);
    // The current form wins whenever it is present, even as an empty array; the earlier one is
    // consulted only if "CallStackV2" is absent or null.
    if (JsonView stack = Member(json, "CallStackV2"); stack.Exists())
    {
        std::vector<CallstackItem> items;
        items.reserve(stack.Size());
        for (std::size_t i = 0; i < stack.Size(); ++i)
            items.push_back({ReadInt(Member(stack[i], "blockId"), "blockId"),
                             ReadInt(Member(stack[i], "commandIndex"), "commandIndex")});
        progress.SetCallStack(std::move(items));
    }
    else if (JsonView earlier = Member(json, "CallStack"); earlier.Exists())
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        pairs.reserve(earlier.Size());
        for (std::size_t i = 0; i < earlier.Size(); ++i)
            pairs.emplace_back(ReadInt(Member(earlier[i], "Item1"), "Item1"),
                               ReadInt(Member(earlier[i], "Item2"), "Item2"));
        // Kept as pairs until the first call of CallStack(), which converts them.
        progress.SetEarlierCallStack(std::move(pairs));
    }
    if (JsonView background = Member(json, "BackgroundBlocks"); background.Exists())
        for (std::size_t i = 0; i < background.Size(); ++i)
            progress.BackgroundBlocks.push_back(ReadInt(background[i], "BackgroundBlocks"));
    return progress;
}

// One bad episode rejects the whole document, so the caller gets either the full story or nothing.
// Only engine::ReadError is caught, and the file name serves the log message alone.
std::optional<StoryProgress> ProgressJson::Read(std::string_view text, std::string_view fileName)
{
    try
    {
        // The view is taken from this document, which has to stay alive until the values have been
        // copied into the progress.
        const JsonValue document = JsonValue::Parse(text);
        const JsonView json = document.View();
        if (!json.IsObject())
            throw engine::ReadError("a story's progress is an object");
        StoryProgress progress;
        ReadInto(json, "CurrentEpisodeId", progress.CurrentEpisodeId);
        // Episodes whose value is null are skipped, so Find returns no record for them.
        if (JsonView episodes = Member(json, "EpisodeProgress"); episodes.Exists())
            for (const auto& member : episodes.Members())
                if (!member.value.IsNull())
                    progress.EpisodeProgress.Set(std::string(member.key), ReadEpisode(member.value));
        return progress;
    }
    catch (const engine::ReadError& error)
    {
        SmartDebug::LogError("[ProgressJson.Read] " + std::string(fileName) + ": " + error.what());
        return std::nullopt;
    }
}

} // namespace quillmere
