#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/commands/call.h"
#include "flowchart/runtime/commands/callable_methods.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/game_object_data.h"
#include "flowchart/runtime/vector_data.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
struct Sprite;
class Transform;
} // namespace engine

namespace verdel
{

class SetActive : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    GameObjectData _targetGameObject;
    BooleanData activeState;
    engine::GameObject* targetGameObjectOLD = nullptr;
    static void Describe(engine::Type<SetActive>& type);
};

class Destroy : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    GameObjectData _targetGameObject;
    float destroyInXSeconds = 0;
    engine::GameObject* targetGameObjectOLD = nullptr;
    static void Describe(engine::Type<Destroy>& type);

private:
    static engine::Routine DestroyLater(engine::Handle<engine::GameObject> target, float seconds);
};

// Copies the source object (see GameObject::Instantiate) through the registry that the running app reads
// its stories with.
class SpawnObject : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    GameObjectData _sourceObject;
    TransformData _parentTransform;
    BooleanData _spawnAtSelf;
    Vector3Data _spawnPosition;
    Vector3Data _spawnRotation;
    GameObjectData _newlySpawnedObject;
    engine::GameObject* sourceObjectOLD = nullptr;
    engine::Transform* parentTransformOLD = nullptr;
    glm::vec3 spawnPositionOLD{0};
    glm::vec3 spawnRotationOLD{0};
    static void Describe(engine::Type<SpawnObject>& type);
    // The registry copies are made through (the app's by default).
    static void UseTypes(const engine::Registry* types);
};

// Calls the method of that name on each component of the object that registered one (CallableMethods).
class CallMethod : public Command
{
public:
    void OnEnter() override;
    engine::GameObject* targetObject = nullptr;
    std::string methodName;
    float delay = 0;
    static void Describe(engine::Type<CallMethod>& type);

private:
    static engine::Routine CallLater(engine::Handle<engine::GameObject> target, std::string method,
                                     float seconds);
};

// One listener of an event: a registered method of a component class on an object.
struct PersistentCall
{
    engine::GameObject* target = nullptr;
    std::string componentClass;
    std::string methodName;
    static void Describe(engine::Type<PersistentCall>& type);
};

struct MethodEvent
{
    std::vector<PersistentCall> calls;
    // Calls each listener whose method is registered; a missing one is skipped with a warning.
    void Invoke(std::span<const MethodValue> arguments) const;
    static void Describe(engine::Type<MethodEvent>& type);
};

enum class InvokeType
{
    Static = 0,
    DynamicBoolean = 1,
    DynamicInteger = 2,
    DynamicFloat = 3,
    DynamicString = 4
};

class InvokeEvent : public Command
{
public:
    void OnEnter() override;
    std::string description;
    float delay = 0;
    InvokeType invokeType = InvokeType::Static;
    MethodEvent staticEvent;
    BooleanData booleanParameter;
    MethodEvent booleanEvent;
    IntegerData integerParameter;
    MethodEvent integerEvent;
    FloatData floatParameter;
    MethodEvent floatEvent;
    StringDataMulti stringParameter;
    MethodEvent stringEvent;
    static void Describe(engine::Type<InvokeEvent>& type);

private:
    void Raise();
    static engine::Routine RaiseLater(engine::Handle<engine::Component> self, float seconds);
};

// A literal argument of an invoked method, or the value of a flowchart variable when `variableKey` is set.
struct ObjectValue
{
    std::string typeFullname; // System.Boolean, System.Int32, System.Single or System.String
    bool boolValue = false;
    std::int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    static void Describe(engine::Type<ObjectValue>& type);
};

struct InvokeMethodParameter
{
    ObjectValue objValue;
    std::string variableKey;
    static void Describe(engine::Type<InvokeMethodParameter>& type);
};

class InvokeMethod : public Command
{
public:
    void OnEnter() override;
    std::string description;
    engine::GameObject* targetObject = nullptr;
    std::string targetComponentAssemblyName;
    std::string targetComponentFullname;
    std::string targetComponentText;
    std::string targetMethod;
    std::string targetMethodText;
    std::vector<InvokeMethodParameter> methodParameters;
    bool saveReturnValue = false;
    std::string returnValueVariableKey;
    std::string returnValueType;
    bool showInherited = false;
    CallMode callMode = CallMode::Continue;
    static void Describe(engine::Type<InvokeMethod>& type);

private:
    bool Arguments(std::vector<MethodValue>& arguments);
    void SaveReturnValue(const MethodValue& value);
    void Fail(const std::string& reason);
    static engine::Routine RunThenContinue(engine::Handle<engine::Component> self, engine::Routine work,
                                           bool continueAfter);
};

// The address goes to the system's opener as one argument.
class OpenURL : public Command
{
public:
    void OnEnter() override;
    StringData url;
    static void Describe(engine::Type<OpenURL>& type);
};

enum class DebugLogType
{
    Info = 0,
    Warning = 1,
    Error = 2
};

class DebugLog : public Command
{
public:
    void OnEnter() override;
    DebugLogType logType = DebugLogType::Info;
    StringDataMulti logMessage;
    static void Describe(engine::Type<DebugLog>& type);
};

class ReloadScene : public Command
{
public:
    void OnEnter() override;
    std::shared_ptr<engine::Sprite> loadingImage;
    static void Describe(engine::Type<ReloadScene>& type);
};

} // namespace verdel
