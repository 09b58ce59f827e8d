// Every enumeration that a registered class reads from a file is registered itself, and reads by its names
// and by its numbers: a member of an unregistered enumeration makes the whole file fail.
#include "app/register_app_types.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillmere
{
namespace
{

struct EnumMember
{
    std::string where; // "Class.member"
    const engine::ValueType* type;
};

// The enumeration a value of this type holds, through optionals, lists and maps; null when none.
const engine::ValueType* EnumerationOf(const engine::ValueType& type)
{
    if (type.kind == engine::ValueKind::Enum)
        return &type;
    if (type.element && (type.kind == engine::ValueKind::Optional || type.kind == engine::ValueKind::List ||
                         type.kind == engine::ValueKind::Map))
        return EnumerationOf(*type.element);
    return nullptr;
}

std::vector<EnumMember> EnumMembers(const engine::Registry& types)
{
    std::vector<EnumMember> found;
    for (const engine::TypeInfo* type : types.Types())
        if (!type->IsEnum())
            for (const engine::MemberInfo& member : type->OwnMembers())
                if (const engine::ValueType* enumeration = EnumerationOf(member.Type());
                    enumeration && !member.Ignored())
                    found.push_back({type->FullName() + "." + member.Name(), enumeration});
    return found;
}

TEST(RegisteredEnumerations, EveryEnumerationAFileReachesReadsByNameAndByNumber)
{
    engine::Registry types;
    RegisterAppTypes(types);
    const std::vector<EnumMember> members = EnumMembers(types);
    // The walk reaches the members that story files are made of, the thought line's mode among them.
    for (const char* expected : {"Quillmere.Player.Commands.SayCommand.mode",
                                 "Quillmere.Player.Commands.SayCommand.conversationSide"})
        EXPECT_TRUE(std::any_of(members.begin(), members.end(),
                                [&](const EnumMember& m) { return m.where == expected; }))
            << expected;

    engine::JsonReader reader(types);
    for (const EnumMember& member : members)
    {
        SCOPED_TRACE(member.where);
        const engine::TypeInfo* enumeration = types.Find(member.type->id);
        if (!enumeration || !enumeration->IsEnum())
        {
            ADD_FAILURE() << "its enumeration is not registered";
            continue;
        }
        EXPECT_FALSE(enumeration->Enumerators().empty());
        for (const engine::Enumerator& value : enumeration->Enumerators())
        {
            const std::string number = std::to_string(static_cast<std::int64_t>(value.bits));
            for (const std::string& text : {"\"" + value.name + "\"", number, "\"" + number + "\""})
            {
                // Wide enough for any enumeration; its bits are read back from the slot as the reader set
                // them.
                std::uint64_t slot = ~std::uint64_t{0};
                try
                {
                    reader.Read(engine::JsonValue::Parse(text).View(), *member.type, &slot);
                }
                catch (const engine::ReadError& error)
                {
                    ADD_FAILURE() << text << ": " << error.what();
                    continue;
                }
                EXPECT_EQ(member.type->getBits(&slot), value.bits) << text;
            }
        }
    }
}

} // namespace
} // namespace quillmere
