#pragma once

#include "engine/ui/button.h"
#include "text/widgets/part.h"

#include <string>

namespace quillmere::widgets
{

// Pressable pills at least 120 units tall: a coral one for the screen's main action, an outlined one for
// the others. Each darkens while pressed and fades when not interactable. `fallback` as for labels.
Piece<engine::Button> PrimaryButton(std::string caption, std::string fallback = {});
Piece<engine::Button> SecondaryButton(std::string caption, std::string fallback = {});
// A round button of one icon, 120 units a side.
Piece<engine::Button> IconButton(std::string icon);
// A button with an icon before its caption.
Piece<engine::Button> PrimaryButtonWithIcon(std::string icon, std::string caption, std::string fallback = {});

} // namespace quillmere::widgets
