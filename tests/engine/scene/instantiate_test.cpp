/*
 * Builds an object with components and a child, copies it under another parent and compares the
 * copy with the source. What is copied is decided by the type registry: a registered class has its
 * described members carried over, and an unregistered one is left out with a log line. The
 * registry is local to the test and passed to Instantiate, so the outcome depends on the types
 * registered here.
 */
#include "engine/base/log.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/world/clickable_sprite.h"
#include "engine/world/collider.h"
#include "engine/world/register_world_types.h"
#include "support/engine_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// Records the value it woke with, to show that members are copied before Awake.
class Counter : public Component
{
public:
    int count = 0;
    // Stays -1 if Awake never ran, and would be 0 if Awake ran before the members were copied.
    int seenOnAwake = -1;
    void Awake() override { seenOnAwake = count; }
    // Lists count but not seenOnAwake, so the copy's value of the latter must come from its own
    // Awake.
    static void Describe(Type<Counter>& type) { type.Base<Component>().Member("count", &Counter::count); }
};

// Is deliberately not registered, to show what happens to such a component.
class Unlisted : public Component
{
};

using InstantiateTest = testing_support::EngineTest;

TEST_F(InstantiateTest, ACopyTakesTheListedMembersOfEachComponentAndItsChildren)
{
    Registry types;
    RegisterWorldTypes(types);
    types.Register<Counter>("Tests.Counter");
    GameObject& source = GameObject::Create("Crate");
    source.GetTransform().SetLocalPosition({1, 2, 3});
    source.GetTransform().SetLocalScale({2, 2, 1});
    source.AddComponent<Counter>().count = 7;
    auto& box = source.AddComponent<BoxCollider2D>();
    box.size = {3, 4};
    // The enabled state must come across as well as the size.
    box.SetEnabled(false);
    source.AddComponent<Unlisted>();
    GameObject& lid = GameObject::Create("Lid", &source);
    lid.AddComponent<ClickableSprite>().clickEnabled = false;
    lid.SetActive(false);

    GameObject& parent = GameObject::Create("Shelf");
    GameObject& copy = GameObject::Instantiate(source, &parent, types);
    EXPECT_EQ(copy.Name(), "Crate");
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    ASSERT_NE(copy.GetComponent<Counter>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Counter>()->seenOnAwake, 7);
    ASSERT_NE(copy.GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->size, glm::vec2(3, 4));
    EXPECT_FALSE(copy.GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_EQ(copy.GetComponent<Unlisted>(), nullptr) << "an unregistered class is left out";
    EXPECT_TRUE(testing_support::Logged("cannot be copied; left out"));
    ASSERT_EQ(copy.ChildCount(), 1u);
    GameObject& lidCopy = copy.Child(0);
    EXPECT_FALSE(lidCopy.ActiveSelf());
    // The argument includes inactive objects in the search; the copied lid is inactive, like its
    // source.
    EXPECT_FALSE(lidCopy.GetComponentInChildren<ClickableSprite>(true)->clickEnabled);
    EXPECT_EQ(source.GetComponent<Counter>()->count, 7) << "the source is untouched";
}

} // namespace
} // namespace engine
