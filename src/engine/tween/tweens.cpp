/*
 * Holds the list of running tweens and steps it from the engine's tween stage. The typed starters
 * wrap plain values or a transform's accessors in a ValueTween and pass it to Start, which hooks
 * into the engine, numbers the tween and stores it. The list can outlive an engine, so Start and
 * the lookups first drop what a former engine left behind. Cancelled and completed tweens are only
 * marked inactive; Step takes them out of the list later.
 */
#include "engine/tween/tweens.h"

#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_step.h"

#include <algorithm>

namespace engine
{
namespace
{

struct Runner
{
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    Subscription stage;
    // Lives as long as the engine's stage holds our handler: once it expires, that engine is gone.
    std::weak_ptr<int> engineAlive;
    // Incremented before use, so the first id is 1 and 0 stays free for an empty handle.
    std::uint64_t nextId = 0;
};

Runner& State()
{
    static Runner runner;
    return runner;
}

// Tweens of an engine that has ended end with it, quietly.
void DropIfEngineEnded()
{
    Runner& runner = State();
    // Also expired when no engine has been hooked yet, so a tween started without one is ended by
    // the next Start or lookup.
    if (!runner.engineAlive.expired())
        return;
    // Handles and waiting routines may still share these cores; the flag is how they learn that
    // the tween is over.
    for (auto& tween : runner.tweens)
        tween->active = false;
    runner.tweens.clear();
}

void HookIntoEngine()
{
    DropIfEngineEnded();
    Runner& runner = State();
    if (!runner.engineAlive.expired())
        return;
    Engine* engine = Engine::Instance();
    if (!engine)
        return;
    // After this function returns, the handler's capture is the only strong reference, so the weak
    // one expires when the handler is destroyed.
    auto alive = std::make_shared<int>(0);
    runner.engineAlive = alive;
    runner.stage = engine->OnStage(FrameStage::Tweens, [alive] { Tweens::Step(); });
}

// A component counts through its owner: a tween on an object's Transform is on that object too,
// but not on the object's parent. A destroyed target matches nothing.
bool IsOn(const detail::TweenCore& tween, const Object& target)
{
    const Object* held = tween.target.Get();
    if (!held)
        return false;
    if (held == &target)
        return true;
    auto* component = dynamic_cast<const Component*>(held);
    return component && static_cast<const Object*>(&component->Owner()) == &target;
}

// Makes the transform the tween's target, which is what lets the callers' accessors hold a raw
// pointer: a tween with a lost target ends before they are used.
template <class T>
Tween TweenTransform(Transform& transform, std::function<T()> get, std::function<void(T)> set, T to,
                     float seconds)
{
    return Tweens::To<T>(Handle<Object>(&transform), std::move(get), std::move(set), to, seconds);
}

} // namespace

// A negative time becomes zero, and such a tween finishes in the first step after its delay. The
// frame number is kept so that Step can hold the tween at its start for the rest of this frame.
Tween Tweens::Start(std::shared_ptr<detail::TweenCore> core, float seconds)
{
    HookIntoEngine();
    Runner& runner = State();
    core->id = ++runner.nextId;
    core->duration = seconds < 0 ? 0 : seconds;
    core->createdFrame = Time::FrameCount();
    runner.tweens.push_back(core);
    return Tween(std::move(core));
}

Tween Tweens::Value(float from, float to, float seconds, std::function<void(float)> set)
{
    // The getter is null because a given start value is used in its place.
    return Start(std::make_shared<detail::ValueTween<float>>(from, to, nullptr, std::move(set)), seconds);
}

Tween Tweens::Value(glm::vec2 from, glm::vec2 to, float seconds, std::function<void(glm::vec2)> set)
{
    return Start(std::make_shared<detail::ValueTween<glm::vec2>>(from, to, nullptr, std::move(set)), seconds);
}

Tween Tweens::Value(glm::vec3 from, glm::vec3 to, float seconds, std::function<void(glm::vec3)> set)
{
    return Start(std::make_shared<detail::ValueTween<glm::vec3>>(from, to, nullptr, std::move(set)), seconds);
}

Tween Tweens::Value(glm::vec4 from, glm::vec4 to, float seconds, std::function<void(glm::vec4)> set)
{
    return Start(std::make_shared<detail::ValueTween<glm::vec4>>(from, to, nullptr, std::move(set)), seconds);
}

Tween Tweens::Move(Transform& transform, glm::vec3 to, float seconds)
{
    Transform* t = &transform;
    return TweenTransform<glm::vec3>(
        transform, [t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to, seconds);
}

Tween Tweens::MoveLocal(Transform& transform, glm::vec3 to, float seconds)
{
    Transform* t = &transform;
    return TweenTransform<glm::vec3>(
        transform, [t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, to,
        seconds);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 to, float seconds)
{
    Transform* t = &transform;
    return TweenTransform<glm::vec3>(
        transform, [t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, to, seconds);
}

// Each angle is blended as a plain number, with no search for the shorter way round: from 350 to
// 10 degrees it turns back through 180.
Tween Tweens::Rotate(Transform& transform, glm::vec3 degrees, float seconds)
{
    Transform* t = &transform;
    return TweenTransform<glm::vec3>(
        transform, [t] { return t->LocalEulerAngles(); }, [t](glm::vec3 v) { t->SetLocalEulerAngles(v); },
        degrees, seconds);
}

std::optional<Tween> Tweens::Find(std::uint64_t id)
{
    DropIfEngineEnded();
    // Cancelled tweens stay in the list until the next Step, hence the check for active.
    for (auto& tween : State().tweens)
        if (tween->id == id && tween->active && !detail::TargetLost(*tween))
            return Tween(tween);
    return std::nullopt;
}

// The result holds its own handles, so callers can complete these tweens while handlers add others
// to the list.
std::vector<Tween> Tweens::On(const Object& target)
{
    DropIfEngineEnded();
    std::vector<Tween> found;
    for (auto& tween : State().tweens)
        if (tween->active && IsOn(*tween, target))
            found.emplace_back(tween);
    return found;
}

bool Tweens::IsTweening(const Object& target)
{
    return !On(target).empty();
}

// The count is that of the tweens found at the start, even if a completion handler ends some of
// them before their turn.
int Tweens::CancelAll(const Object& target, bool complete)
{
    auto found = On(target);
    for (Tween& tween : found)
        complete ? tween.Complete() : tween.Cancel();
    return static_cast<int>(found.size());
}

// No completion handler runs. Step loops over its own copy, so a handler may call this in the
// middle of a step, and the tweens still to come are then passed over as inactive.
void Tweens::CancelEverything()
{
    for (auto& tween : State().tweens)
        tween->active = false;
    State().tweens.clear();
}

// Paused tweens and those still in their delay count as active.
std::size_t Tweens::ActiveCount()
{
    DropIfEngineEnded();
    return static_cast<std::size_t>(std::count_if(State().tweens.begin(), State().tweens.end(),
                                                  [](auto& tween)
                                                  { return tween->active && !detail::TargetLost(*tween); }));
}

void Tweens::Step()
{
    Runner& runner = State();
    // Tweens started by a handler during the step first move in the next frame.
    auto snapshot = runner.tweens;
    std::int64_t frame = Time::FrameCount();
    for (auto& tween : snapshot)
    {
        // Chosen for each tween, so ones that ignore the time scale keep moving while game time is
        // slowed or stopped.
        double seconds = tween->ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // A tween made in this frame advances by 0 and, with no delay, writes its start value.
        // With a duration of 1 and frames of 0.02 it stands at 0 now and at 0.02 in the next
        // frame.
        detail::AdvanceTween(*tween, tween->createdFrame == frame ? 0.0 : seconds);
    }
    // Works on the live list, not the snapshot, so tweens started during the loop are kept.
    std::erase_if(runner.tweens, [](auto& tween) { return !tween->active; });
}

} // namespace engine
