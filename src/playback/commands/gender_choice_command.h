#pragma once

#include "engine/base/event.h"
#include "engine/reflect/type.h"
#include "flowchart/runtime/command.h"

#include <string>

namespace quillmere
{

// Waits until the reader has picked a gender; the choice goes into the story variable "gender" and the
// inventory.
class GenderChoiceCommand : public verdel::Command
{
public:
    void OnEnter() override;
    void OnChoiceConfirmed(const std::string& choice);

    static void Describe(engine::Type<GenderChoiceCommand>& type);

private:
    engine::Subscription confirmed_;
};

} // namespace quillmere
