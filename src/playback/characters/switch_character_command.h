#pragma once

#include "engine/base/event.h"
#include "flowchart/runtime/command.h"

namespace quillmere
{

class SwitchableVeskCharacter;
class VeskCharacter;

// "Character choice": the reader picks which character a slot is.
class SwitchCharacterCommand : public verdel::Command
{
public:
    void OnEnter() override;
    void OnStopExecuting() override;

    SwitchableVeskCharacter* characterSwitcher = nullptr;

    static void Describe(engine::Type<SwitchCharacterCommand>& type);

private:
    void OnSelected(VeskCharacter* character);

    engine::Subscription selected_;
    bool waiting_ = false;
};

} // namespace quillmere
