/*
 * Runs the flowchart commands that switch, destroy and spawn objects, call methods by name, open
 * addresses, log and reload the scene. A command does its work in OnEnter and then calls Continue
 * to pass control on; InvokeMethod alone may delay that call or leave it out. Calls by name look
 * the method up through CallableMethods and pass MethodValue arguments. Delayed work runs in
 * routines that hold handles and test them after the wait. OnEnable moves values from the OLD
 * fields into their successors, and the Describe functions bind field names to members.
 */
#include "flowchart/runtime/commands/scripting_commands.h"

#include "engine/base/log.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/variable.h"
#include "platform/platform.h"
#include "platform/system_services.h"

namespace verdel
{
namespace
{
// The object behind a data field, unless it is gone.
engine::GameObject* Live(engine::GameObject* object)
{
    // Null is tested before IsDestroyed is asked, so callers can pass a raw field and need just
    // one null check on the result.
    return object && !object->IsDestroyed() ? object : nullptr;
}

// Returns a reference to the static pointer so that UseTypes can assign through it. The pointer is
// shared by all SpawnObject commands and owns nothing: a registry set here must outlive its use.
// Null means the default registry.
const engine::Registry*& SpawnTypes()
{
    static const engine::Registry* types = nullptr;
    return types;
}

// A command without a flowchart gets its text back unchanged.
std::string Substituted(const Command& command, const std::string& text)
{
    Flowchart* flowchart = command.GetFlowchart();
    return flowchart ? flowchart->SubstituteVariables(text) : text;
}

// Calls the method on every component of the object that registered it; how many were called.
int CallOnObject(engine::GameObject& object, std::string_view method, std::span<const MethodValue> arguments,
                 std::string_view componentClass = {})
{
    int called = 0;
    for (engine::Component* component : object.GetComponents<engine::Component>())
    {
        // An empty class name lets every component through; otherwise the name must match exactly.
        if (!componentClass.empty() && CallableMethods::ClassName(*component) != componentClass)
            continue;
        if (const CallableMethods::Method* found = CallableMethods::Find(*component, method))
        {
            // Every matching component receives the same arguments. A routine that the method
            // hands back is started on the component that made it, not on the command that asked
            // for the call.
            MethodResult result = (*found)(*component, arguments);
            if (!result.refused.empty())
                engine::Log::Warning("[CallMethod] " + object.Name() + ": " + result.refused);
            else if (result.routine)
                component->StartRoutine(std::move(*result.routine));
            // A refused call counts as well. It has already logged its own reason, so the callers'
            // warning about a missing method is kept for objects where none was found.
            ++called;
        }
    }
    return called;
}

// A message that no component of the object takes is dropped, with a warning.
void CallOrWarn(engine::GameObject& object, const std::string& method)
{
    if (CallOnObject(object, method, {}) == 0)
        engine::Log::Warning("[CallMethod] " + object.Name() + " has no callable method " + method);
}
} // namespace

void SetActive::OnEnable()
{
    // Clearing the old field makes the move happen once. If it kept its value, each later enable
    // would overwrite whatever _targetGameObject had been given since.
    if (targetGameObjectOLD)
    {
        _targetGameObject.SetValue(targetGameObjectOLD);
        targetGameObjectOLD = nullptr;
    }
}

void SetActive::OnEnter()
{
    // A missing or destroyed target is skipped silently, and the flowchart still moves on.
    if (engine::GameObject* target = Live(_targetGameObject.Value()))
        target->SetActive(activeState.Value());
    Continue();
}

void Destroy::OnEnable()
{
    if (targetGameObjectOLD)
    {
        _targetGameObject.SetValue(targetGameObjectOLD);
        targetGameObjectOLD = nullptr;
    }
}

void Destroy::OnEnter()
{
    if (engine::GameObject* target = Live(_targetGameObject.Value()))
    {
        // Zero and negative delays destroy at once. With a delay of 2 the routine is started and
        // Continue follows immediately, so the next command does not wait those two seconds.
        if (destroyInXSeconds > 0)
            StartRoutine(DestroyLater(engine::Handle<engine::GameObject>(target), destroyInXSeconds));
        else
            engine::GameObject::Destroy(*target);
    }
    Continue();
}

// Takes a handle because the object may be destroyed by something else during the wait; the test
// after the wait then finds it empty and nothing is destroyed twice.
engine::Routine Destroy::DestroyLater(engine::Handle<engine::GameObject> target, float seconds)
{
    co_await engine::WaitSeconds{seconds};
    if (target)
        engine::GameObject::Destroy(*target);
}

void SpawnObject::OnEnable()
{
    if (sourceObjectOLD)
    {
        _sourceObject.SetValue(sourceObjectOLD);
        sourceObjectOLD = nullptr;
    }
    if (parentTransformOLD)
    {
        _parentTransform.SetValue(parentTransformOLD);
        parentTransformOLD = nullptr;
    }
    // Zero stands for "nothing to move". An old position of (0, 2, 0) is copied and then reset to
    // zero, while one of exactly (0, 0, 0) leaves _spawnPosition untouched. The rotation below
    // follows the same rule.
    if (spawnPositionOLD != glm::vec3(0))
    {
        _spawnPosition.val = spawnPositionOLD;
        spawnPositionOLD = glm::vec3(0);
    }
    if (spawnRotationOLD != glm::vec3(0))
    {
        _spawnRotation.val = spawnRotationOLD;
        spawnRotationOLD = glm::vec3(0);
    }
}

// Keeps only the pointer. Passing null makes later spawns use the default registry again.
void SpawnObject::UseTypes(const engine::Registry* types)
{
    SpawnTypes() = types;
}

void SpawnObject::OnEnter()
{
    // Without a live source nothing is spawned, and _newlySpawnedObject keeps whatever it held
    // before.
    engine::GameObject* source = Live(_sourceObject.Value());
    if (!source)
    {
        Continue();
        return;
    }
    engine::Transform* parentTransform = _parentTransform.Value();
    // The field holds a transform while Instantiate takes an object, hence the step to its owner.
    // Live then turns a destroyed parent into null in the call below.
    engine::GameObject* parent = parentTransform ? &parentTransform->Owner() : nullptr;
    const engine::Registry& types = SpawnTypes() ? *SpawnTypes() : engine::Registry::Default();
    engine::GameObject& copy = engine::GameObject::Instantiate(*source, Live(parent), types);
    // The pose is set after the copy exists and has its parent, so it replaces the one that came
    // with the source.
    engine::Transform& transform = copy.GetTransform();
    if (_spawnAtSelf.Value())
    {
        transform.SetPosition(GetTransform().Position());
        transform.SetLocalEulerAngles(GetTransform().LocalEulerAngles());
    }
    else
    {
        // These values are relative to the parent when there is one. Under an unrotated, unscaled
        // parent at (10, 0, 0), a spawn position of (0, 2, 0) puts the copy at (10, 2, 0).
        transform.SetLocalPosition(_spawnPosition.Value());
        transform.SetLocalEulerAngles(_spawnRotation.Value());
    }
    _newlySpawnedObject.SetValue(&copy);
    Continue();
}

void CallMethod::OnEnter()
{
    if (engine::GameObject* target = Live(targetObject); target && !methodName.empty())
    {
        // Delays under 0.00001, including zero and negative ones, call the method before Continue.
        // Longer ones start a routine, and the flowchart moves on without waiting for it.
        if (delay < 1e-5f)
            CallOrWarn(*target, methodName);
        else
            StartRoutine(CallLater(engine::Handle<engine::GameObject>(target), methodName, delay));
    }
    Continue();
}

// The name is taken by value so that the routine owns its copy; a reference could change or dangle
// while the routine is suspended.
engine::Routine CallMethod::CallLater(engine::Handle<engine::GameObject> target, std::string method,
                                      float seconds)
{
    co_await engine::WaitSeconds{seconds};
    if (target)
        CallOrWarn(*target, method);
}

// Makes the calls in list order with the same arguments. A dead target is skipped without a
// warning, and a missing method is reported without stopping the calls after it. An empty
// componentClass reaches every component that has the method.
void MethodEvent::Invoke(std::span<const MethodValue> arguments) const
{
    for (const PersistentCall& call : calls)
    {
        engine::GameObject* target = Live(call.target);
        if (!target)
            continue;
        if (CallOnObject(*target, call.methodName, arguments, call.componentClass) == 0)
            engine::Log::Warning("[InvokeEvent] " + target->Name() + " has no callable method " +
                                 call.componentClass + "." + call.methodName);
    }
}

void InvokeEvent::OnEnter()
{
    if (delay <= 0)
        Raise();
    else
        StartRoutine(RaiseLater(engine::Handle<engine::Component>(this), delay));
    Continue();
}

// The handle is to the command itself, which may be gone when the wait ends. Raise reads the
// parameters only then, so a delayed event carries their values at that moment and not those from
// OnEnter.
engine::Routine InvokeEvent::RaiseLater(engine::Handle<engine::Component> self, float seconds)
{
    co_await engine::WaitSeconds{seconds};
    if (self)
        static_cast<InvokeEvent&>(*self).Raise();
}

void InvokeEvent::Raise()
{
    // Only the event that matches invokeType is raised; the others are left alone even if they
    // hold calls.
    switch (invokeType)
    {
    case InvokeType::Static:
        staticEvent.Invoke({});
        break;
    case InvokeType::DynamicBoolean:
    {
        // A one-element array, viewed as a span by Invoke. It has to live until Invoke returns,
        // which the enclosing braces ensure.
        const MethodValue argument[] = {booleanParameter.Value()};
        booleanEvent.Invoke(argument);
        break;
    }
    case InvokeType::DynamicInteger:
    {
        const MethodValue argument[] = {integerParameter.Value()};
        integerEvent.Invoke(argument);
        break;
    }
    case InvokeType::DynamicFloat:
    {
        const MethodValue argument[] = {floatParameter.Value()};
        floatEvent.Invoke(argument);
        break;
    }
    case InvokeType::DynamicString:
    {
        const MethodValue argument[] = {stringParameter.Value()};
        stringEvent.Invoke(argument);
        break;
    }
    }
}

// Only logs. The caller still has to decide whether the flowchart continues.
void InvokeMethod::Fail(const std::string& reason)
{
    engine::Log::Error("Error: " + reason);
}

// Appends the arguments in parameter order, which is the order the method receives them. It
// returns false at the first one that cannot be converted, leaving a partial list that OnEnter
// does not use.
bool InvokeMethod::Arguments(std::vector<MethodValue>& arguments)
{
    Flowchart* flowchart = GetFlowchart();
    for (const InvokeMethodParameter& parameter : methodParameters)
    {
        // A variable key takes precedence over the stored value, which is then not looked at.
        if (!parameter.variableKey.empty())
        {
            Variable* variable = flowchart ? flowchart->GetVariable(parameter.variableKey) : nullptr;
            // Without a flowchart or a matching variable the pointer is null; dynamic_cast of null
            // gives null, so all four tests fail and the error branch is reached.
            if (auto* b = dynamic_cast<BooleanVariable*>(variable))
                arguments.emplace_back(b->Value());
            else if (auto* i = dynamic_cast<IntegerVariable*>(variable))
                arguments.emplace_back(i->Value());
            else if (auto* f = dynamic_cast<FloatVariable*>(variable))
                arguments.emplace_back(f->Value());
            else if (auto* s = dynamic_cast<StringVariable*>(variable))
                arguments.emplace_back(s->Value());
            else
            {
                Fail("no variable '" + parameter.variableKey + "' of a kind a method takes");
                return false;
            }
            continue;
        }
        const ObjectValue& value = parameter.objValue;
        // These are .NET type names, where Single is the 32-bit float. A parameter of type
        // System.Single with floatValue 0.5 adds a float of 0.5, while System.Double matches
        // nothing and fails.
        if (value.typeFullname == "System.Boolean")
            arguments.emplace_back(value.boolValue);
        else if (value.typeFullname == "System.Int32")
            arguments.emplace_back(value.intValue);
        else if (value.typeFullname == "System.Single")
            arguments.emplace_back(value.floatValue);
        else if (value.typeFullname == "System.String")
            arguments.emplace_back(value.stringValue);
        else
        {
            Fail("an argument of type '" + value.typeFullname + "' cannot be passed");
            return false;
        }
    }
    return true;
}

void InvokeMethod::SaveReturnValue(const MethodValue& value)
{
    Flowchart* flowchart = GetFlowchart();
    Variable* variable = flowchart ? flowchart->GetVariable(returnValueVariableKey) : nullptr;
    if (!variable)
    {
        Fail("no variable '" + returnValueVariableKey + "' to hold the return value");
        return;
    }
    // The variable's kind and the type of the result must agree, with no conversion: an integer
    // result is not stored in a float variable but reported. Failure here does not stop OnEnter.
    if (auto* b = dynamic_cast<BooleanVariable*>(variable); b && std::holds_alternative<bool>(value))
        b->SetValue(std::get<bool>(value));
    else if (auto* i = dynamic_cast<IntegerVariable*>(variable);
             i && std::holds_alternative<std::int32_t>(value))
        i->SetValue(std::get<std::int32_t>(value));
    else if (auto* f = dynamic_cast<FloatVariable*>(variable); f && std::holds_alternative<float>(value))
        f->SetValue(std::get<float>(value));
    else if (auto* s = dynamic_cast<StringVariable*>(variable);
             s && std::holds_alternative<std::string>(value))
        s->SetValue(std::get<std::string>(value));
    else
        Fail("the return value does not fit the variable '" + returnValueVariableKey + "'");
}

void InvokeMethod::OnEnter()
{
    engine::GameObject* target = Live(targetObject);
    if (!target)
    {
        Continue();
        return;
    }
    engine::Component* component = nullptr;
    // Takes the first component of the named class and ignores further ones, unlike CallOnObject,
    // which calls them all.
    for (engine::Component* candidate : target->GetComponents<engine::Component>())
        if (CallableMethods::ClassName(*candidate) == targetComponentFullname)
        {
            component = candidate;
            break;
        }
    const CallableMethods::Method* method =
        component ? CallableMethods::Find(*component, targetMethod) : nullptr;
    std::vector<MethodValue> arguments;
    if (!method)
    {
        Fail(target->Name() + " has no callable method " + targetComponentFullname + "." + targetMethod);
        Continue();
        return;
    }
    // The arguments are prepared before the block can be stopped, so a bad argument leaves the
    // block running and Continue is still valid.
    if (!Arguments(arguments))
    {
        Continue();
        return;
    }
    // Both modes stop the block before the method runs, and the method is still called. From here
    // on Continue must be skipped for them, which is why the same test comes back below.
    if (callMode == CallMode::Stop || callMode == CallMode::StopThenCall)
        StopParentBlock();
    MethodResult result = (*method)(*component, arguments);
    if (!result.refused.empty())
    {
        Fail(result.refused);
        if (callMode != CallMode::Stop && callMode != CallMode::StopThenCall)
            Continue();
        return;
    }
    // Stored before a returned routine gets to run, so the variable holds what the call itself
    // gave back.
    if (saveReturnValue)
        SaveReturnValue(result.value);
    if (result.routine)
    {
        const bool wait = callMode == CallMode::WaitUntilFinished;
        StartRoutine(
            RunThenContinue(engine::Handle<engine::Component>(this), std::move(*result.routine), wait));
        // RunThenContinue will call Continue when the work ends; falling through would advance the
        // flowchart a second time. A method that returns no routine never gets here, so even
        // WaitUntilFinished continues at once.
        if (wait)
            return;
    }
    if (callMode != CallMode::Stop && callMode != CallMode::StopThenCall)
        Continue();
}

// The work is moved into this routine, which keeps it alive until it ends. The handle is checked
// afterwards because the command may have been destroyed meanwhile.
engine::Routine InvokeMethod::RunThenContinue(engine::Handle<engine::Component> self, engine::Routine work,
                                              bool continueAfter)
{
    co_await std::move(work);
    if (continueAfter && self)
        static_cast<InvokeMethod&>(*self).Continue();
}

void OpenURL::OnEnter()
{
    // The system services are fetched only when a platform is installed; otherwise a warning is
    // logged, and in both cases the flowchart goes on.
    if (quillmere::Platform::Installed())
        quillmere::Platform::System().OpenUrl(url.Value());
    else
        engine::Log::Warning("[OpenURL] No system services to open an address with");
    Continue();
}

void DebugLog::OnEnter()
{
    // Variables are substituted once, ahead of the switch, so all three log levels show the same
    // finished text.
    const std::string message = Substituted(*this, logMessage.Value());
    switch (logType)
    {
    case DebugLogType::Info:
        engine::Log::Info(message);
        break;
    case DebugLogType::Warning:
        engine::Log::Warning(message);
        break;
    case DebugLogType::Error:
        engine::Log::Error(message);
        break;
    }
    Continue();
}

void ReloadScene::OnEnter()
{
    engine::Scene* active = engine::SceneManager::ActiveScene();
    // A missing active scene and one whose name is not registered both end in the warning. Loading
    // is asynchronous, so Continue is called without waiting for it.
    if (active && engine::SceneManager::IsRegistered(active->Name()))
        engine::SceneManager::LoadSceneAsync(active->Name());
    else
        engine::Log::Warning("[ReloadScene] The active scene cannot be loaded again");
    Continue();
}

void SetActive::Describe(engine::Type<SetActive>& type)
{
    // The old field is described beside its successor under its own name, so that a value given
    // under that name can reach OnEnable.
    type.Base<Command>()
        .Info("Scripting", "Set Active")
        .Member("_targetGameObject", &SetActive::_targetGameObject)
        .Member("activeState", &SetActive::activeState)
        .Member("targetGameObjectOLD", &SetActive::targetGameObjectOLD);
}
void Destroy::Describe(engine::Type<Destroy>& type)
{
    type.Base<Command>()
        .Info("Scripting", "Destroy")
        .Member("_targetGameObject", &Destroy::_targetGameObject)
        .Member("destroyInXSeconds", &Destroy::destroyInXSeconds)
        .Member("targetGameObjectOLD", &Destroy::targetGameObjectOLD);
}
void SpawnObject::Describe(engine::Type<SpawnObject>& type)
{
    type.Base<Command>()
        .Info("Scripting", "Spawn Object")
        .Member("_sourceObject", &SpawnObject::_sourceObject)
        .Member("_parentTransform", &SpawnObject::_parentTransform)
        .Member("_spawnAtSelf", &SpawnObject::_spawnAtSelf)
        .Member("_spawnPosition", &SpawnObject::_spawnPosition)
        .Member("_spawnRotation", &SpawnObject::_spawnRotation)
        .Member("_newlySpawnedObject", &SpawnObject::_newlySpawnedObject)
        .Member("sourceObjectOLD", &SpawnObject::sourceObjectOLD)
        .Member("parentTransformOLD", &SpawnObject::parentTransformOLD)
        .Member("spawnPositionOLD", &SpawnObject::spawnPositionOLD)
        .Member("spawnRotationOLD", &SpawnObject::spawnRotationOLD);
}
void CallMethod::Describe(engine::Type<CallMethod>& type)
{
    type.Base<Command>()
        .Info("Scripting", "Call Method")
        .Member("targetObject", &CallMethod::targetObject)
        .Member("methodName", &CallMethod::methodName)
        .Member("delay", &CallMethod::delay);
}
// A plain record with neither Base nor Info, since it is an element of MethodEvent's calls and not
// a command.
void PersistentCall::Describe(engine::Type<PersistentCall>& type)
{
    type.Member("target", &PersistentCall::target)
        .Member("componentClass", &PersistentCall::componentClass)
        .Member("methodName", &PersistentCall::methodName);
}
void MethodEvent::Describe(engine::Type<MethodEvent>& type)
{
    type.Member("calls", &MethodEvent::calls);
}
void InvokeEvent::Describe(engine::Type<InvokeEvent>& type)
{
    // Every event and parameter is described whatever invokeType is, so switching the type does
    // not lose what the others hold.
    type.Base<Command>()
        .Info("Scripting", "Invoke Event")
        .Member("description", &InvokeEvent::description)
        .Member("delay", &InvokeEvent::delay)
        .Member("invokeType", &InvokeEvent::invokeType)
        .Member("staticEvent", &InvokeEvent::staticEvent)
        .Member("booleanParameter", &InvokeEvent::booleanParameter)
        .Member("booleanEvent", &InvokeEvent::booleanEvent)
        .Member("integerParameter", &InvokeEvent::integerParameter)
        .Member("integerEvent", &InvokeEvent::integerEvent)
        .Member("floatParameter", &InvokeEvent::floatParameter)
        .Member("floatEvent", &InvokeEvent::floatEvent)
        .Member("stringParameter", &InvokeEvent::stringParameter)
        .Member("stringEvent", &InvokeEvent::stringEvent);
}
void ObjectValue::Describe(engine::Type<ObjectValue>& type)
{
    // typeFullname decides which of the four value fields Arguments reads; the other three are
    // ignored.
    type.Member("typeFullname", &ObjectValue::typeFullname)
        .Member("boolValue", &ObjectValue::boolValue)
        .Member("intValue", &ObjectValue::intValue)
        .Member("floatValue", &ObjectValue::floatValue)
        .Member("stringValue", &ObjectValue::stringValue);
}
void InvokeMethodParameter::Describe(engine::Type<InvokeMethodParameter>& type)
{
    type.Member("objValue", &InvokeMethodParameter::objValue)
        .Member("variableKey", &InvokeMethodParameter::variableKey);
}
void InvokeMethod::Describe(engine::Type<InvokeMethod>& type)
{
    type.Base<Command>()
        .Info("Scripting", "Invoke Method")
        .Member("description", &InvokeMethod::description)
        .Member("targetObject", &InvokeMethod::targetObject)
        .Member("targetComponentAssemblyName", &InvokeMethod::targetComponentAssemblyName)
        .Member("targetComponentFullname", &InvokeMethod::targetComponentFullname)
        .Member("targetComponentText", &InvokeMethod::targetComponentText)
        .Member("targetMethod", &InvokeMethod::targetMethod)
        .Member("targetMethodText", &InvokeMethod::targetMethodText)
        .Member("methodParameters", &InvokeMethod::methodParameters)
        .Member("saveReturnValue", &InvokeMethod::saveReturnValue)
        .Member("returnValueVariableKey", &InvokeMethod::returnValueVariableKey)
        .Member("returnValueType", &InvokeMethod::returnValueType)
        .Member("showInherited", &InvokeMethod::showInherited)
        .Member("callMode", &InvokeMethod::callMode);
}
void OpenURL::Describe(engine::Type<OpenURL>& type)
{
    type.Base<Command>().Info("Scripting", "Open URL").Member("url", &OpenURL::url);
}
void DebugLog::Describe(engine::Type<DebugLog>& type)
{
    type.Base<Command>()
        .Info("Scripting", "Debug Log")
        .Member("logType", &DebugLog::logType)
        .Member("logMessage", &DebugLog::logMessage);
}
void ReloadScene::Describe(engine::Type<ReloadScene>& type)
{
    // Grouped under "Scene", whereas the other commands in this file are under "Scripting".
    type.Base<Command>().Info("Scene", "Reload").Member("loadingImage", &ReloadScene::loadingImage);
}

} // namespace verdel
