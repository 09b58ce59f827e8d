/*
 * Turns JSON command objects into live command components on the flowchart's object. Read takes
 * the object's tag, has InstantiateCommand choose and create the class, fills in the remaining
 * members and then points the target reference at the result. The class comes from the mapping
 * first, then from a table of tags derived from each class's Category and Name, and finally from
 * the filler command.
 */
#include "flowchart/episode/command_reader_converter.h"

#include "engine/base/log.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/member_access.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"
#include "flowchart/episode/filler_command.h"
#include "flowchart/episode/pre_read_converter.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text_rules.h"

#include <chrono>
#include <fmt/format.h>
#include <mutex>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unordered_map>

namespace quillmere
{
namespace
{
// Remembers which registry the tags were gathered from and how many types it held then, so the
// table can tell when it is out of date.
struct Fallbacks
{
    const engine::Registry* registry = nullptr;
    std::size_t typeCount = 0;
    std::unordered_map<std::string, const engine::TypeInfo*> byTag;
};

// Built once a registry is complete; walking every class is slow, so its time is logged.
const Fallbacks& FallbackTable(const engine::Registry& types)
{
    static std::mutex lock;
    static Fallbacks table;
    // The table is shared by all converters; the lock keeps two threads from building it at once.
    std::lock_guard guard(lock);
    // A different registry or a changed number of types leads to a rebuild.
    if (table.registry == &types && table.typeCount == types.Types().size())
        return table;
    const auto began = std::chrono::steady_clock::now();
    table = Fallbacks{&types, types.Types().size(), {}};
    const engine::TypeInfo* command = types.Find<verdel::Command>();
    for (const engine::TypeInfo* type : types.Types())
    {
        auto category = type->Attribute("Category");
        auto name = type->Attribute("Name");
        // Only commands that carry both attributes can be reached by a derived tag.
        if (!command || !type->Is(*command) || !category || !name)
            continue;
        // If two classes yield the same tag, the later one in the registry's order wins.
        table.byTag[CommandReaderConverter::GetCommandTag(*category, *name)] = type;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    engine::Log::Info(fmt::format("[CommandReaderConverter] Fallback mapping took {0}ms", ms));
    return table;
}
} // namespace

CommandReaderConverter::CommandReaderConverter(verdel::Flowchart& flowchart, const CommandMapping& mapping,
                                               PreReadConverter& preRead)
    : flowchart_(flowchart),
      mapping_(mapping),
      preRead_(preRead)
{
}

// Keeps a-z, 0-9 and underscores, and turns each run of whitespace into one underscore: "Fade
// In!" becomes "fade_in". Whitespace at the ends is not trimmed, so " Fade" becomes "_fade".
std::string CommandReaderConverter::ToSlug(std::string_view text)
{
    if (verdel::IsBlank(text))
        return {};
    const std::string lower = verdel::ToLower(text);
    std::string slug;
    bool inSpace = false;
    std::int32_t at = 0;
    const auto length = std::int32_t(lower.size());
    while (at < length)
    {
        UChar32 c;
        // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): ICU's step; its && orders the reads
        U8_NEXT(reinterpret_cast<const std::uint8_t*>(lower.data()), at, length, c);
        // U8_NEXT gives a negative value for malformed bytes; these are no space and match no kept
        // range, so they drop out.
        const bool space = c >= 0 && u_isUWhiteSpace(c);
        if (space && !inSpace)
            slug += '_';
        else if (!space && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            slug += char(c);
        // A dropped character still ends a run of spaces, so "play - sound" becomes "play__sound".
        // Tags stored in files depend on such details.
        inSpace = space;
    }
    return slug;
}

// "Audio" and "Play Sound" give "command:audio:play_sound". A part whose slug is empty is left out
// together with its colon.
std::string CommandReaderConverter::GetCommandTag(std::string_view category, std::string_view name)
{
    std::string tag = "command";
    for (const std::string& part : {ToSlug(category), ToSlug(name)})
        if (!part.empty())
            tag += ":" + part;
    return tag;
}

verdel::Command& CommandReaderConverter::InstantiateCommand(const engine::Registry& types,
                                                            const std::string& tag)
{
    const engine::TypeInfo* type = mapping_.GetCommandType(types, tag);
    if (!type)
    {
        const Fallbacks& fallbacks = FallbackTable(types);
        if (auto found = fallbacks.byTag.find(tag); found != fallbacks.byTag.end())
        {
            type = found->second;
            engine::Log::Info("[CommandReaderConverter.InstantiateCommand] Used fallback type " +
                              type->FullName() + " for tag '" + tag + "'");
        }
        else
        {
            engine::Log::Error("[CommandReaderConverter.InstantiateCommand] Can't find a matching mapped "
                               "type for command with tag '" +
                               tag + "'. Returning a filler command.");
            // An unknown tag does not stop the reading: a filler takes the command's place. If the
            // filler class is not registered either, the type stays null and the throw below
            // reports it.
            type = types.Find<FillerCommand>();
        }
    }
    std::string reason;
    std::unique_ptr<verdel::Command> command =
        type ? types.Create<verdel::Command>(type->FullName(), &reason) : nullptr;
    if (!command)
        throw engine::ReadError("Can't make a command for tag '" + tag + "': " + reason);
    // Ownership passes to the flowchart's object; the caller gets a reference to the component
    // living there.
    return static_cast<verdel::Command&>(flowchart_.Owner().AddComponent(std::move(command)));
}

bool CommandReaderConverter::CanConvert(const engine::ValueType& type, const engine::Registry& types) const
{
    if (type.kind != engine::ValueKind::Reference)
        return false;
    // Accepts references to the command base or any class derived from it. A missing registration
    // of either type means no.
    const engine::TypeInfo* base = types.Find<verdel::Command>();
    const engine::TypeInfo* target = types.Find(type.target);
    return base && target && target->Is(*base);
}

void CommandReaderConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                                  engine::JsonReader& reader)
{
    if (!json.IsObject())
        throw engine::ReadError("Expected a command object");
    const engine::JsonView tag = json.Find("Tag");
    if (!tag.Exists())
        throw engine::ReadError("Command contains no 'Tag' property.");
    verdel::Command& command = InstantiateCommand(reader.Types(), std::string(tag.AsString()));
    // Both halves describe the most derived object: typeid gives its actual class and the cast to
    // void* its start address, which may differ from that of the Command base.
    const engine::ObjectRef object{reader.Types().Find(typeid(command)), dynamic_cast<void*>(&command)};
    // The tag has already chosen the class and is not one of its members to fill.
    static constexpr std::string_view skip[] = {"Tag"};
    reader.ReadObject(json, object, skip);
    engine::MemberAccess::SetReference(reader.Types(), {&type, target}, object);
}

} // namespace quillmere
