#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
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

// A square glyph of the icon font, `size` units a side. "back" and "forward" point the way the current
// language reads (they swap while it reads from the right).
Piece<I18NText> Icon(std::string name, float size = 64, glm::vec4 colour = glm::vec4(-1));
I18NText& MakeIcon(engine::RectTransform& parent, const std::string& name, float size, glm::vec4 colour);

// Keeps an arrow icon's label pointing the way the current language reads.
class DirectionalIcon : public engine::Component
{
public:
    std::string name;

    void Start() override;
    void OnDestroy() override;
    void Apply();

private:
    engine::Subscription subscription_;
};

} // namespace quillmere::widgets
