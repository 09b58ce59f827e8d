#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/game_object.h"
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

    // The layer of the screens that open over the story and take taps of their own (choices, prompts, the
    // wardrobe, notices): a tap on one of them is theirs and does not also advance the line underneath.
    static constexpr int OverlayLayer = 8;
    static constexpr std::uint32_t OverlayLayers = 1u << OverlayLayer;
    // Puts a screen and everything under it on the overlay layer (elements added later take their parent's).
    static void MarkOverlay(engine::GameObject& root);

    static void Describe(engine::Type<StoryDialogInput>& type);
};

} // namespace quillmere
