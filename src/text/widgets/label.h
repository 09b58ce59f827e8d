#pragma once

#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <glm/vec4.hpp>
#include <string>

namespace quillmere::widgets
{

// The kit's text. A caption that begins with two underscores is a UI-string key: the label shows the
// current language's text for it and follows language switches. `fallback` is shown while no table has the
// key (the screens that must draw before any language has been fetched). Any other caption is shown as it
// is, in the system font that suits its script. Text starts at the reading edge (right for right-to-left
// text) and wraps to the label's width; its height follows its lines inside the kit's columns.
struct LabelStyle
{
    float size = 40;
    glm::vec4 colour{1};
    engine::Alignment alignment = engine::Alignment::UpperLeft;
    // Start-aligned text follows its direction; off for centred captions.
    bool readingEdge = true;
    float lineHeight = 1.15f;
};

Piece<I18NText> Label(std::string caption, LabelStyle style, std::string fallback = {});
Piece<I18NText> Heading(std::string caption, std::string fallback = {});
Piece<I18NText> Title(std::string caption, std::string fallback = {});
Piece<I18NText> Body(std::string caption, std::string fallback = {});
Piece<I18NText> Caption(std::string caption, std::string fallback = {});
// A number or count the screen sets later (through a handle), in the heading size.
Piece<I18NText> Amount(std::string text = {});

// Makes a label as above on an object of its own.
I18NText& MakeLabel(engine::RectTransform& parent, const std::string& caption, const LabelStyle& style,
                    const std::string& fallback = {});

} // namespace quillmere::widgets
