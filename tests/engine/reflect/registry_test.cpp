/*
 * Registers the sample types into a fresh registry for each test and checks what can be asked of
 * it: creating objects by name under an expected base, walking bases, reading attributes and
 * listing members by visibility. The last test feeds it conflicting registrations, which must
 * throw std::logic_error. RegisterSamples supplies the names and the order that the expected
 * values rest on.
 */
#include "engine/reflect/registry.h"
#include "sample_types.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
using namespace samples;

class RegistryTest : public testing::Test
{
protected:
    void SetUp() override { RegisterSamples(registry); }
    Registry registry;
};

// Keeps the order of the slots, so comparing the result also checks the order of the members.
std::vector<std::string> JsonNames(const TypeInfo& type, MemberSelection selection)
{
    std::vector<std::string> names;
    for (const MemberSlot& slot : type.Members(selection).Slots())
        names.push_back(slot.member->JsonName());
    return names;
}

TEST_F(RegistryTest, CreatesByNameOnlyWhatDerivesFromTheExpectedBase)
{
    struct Case
    {
        std::string_view name;
        bool created;
        std::string_view reason;
    };
    // The expected base counts as a match for itself, hence Samples.Command. Names are
    // case-sensitive, and a known class with the wrong base gives a different reason from an
    // unknown name.
    for (const Case& c : {Case{"Samples.Wait", true, ""}, Case{"Samples.Command", true, ""},
                          Case{"Samples.Other", false, "is not a Samples.Command"},
                          Case{"Samples.wait", false, "No class named 'Samples.wait'"},
                          Case{"Samples.Point", false, "is not a Samples.Command"}})
    {
        std::string reason;
        std::unique_ptr<Command> command = registry.Create<Command>(c.name, &reason);
        EXPECT_EQ(command != nullptr, c.created) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
    // The cast proves that a full Wait was built and not just a Command.
    EXPECT_NE(dynamic_cast<Wait*>(registry.Create<Command>("Samples.Wait").get()), nullptr);
}

TEST_F(RegistryTest, CreationFindsTheBaseInsideTheObject)
{
    // Here the object's own class is Plain, so deleting it through a Plain pointer needs no
    // virtual destructor.
    std::unique_ptr<Plain> plain = registry.Create<Plain>("Samples.Plain");
    ASSERT_NE(plain, nullptr);
    // Plain has no virtual destructor, so it may not own a Shifted.
    std::string reason;
    EXPECT_EQ(registry.Create<Plain>("Samples.Shifted", &reason), nullptr);
    EXPECT_NE(reason.find("no virtual destructor"), std::string::npos) << reason;
}

TEST_F(RegistryTest, ClassesKnowTheirBaseInformationAndMembersInOrder)
{
    const TypeInfo& wait = *registry.Find("Samples.Wait");
    EXPECT_EQ(&wait, registry.Find<Wait>());
    EXPECT_EQ(wait.Base(), registry.Find<Command>());
    EXPECT_TRUE(wait.Is(*registry.Find<Command>()));
    EXPECT_FALSE(registry.Find<Command>()->Is(wait));
    EXPECT_EQ(wait.Attribute("Category"), "Flow");
    EXPECT_EQ(wait.Attribute("Name"), "Wait");
    // Info supplies Category and Name for Wait; an attribute that was not set comes back as
    // nullopt.
    EXPECT_EQ(wait.Attribute("Help"), std::nullopt);

    // Bases first; a base's private members and ignored members take no part.
    EXPECT_EQ(JsonNames(wait, MemberSelection::All),
              (std::vector<std::string>{"itemId", "_parentName", "_duration", "Caption", "note", "compare",
                                        "next", "targets", "_hidden", "Shown"}));
    // Public members, and non-public ones that carry a rename.
    EXPECT_EQ(JsonNames(wait, MemberSelection::Public),
              (std::vector<std::string>{"itemId", "_duration", "Caption", "note", "compare", "next",
                                        "targets", "Shown"}));
    // _secret appears when Command itself is asked, though Wait's lists above leave it out.
    EXPECT_EQ(JsonNames(*registry.Find<Command>(), MemberSelection::All),
              (std::vector<std::string>{"itemId", "_secret", "_parentName"}));
}

TEST_F(RegistryTest, TypesAreListedInRegistrationOrderAndRegisteringAgainIsHarmless)
{
    const std::size_t count = registry.Types().size();
    // SetUp has registered the samples once already, so this is a second pass over the same names
    // and types.
    RegisterSamples(registry);
    EXPECT_EQ(registry.Types().size(), count);
    EXPECT_EQ(registry.Types().front()->FullName(), "Samples.Compare");
    EXPECT_TRUE(registry.Types().front()->IsEnum());
}

TEST_F(RegistryTest, ClashesAreRefused)
{
    struct Clash
    {
        int a = 0;
        int b = 0;
    };
    // Two ways to clash: a new type under a taken name, then a registered type under a second
    // name.
    EXPECT_THROW(registry.Register<Clash>("Samples.Point", [](Type<Clash>&) {}), std::logic_error);
    EXPECT_THROW(registry.Register<Point>("Samples.Point2", [](Type<Point>&) {}), std::logic_error);
    // Renaming b to a would give two members the same JSON name.
    EXPECT_THROW(
        registry.Register<Clash>("Samples.Clash", [](Type<Clash>& type)
                                 { type.Member("a", &Clash::a).Member("b", &Clash::b, {.json = "a"}); }),
        std::logic_error);
    // The failed registration must not leave a half-described class to be found under its name.
    EXPECT_EQ(registry.Find("Samples.Clash"), nullptr);

    struct Orphan : Wait
    {
    };
    Registry empty;
    // Wait is unknown to this registry, so it cannot serve as a base: a base has to be registered
    // before the classes built on it.
    EXPECT_THROW(empty.Register<Orphan>("Samples.Orphan", [](Type<Orphan>& type) { type.Base<Wait>(); }),
                 std::logic_error);
}

} // namespace
} // namespace engine
