#pragma once

#include "engine/base/event.h"
#include "engine/reflect/type.h"
#include "flowchart/runtime/command.h"
#include "playback/wardrobe/outfit_commands.h"

#include <string>
#include <vector>

namespace quillmere
{

// Waits until the reader has picked a gender, showing each variant's character dressed by one assignment
// set; the choice goes into the story variable "gender" and the inventory.
class GenderChoiceCommand : public verdel::Command
{
public:
    void OnEnter() override;
    void OnChoiceConfirmed(const std::string& choice);

    static void Describe(engine::Type<GenderChoiceCommand>& type);

    // One per preview, in the order of the dialog's previews.
    std::vector<OutfitAssignmentSet> outfitAssignments;

private:
    engine::Subscription confirmed_;
};

} // namespace quillmere
