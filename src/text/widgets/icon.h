#pragma once

#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

namespace quillmere
{
class Typeface;
}

namespace quillmere::widgets
{

// The code point of a named icon of the icon font ("gem", "close", "back", "play", "advert", ...); 0 for a
// name the table lacks.
char32_t IconCodePoint(std::string_view name);
// The text that draws a named icon in the icon font (a label set up by MakeIcon shows it).
std::string IconText(std::string_view name);
// The system's icon font; null (and icons draw nothing) when it is not installed.
std::shared_ptr<Typeface> IconTypeface();

// A square glyph of the icon font, `size` units a side.
Piece<I18NText> Icon(std::string name, float size = 64, glm::vec4 colour = glm::vec4(-1));
I18NText& MakeIcon(engine::RectTransform& parent, const std::string& name, float size, glm::vec4 colour);

} // namespace quillmere::widgets
