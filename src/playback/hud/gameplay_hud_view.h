#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class HUDButtonsManager;
class TouchNotification;

// The "tap to continue" pill, above the say bubble on the reading edge.
TouchNotification& BuildTapHint(engine::RectTransform& canvas);

// The row of gameplay buttons along the top of the screen; the views that own a button (the menu, the
// wardrobe) build it into ButtonRow(). Hidden, the row rests above the screen's top edge.
HUDButtonsManager& BuildHudButtons(engine::RectTransform& canvas);
engine::RectTransform& ButtonRow(HUDButtonsManager& hud);

} // namespace quillmere
