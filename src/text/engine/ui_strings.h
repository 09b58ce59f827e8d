#pragma once

#include "engine/base/event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere
{

class Typeface;

// A font style of the current language: the typeface and the size multiplier its labels use.
struct FontStyle
{
    std::shared_ptr<Typeface> typeface;
    float fontScale = 1;
};

// What labels need of the language service: the current language's UI strings and font styles, and word of
// a finished language switch. The language service serves it; reach it as engine::Port<UiStrings>.
class UiStrings
{
public:
    virtual ~UiStrings() = default;
    // The string for a key; a key missing from a loaded table is logged by the service and gives nothing,
    // as does every key before a table is loaded.
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    // The style of that tag in the current language, or nothing (then "default" is not tried here).
    virtual std::optional<FontStyle> GetFontStyle(std::string_view styleTag) = 0;
    // Raised after a language switch has completed.
    engine::Event<UiStrings&>& LanguageChanged() { return languageChanged_; }

private:
    engine::Event<UiStrings&> languageChanged_;
};

} // namespace quillmere
