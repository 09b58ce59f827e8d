/*
 * Checks two ways of reaching a shared object through its type: a component that becomes the
 * instance as it wakes, and a port that is given a pointer. In both the newest one wins, and
 * removing an older one leaves it in place.
 */
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/singleton.h"
#include "support/engine_fixture.h"

namespace engine
{
namespace
{

class Manager : public Singleton<Manager>
{
};

struct Need
{
    virtual ~Need() = default;
};

class Singletons : public testing_support::EngineTest
{
};

TEST_F(Singletons, TheLastToWakeIsTheInstanceUntilItIsDestroyed)
{
    auto& first = GameObject::Create("first").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    auto& second = GameObject::Create("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &second);
    GameObject::Destroy(first.Owner());
    EXPECT_EQ(Manager::Instance(), &second);
    GameObject::Destroy(second.Owner());
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(Singletons, APortDisconnectsOnlyItsOwnTarget)
{
    // These live on the stack, so the port has to let go of both before the test returns.
    Need older;
    Need newer;
    Port<Need>::Connect(&older);
    Port<Need>::Connect(&newer);
    Port<Need>::Disconnect(&older);
    EXPECT_EQ(Port<Need>::Get(), &newer);
    Port<Need>::Disconnect(&newer);
    EXPECT_EQ(Port<Need>::Get(), nullptr);
}

} // namespace
} // namespace engine
