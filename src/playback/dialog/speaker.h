#pragma once

#include "flowchart/runtime/dialog/character.h"

#include <string>

namespace quillmere
{

// What the say dialog asks of a story character beyond the runtime's speaker: the tag that tells two
// characters apart across chunks, and the side the character always speaks from (None: either).
class Speaker
{
public:
    virtual ~Speaker() = default;
    virtual std::string SpeakerTag() const = 0;
    virtual verdel::FacingDirection ForceConversationSide() const = 0;
};

} // namespace quillmere
