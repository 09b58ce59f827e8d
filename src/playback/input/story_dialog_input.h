#pragma once

#include "engine/reflect/type.h"
#include "flowchart/runtime/dialog/dialog_input.h"

#include <cstdint>

namespace quillmere
{

// The gameplay screen's tap handling: a tap advances the story unless the pointer is over an element of a
// blocking layer (a sheet or a button row drawn over the story).
class StoryDialogInput : public verdel::DialogInput
{
public:
    StoryDialogInput()
    {
        cancelEnabled = true;
        ignoreMenuClicks = true;
    }

    void Update() override;
    // Whether a UI element of a blocking layer lies under the pointer.
    virtual bool IsMouseBlocked() const;

    std::uint32_t blockingLayers = 0; // bit n: UI layer n

    static void Describe(engine::Type<StoryDialogInput>& type);
};

} // namespace quillmere
