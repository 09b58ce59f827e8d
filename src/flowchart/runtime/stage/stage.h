#pragma once

#include "engine/reflect/type.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/dialog/character.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine

namespace verdel
{

enum class PositionOffset
{
    None = 0,
    OffsetLeft = 1,
    OffsetRight = 2
};

// One request to a stage: which character, which picture, from where to where, and how fast.
struct PortraitOptions
{
    Character* character = nullptr;
    Character* replacedCharacter = nullptr;
    std::shared_ptr<engine::Sprite> portrait;
    DisplayType display = DisplayType::None;
    PositionOffset offset = PositionOffset::None;
    engine::GameObject* fromPosition = nullptr;
    engine::GameObject* toPosition = nullptr;
    FacingDirection facing = FacingDirection::None;
    bool useDefaultSettings = true;
    float fadeDuration = 0.5f;
    float moveDuration = 1;
    glm::vec2 shiftOffset{0, 0};
    bool move = false;
    bool shiftIntoPlace = false;
    // Runs once, when every fade and move of the request has ended.
    std::function<void()> onComplete;
};

// A portrait stage: named positions on a rectangle, and the portraits of the characters standing on them.
// Portraits fade in and out, slide between positions, face left or right and are dimmed while others speak.
// Listed in ActiveStages while enabled; without positions of its own it lays out the five usual ones
// ("OffscreenLeft", "Left", "Middle", "Right", "OffscreenRight") when it wakes.
class Stage : public engine::Component
{
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled stage; none when there is none.
    static Stage* GetActiveStage();
    static const std::vector<Stage*>& ActiveStages();

    // The position object with this name; none when the stage has none.
    engine::GameObject* GetPosition(const std::string& name) const;
    const std::vector<engine::GameObject*>& Positions() const { return positions; }
    const std::vector<Character*>& CharactersOnStage() const { return charactersOnStage_; }

    void Show(PortraitOptions options);
    void Hide(PortraitOptions options);
    // Hides the replaced character and shows the new one where it stood (unless a position is given).
    void Replace(PortraitOptions options);
    void MoveToFront(PortraitOptions options);
    // Runs the request's display type.
    void Run(PortraitOptions options);

    void SetDimmed(Character& character, bool dimmed);
    void DimNonSpeakingPortraits(Character* speaker);
    void UndimAllPortraits();

    // Puts a portrait at a position's place (as StopPortraitTweens must, when it ends a move).
    static void PlaceAt(engine::UiImage& image, const engine::GameObject* position)
    {
        PlaceAt(image, PlaceOf(position));
    }

    // Fades the whole stage; `onComplete` once it has ended.
    void FadeTo(float alpha, float seconds, std::function<void()> onComplete);

    // Settings, as an episode may set them.
    bool dimPortraits = false;
    glm::vec4 dimColor{0.5f, 0.5f, 0.5f, 1};
    float fadeDuration = 0.5f;
    float moveDuration = 1;
    glm::vec2 shiftOffset{320, 0};
    engine::GameObject* defaultPosition = nullptr;
    std::vector<engine::GameObject*> positions;

    static void Describe(engine::Type<Stage>& type);

private:
    engine::UiImage& PortraitImage(Character& character);
    static glm::vec3 PlaceOf(const engine::GameObject* position);
    static glm::vec3 PlaceOf(const engine::UiImage& image);
    static void PlaceAt(engine::UiImage& image, glm::vec3 place);
    void ApplyFacing(Character& character, FacingDirection facing);
    glm::vec4 RestColour(const PortraitState& state) const;
    void FinishAfter(float seconds, std::function<void()> onComplete);
    engine::Routine Finish(float seconds, std::function<void()> onComplete);
    void BuildDefaultLayout();
    void TakeOff(Character& character);

    engine::RectTransform* portraitLayer_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    std::vector<Character*> charactersOnStage_;
};

// Builds "Prefabs/Stage": a stage filling its canvas, below the say dialog.
void RegisterStagePrefab();

} // namespace verdel
