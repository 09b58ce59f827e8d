/*
 * Checks the order in which a component's callbacks run as its object is created, switched off and
 * on, updated and destroyed, and how scene loads, pauses and searches treat live and inactive
 * objects. The components defined here append entries to the shared list calls, and most checks
 * compare that list with an expected sequence. The list outlives the single test, so the fixture
 * empties it each time. Tests advance frames through RunFrames, which fixes how many updates fall
 * between two checks.
 */
#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace engine
{
namespace
{

std::vector<std::string> calls;

class Recorder : public Component
{
public:
    // The tag goes in front of each entry, so several recorders can share one list and still be
    // told apart.
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override
    {
        // Logged before any destroy, so the update's entry precedes whatever entries the destroy
        // adds.
        calls.push_back(tag_ + ".Update");
        if (destroySelf)
            GameObject::Destroy(Owner());
    }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
    bool destroySelf = false;

private:
    std::string tag_;
};

class Lifecycle : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Cleared after the base set-up, so the test body starts with an empty list whatever was
        // logged before.
        calls.clear();
    }
};

TEST_F(Lifecycle, CallsComeInOrderAndStartPrecedesTheFirstUpdate)
{
    auto& object = GameObject::Create("a");
    object.AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent on an active object; Start has to wait for a
    // frame, and none has run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    RunFrames(2);
    // Switching off and on gives OnDisable and OnEnable but no second Awake. Destroying an active
    // object adds OnDisable before OnDestroy, and both are logged by the time Destroy returns, as
    // no frame follows.
    object.SetActive(false);
    object.SetActive(true);
    GameObject::Destroy(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update",
                                               "r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, AnInactiveObjectWakesOnlyWhenFirstActive)
{
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent);
    child.AddComponent<Recorder>();
    RunFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The component was added while its object was inactive in the hierarchy, so even Awake was
    // put off. One frame after the parent comes on, the whole opening sequence is there.
    parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(Lifecycle, AnObjectMayDestroyItselfFromItsOwnUpdate)
{
    auto& object = GameObject::Create("self");
    auto& recorder = object.AddComponent<Recorder>();
    GameObject::Create("child", &object).AddComponent<Recorder>("c");
    // The handle can still be asked about the recorder after its destruction; the plain reference
    // can't.
    Handle<Recorder> handle(recorder);
    recorder.destroySelf = true;
    RunFrames(1);
    EXPECT_FALSE(handle);
    // No roots are left, so the child wasn't left behind as a root when its parent went.
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 0u);
    RunFrames(1); // the memory is gone now; nothing may touch it
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(Lifecycle, DisablingAComponentSkipsItsUpdatesOnly)
{
    auto& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<Recorder>();
    RunFrames(1);
    // This switches the component, not the object. The two frames while it is off add nothing, and
    // coming back gives OnEnable but no second Start.
    recorder.SetEnabled(false);
    RunFrames(2);
    recorder.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable",
                                               "r.OnEnable", "r.Update"}));
}

TEST_F(Lifecycle, ScenesLoadWithActivationHeldAndKeepPersistentObjects)
{
    SceneManager::Register("First",
                           [](Scene&) { GameObject::Create("first").AddComponent<Recorder>("first"); });
    SceneManager::Register("Second",
                           [](Scene&) { GameObject::Create("second").AddComponent<Recorder>("second"); });
    SceneManager::LoadSceneNow("First");
    auto& kept = GameObject::Create("kept");
    kept.AddComponent<Recorder>("kept");
    SceneManager::DontDestroyOnLoad(kept);

    auto operation = SceneManager::LoadSceneAsync("Second");
    // A held load waits at 0.9: five frames later it is not done, and First is still loaded.
    operation->SetAllowSceneActivation(false);
    RunFrames(5);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_NE(SceneManager::FindScene("First"), nullptr);

    operation->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(SceneManager::FindScene("First"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Second");
    auto found = SceneManager::FindObjectsOfType<Recorder>();
    // The two are the recorder marked to persist and the one built by Second; the one in First was
    // destroyed with its scene.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "first.OnDestroy") != calls.end());
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "kept.OnDestroy") == calls.end());
}

// A held load holds the loads asked for after it; cancelled, it builds nothing and lets them go on.
TEST_F(Lifecycle, ACancelledHeldLoadLetsTheLoadsBehindItGoOn)
{
    SceneManager::Register("Held", [](Scene&) { GameObject::Create("held"); });
    SceneManager::Register("Next", [](Scene&) { GameObject::Create("next"); });
    auto held = SceneManager::LoadSceneAsync("Held", LoadSceneMode::Additive);
    held->SetAllowSceneActivation(false);
    auto next = SceneManager::LoadSceneAsync("Next");
    RunFrames(5);
    EXPECT_FALSE(next->IsDone());

    held->Cancel();
    RunFrames(2);
    // A cancelled load counts as done but has a null result, so a caller must test Result as well
    // as IsDone.
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(held->Result(), nullptr);
    EXPECT_EQ(SceneManager::FindScene("Held"), nullptr);
    EXPECT_TRUE(next->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Next");
}

// Logs the pause and then destroys its victim, if it has one, so that one listener can remove
// another while the pause is still being handed round.
class PauseListener : public Component
{
public:
    void OnApplicationPause(bool paused) override
    {
        calls.push_back(Name() + (paused ? " paused" : " resumed"));
        if (victim)
            GameObject::Destroy(*victim);
    }
    GameObject* victim = nullptr;
};

TEST_F(Lifecycle, APauseReachesOnlyComponentsStillLive)
{
    auto& first = GameObject::Create("first").AddComponent<PauseListener>();
    auto& second = GameObject::Create("second").AddComponent<PauseListener>();
    first.SetName("first");
    second.SetName("second");
    // The test relies on first being reached before second. The single entry then shows that a
    // listener destroyed part of the way through is not called.
    first.victim = &second.Owner();
    Engine().SetPaused(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first paused"}));
}

TEST_F(Lifecycle, FindByTypeSeesInactiveObjectsOnlyWhenAsked)
{
    auto& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(SceneManager::FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(Lifecycle, ChildrenFollowTheirParentsTransform)
{
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent);
    parent.GetTransform().SetLocalPosition({10, 20, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    child.GetTransform().SetLocalPosition({1, 1, 0});
    // The parent's scale applies to the child's offset before the parent's position is added: 10 +
    // 2 * 1 = 12 and 20 + 2 * 1 = 22.
    EXPECT_EQ(child.GetTransform().Position(), glm::vec3(12, 22, 0));
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn takes the scaled offset (2, 2) to (-2, 2), so the child lands at (10 - 2, 20
    // + 2) = (8, 22). The rotation rounds, hence the tolerance.
    glm::vec3 turned = child.GetTransform().Position();
    EXPECT_NEAR(turned.x, 8, 1e-4);
    EXPECT_NEAR(turned.y, 22, 1e-4);
}

} // namespace
} // namespace engine
