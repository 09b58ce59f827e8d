#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace quillmere
{

class I18NText;

// Keeps an icon level with the text beside it: the middle of its glyph at the middle of the text's figures.
// A layout row centres their line boxes, and a font's box says little about where its figures stand (a
// Devanagari face's box reaches far above them), so the icon sits inside a holder of its own size and is
// moved within it. It follows the text's font across language switches.
class TextCentredIcon : public engine::Component
{
public:
    engine::Handle<I18NText> icon;
    engine::Handle<I18NText> text;

    void LateUpdate() override;

    // How far below the middle of its rectangle a one-line label's figures (or its glyph, for an icon)
    // stand, in canvas units; 0 before it is laid out.
    static float FigureDrop(const I18NText& label, float middleAboveBaseline);
};

} // namespace quillmere
