#pragma once

#include "text/engine/i18n_text.h"
#include "text/widgets/label.h"

namespace quillmere
{

// A label whose text the screen writes from formatted UI strings: it draws in the current language's font
// and keeps the text written to it across language switches.
inline widgets::Piece<I18NText> LanguageLabel(widgets::LabelStyle style)
{
    return widgets::Label("", style).Then([](I18NText& label) { label.SetReactive(true); });
}

} // namespace quillmere
