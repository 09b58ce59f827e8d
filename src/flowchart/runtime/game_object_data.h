#pragma once

#include "engine/scene/game_object.h"
#include "flowchart/runtime/variable.h"

namespace verdel
{

class GameObjectVariable : public VariableBase<engine::GameObject*, GameObjectVariable>
{
public:
    std::string ToText() const override { return Value() ? Value()->Name() : std::string("Null"); }
    static void Describe(engine::Type<GameObjectVariable>& type) { type.Base<Variable>(); }
};

// A command's scene object: a literal, or a game-object variable that reads and writes through. The literal
// reads as none once its object is destroyed.
struct GameObjectData
{
    GameObjectVariable* gameObjectRef = nullptr;
    engine::Handle<engine::GameObject> gameObjectVal;

    engine::GameObject* Value() const { return gameObjectRef ? gameObjectRef->Value() : gameObjectVal.Get(); }
    void SetValue(engine::GameObject* object)
    {
        if (gameObjectRef)
            gameObjectRef->SetValue(object);
        else
            gameObjectVal = object;
    }
    static void Describe(engine::Type<GameObjectData>& type)
    {
        type.Member("gameObjectRef", &GameObjectData::gameObjectRef);
    }
};

} // namespace verdel
