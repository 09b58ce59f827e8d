#pragma once

#include "engine/base/event.h"
#include "engine/reflect/type.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/text/localizable.h"

#include <string>

namespace quillmere
{

class VeskCharacter;

// Waits until the reader has typed a value into the player-input dialog; the value goes into the variable
// and, with a target, becomes that character's name. The prompt is a UI-string key the localisation table
// may replace.
class PlayerInputCommand : public verdel::Command, public verdel::ILocalizable
{
public:
    void OnEnter() override;
    void OnValueConfirmed();

    // ILocalizable: the prompt's UI-string key is the localisable text.
    std::string GetStandardText() const override { return inputLabel; }
    void SetStandardText(const std::string& text) override { inputLabel = text; }
    std::string GetDescription() const override { return {}; }
    std::string GetStringId() const override;

    std::string variableName;
    VeskCharacter* characterNameTarget = nullptr;
    std::string inputLabel;
    std::string DefaultName;

    static void Describe(engine::Type<PlayerInputCommand>& type);

private:
    engine::Subscription confirmed_;
};

} // namespace quillmere
