#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class MenuDialog;

// The choice menu of the gameplay screen: up to `buttons` paper choice cards stacked above the say bubble,
// each with its text and, on the trailing side, a gem price or an advert badge.
MenuDialog& BuildMenuDialog(engine::RectTransform& canvas, int buttons = 5);

} // namespace quillmere
