#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

#include <string>
#include <vector>

namespace engine
{
class ClickableSprite;
class DraggableSprite;
} // namespace engine

namespace verdel
{

// Switches every 2D and 3D collider on the listed objects and on the active objects with the scene tag
// `targetTag` (none when it is empty).
class SetCollider : public Command
{
public:
    void OnEnter() override;
    std::vector<engine::GameObject*> targetObjects;
    std::string targetTag;
    BooleanData activeState;
    static void Describe(engine::Type<SetCollider>& type);
};

class SetClickable2D : public Command
{
public:
    void OnEnter() override;
    engine::ClickableSprite* targetClickable2D = nullptr;
    BooleanData activeState;
    static void Describe(engine::Type<SetClickable2D>& type);
};

class SetDraggable2D : public Command
{
public:
    void OnEnter() override;
    engine::DraggableSprite* targetDraggable2D = nullptr;
    BooleanData activeState;
    static void Describe(engine::Type<SetDraggable2D>& type);
};

} // namespace verdel
