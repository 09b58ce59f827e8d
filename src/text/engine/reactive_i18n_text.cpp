/*
 * Setting a different key reads its text at once if strings are at hand; a language switch takes
 * the same path, and an empty or unknown key leaves the label as it was.
 */
#include "text/engine/reactive_i18n_text.h"

namespace quillmere
{

void ReactiveI18NText::SetStringsKey(std::string key)
{
    if (key == stringsKey_)
        return;
    stringsKey_ = std::move(key);
    if (Strings())
        OnLanguageChanged(*Strings());
}

void ReactiveI18NText::OnLanguageChanged(UiStrings& strings)
{
    if (stringsKey_.empty())
        return;
    auto text = strings.Get(stringsKey_);
    if (!text)
        return;
    bool blank = StyleTag().find_first_not_of(" \t\r\n") == std::string::npos;
    if (auto style = strings.GetFontStyle(blank ? "default" : StyleTag()))
    {
        SetTypeface(style->typeface);
        SetFontScale(style->fontScale);
    }
    SetText(*text);
    // The rebuild comes last, so it takes in face, scale and text together.
    if (IsShapingDirty())
        ForceRebuild();
}

} // namespace quillmere
