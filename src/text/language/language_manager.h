#pragma once

#include "core/ports/current_language.h"
#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"
#include "text/engine/ui_strings.h"
#include "text/language/culture_info.h"
#include "text/language/language.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere
{

// The app's one current language: the languages with their UI-string tables, the current language and its
// culture, UI-string lookup, font styles, and the switch that loads a language's fonts before it raises
// LanguageChanged. Serves the ports UiStrings (labels) and CurrentLanguage while it lives; kept across scene
// loads. Main thread only; callers start one switch at a time.
class LanguageManager : public engine::Singleton<LanguageManager>, public CurrentLanguage
{
public:
    using LanguageTables = std::vector<std::pair<std::shared_ptr<Language>, StringTable>>;

    // Keeps the languages in this order with their tables, indexed by tag (replacing the earlier ones).
    void Init(LanguageTables languages);
    bool IsInitialised() const { return initialised_; }
    std::vector<std::string> AvailableTags() const;
    const LanguageTables& Languages() const { return languages_; }
    // Null, with an error line, for a tag it does not hold.
    std::shared_ptr<Language> GetLanguage(std::string_view tag) const;

    // Null before the first switch.
    const std::shared_ptr<Language>& Current() const { return current_; }
    // Empty before the first switch.
    std::string LanguageTag() const override;
    // Null before the first switch.
    const StringTable* CurrentStrings() const;
    const quillmere::CultureInfo& Culture() const { return culture_; }

    // The current language's text for the key. A key its table lacks logs an error and gives the fallback;
    // before a table is loaded or a language is current the fallback comes back silently.
    std::string Get(std::string_view key, std::string_view fallback) const;
    std::string Get(std::string_view key) const { return Get(key, key); }
    // The current language's style of that tag (see Language::GetFontStyle); null with no language.
    LanguageFontStyle* GetFontStyle(std::string_view styleTag) const;

    // Makes the language current (with its culture), stores its tag as the preference "languageTag" (and
    // saves the preferences at once with `save`), loads every style's font and raises LanguageChanged. A
    // font that cannot be fetched, or bytes that are no font, leave that style without a typeface: the switch
    // still ends, and its labels draw with their fallback font.
    engine::Routine SetLanguage(std::shared_ptr<Language> language, bool save);
    // Calls `done` with the style once it has a typeface, or has failed to get one; at once when loaded.
    void InitFontStyle(std::shared_ptr<Language> language, std::size_t style,
                       std::function<void(LanguageFontStyle&)> done);
    // Fetches the style's font bytes and makes its typeface.
    engine::Routine LoadTypeface(std::shared_ptr<Language> language, std::size_t style,
                                 std::function<void(LanguageFontStyle&)> done);

    // Raised after a switch has completed, after the labels have been told.
    engine::Event<LanguageManager&> LanguageChanged;

    // The port labels read.
    UiStrings& Strings() { return strings_; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    class LabelStrings final : public UiStrings
    {
    public:
        explicit LabelStrings(LanguageManager& manager) : manager_(manager) {}
        std::optional<std::string> Get(std::string_view key) override;
        std::optional<FontStyle> GetFontStyle(std::string_view styleTag) override;

    private:
        LanguageManager& manager_;
    };

    const StringTable* TableOf(const Language* language) const;

    LanguageTables languages_;
    bool initialised_ = false;
    std::shared_ptr<Language> current_;
    quillmere::CultureInfo culture_;
    LabelStrings strings_{*this};
};

} // namespace quillmere
