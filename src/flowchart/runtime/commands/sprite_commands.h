#pragma once

#include "flowchart/episode/asset_values.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/color_data.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/game_object_data.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace verdel
{

// The sprite commands act on the sprite renderer of each object they name; an object without one, or one
// that is gone, is passed over.

class ShowSprite : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    GameObjectData spriteRenderer;
    BooleanData _visible;
    bool affectChildren = true;
    // The earlier form's literal, moved into `_visible` when set.
    bool visibleOLD = false;
    static void Describe(engine::Type<ShowSprite>& type);
};

class FadeSprite : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    GameObjectData spriteRenderer;
    FloatData _duration{1};
    ColorData _targetColor;
    bool waitUntilFinished = true;
    // The earlier form's literals: a duration above 0 marks a command in that form, and both move over.
    float durationOLD = 0;
    Color targetColorOLD;
    static void Describe(engine::Type<FadeSprite>& type);
};

class SetSprite : public Command
{
public:
    void OnEnter() override;
    std::vector<GameObjectData> spriteRenderers;
    std::shared_ptr<engine::Sprite> sprite;
    static void Describe(engine::Type<SetSprite>& type);
};

class SetSpriteOrder : public Command
{
public:
    void OnEnter() override;
    std::vector<GameObjectData> targetSprites;
    IntegerData orderInLayer;
    static void Describe(engine::Type<SetSpriteOrder>& type);
};

// Every renderer on and beneath the object, inactive ones included.
class SetSortingLayer : public Command
{
public:
    void OnEnter() override;
    GameObjectData targetObject;
    std::string sortingLayer = "Default";
    static void Describe(engine::Type<SetSortingLayer>& type);
};

// The picture's texture; none gives back the system's pointer.
class SetMouseCursor : public Command
{
public:
    void OnEnter() override;
    std::shared_ptr<engine::Sprite> cursorTexture;
    glm::vec2 hotSpot{0, 0};
    static void Describe(engine::Type<SetMouseCursor>& type);
};

} // namespace verdel
