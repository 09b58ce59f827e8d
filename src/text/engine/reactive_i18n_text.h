#pragma once

#include "text/engine/i18n_text.h"

namespace quillmere
{

// A label bound to a UI-string key: it shows the current language's text for the key, with the language's
// font style, and reads it again on every language switch. A text written to it while the key resolves is
// replaced by the key's text; turn reactivity off to show another.
class ReactiveI18NText : public I18NText
{
public:
    const std::string& StringsKey() const { return stringsKey_; }
    void SetStringsKey(std::string key);

    void OnLanguageChanged(UiStrings& strings) override;

private:
    std::string stringsKey_;
};

} // namespace quillmere
