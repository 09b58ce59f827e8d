#pragma once

#include "engine/base/event.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/commands/condition.h"

#include <cstdint>
#include <string>

namespace engine
{
class Registry;
}

namespace quillmere
{

class CharacterBehaviour;
class VeskCharacter;

// Raises or lowers a character's behaviour score and shows the popup until the reader taps it. The change
// is applied once: a save taken while the popup is up already holds it, and the resumed story shows the
// popup again without applying it a second time.
class ChangeBehaviourCommand : public verdel::Command
{
public:
    // The story variable that names the change whose popup is up (the command's item id; -1 for none).
    static constexpr const char* PendingVariableName = "_behaviourpending";

    void OnEnter() override;
    static void Describe(engine::Type<ChangeBehaviourCommand>& type);

    VeskCharacter* character = nullptr;
    CharacterBehaviour* behaviour = nullptr;
    std::int32_t amount = 0;

private:
    engine::Subscription clicked_;
};

class IfBehaviour : public verdel::Condition
{
public:
    enum class BehaviourComparison : std::int32_t
    {
        IsNeutral = 0,
        IsPositive = 1,
        IsNegative = 2
    };

    bool EvaluateCondition() override;
    bool HasNeededProperties() const override { return behaviour && character; }
    static void Describe(engine::Type<IfBehaviour>& type);

    CharacterBehaviour* behaviour = nullptr;
    VeskCharacter* character = nullptr;
    BehaviourComparison comparison = BehaviourComparison::IsNeutral;
};

void RegisterMoodTypes(engine::Registry& types);

} // namespace quillmere
