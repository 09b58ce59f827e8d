#pragma once

#include "engine/reflect/type.h"
#include "flowchart/runtime/commands/narrative_commands.h"

namespace quillmere
{

class GemCost;

// One option of a choice menu, premium when its cost is above 0. It adds the option and goes on at once;
// the following commands of its block add the others.
class MenuCommand : public verdel::Menu
{
public:
    void OnEnter() override;
    bool IsPremium() const;

    GemCost* cost = nullptr;

    static void Describe(engine::Type<MenuCommand>& type);
};

} // namespace quillmere
