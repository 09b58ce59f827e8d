/*
 * Checks that members of an object can be set and read through what the registry knows of its
 * class, without naming the C++ field. The fixture registers the sample classes, pairs a Wait with
 * its type and looks up a slot by name. MemberAccess::Member joins the two into a typed reference
 * to the member's storage, which SetReference, the JSON reader or the writer can then work from.
 * Results are checked on the plain fields.
 */
#include "engine/reflect/json_reader.h"
#include "engine/reflect/json_writer.h"
#include "engine/reflect/member_access.h"
#include "engine/reflect/reflect_error.h"
#include "sample_types.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
using namespace samples;

class MemberAccessTest : public testing::Test
{
protected:
    void SetUp() override { RegisterSamples(registry); }

    ObjectRef Ref(Wait& wait) { return {registry.Find<Wait>(), &wait}; }
    const MemberSlot& Slot(std::string_view name)
    {
        const MemberSlot* slot = registry.Find<Wait>()->Members(MemberSelection::All).FindExact(name);
        EXPECT_NE(slot, nullptr) << name;
        return *slot;
    }

    Registry registry;
};

TEST_F(MemberAccessTest, ReferencesAreSetByMemberNameToObjectsOfTheRightClass)
{
    Wait owner;
    Wait target;
    Say say;
    MemberAccess::SetReference(registry, MemberAccess::Member(Ref(owner), Slot("next")), Ref(target));
    EXPECT_EQ(owner.next, &target);

    // A Say is a Command but not a Wait, so it cannot go into a Wait pointer. The refusal must
    // leave the member as it was, which the check after it confirms.
    EXPECT_THROW(MemberAccess::SetReference(registry, MemberAccess::Member(Ref(owner), Slot("next")),
                                            {registry.Find<Say>(), &say}),
                 ReadError);
    EXPECT_EQ(owner.next, &target);
    EXPECT_THROW(
        MemberAccess::SetReference(registry, MemberAccess::Member(Ref(owner), Slot("itemId")), Ref(target)),
        ReadError);

    MemberAccess::SetReference(registry, MemberAccess::Member(Ref(owner), Slot("next")), {});
    EXPECT_EQ(owner.next, nullptr);
}

TEST_F(MemberAccessTest, ElementsOfAListAreSetByIndex)
{
    Wait owner;
    owner.targets.resize(2);
    Say say;
    const ValueRef list = MemberAccess::Member(Ref(owner), Slot("targets"));
    // The list refers to owner.targets itself, so the write shows up in the vector. With two
    // elements, 0 and 1 are valid and 2 throws.
    MemberAccess::SetReference(registry, MemberAccess::Element(list, 1), {registry.Find<Say>(), &say});
    EXPECT_EQ(owner.targets[0], nullptr);
    EXPECT_EQ(owner.targets[1], &say);
    EXPECT_THROW(MemberAccess::Element(list, 2), ReadError);
    EXPECT_THROW(MemberAccess::Element(MemberAccess::Member(Ref(owner), Slot("itemId")), 0), ReadError);

    // What a reference holds is seen with its exact class.
    const ObjectRef held =
        registry.ObjectAt(*MemberAccess::Element(list, 1).type, static_cast<void*>(&owner.targets[1]));
    // The vector declares Command pointers; the type found comes from the object pointed to.
    EXPECT_EQ(held.type, registry.Find<Say>());
    EXPECT_EQ(held.object, &say);
}

TEST_F(MemberAccessTest, MembersAreReadByNameFromAJsonValue)
{
    Wait owner;
    JsonReader reader(registry);
    reader.ReadMember(JsonValue::Parse("2.5").View(), Ref(owner), Slot("_duration"));
    reader.ReadMember(JsonValue::Parse("null").View(), Ref(owner), Slot("itemId"));
    EXPECT_FLOAT_EQ(owner.duration, 2.5f);
    // itemId still has its initial -1 after the null.
    EXPECT_EQ(owner.itemId, -1);
    EXPECT_EQ(JsonWriter(registry)
                  .Write(*MemberAccess::Member(Ref(owner), Slot("_duration")).type, &owner.duration)
                  .Dump(),
              "2.5");
}

} // namespace
} // namespace engine
