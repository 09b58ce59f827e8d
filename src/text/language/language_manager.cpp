/*
 * Holds the offered languages with their string tables and carries out language switches. Init
 * must supply the tables first. SetLanguage then makes a language current, has a typeface loaded
 * for each of its styles, waits until the loads have reported and raises the change events. Other
 * code reaches the manager through the CurrentLanguage port, while labels go through the UiStrings
 * port, where LabelStrings answers from the same tables and current language.
 */
#include "text/language/language_manager.h"

#include "core/logging/smart_debug.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/port.h"
#include "engine/io/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "text/engine/typeface.h"
#include "text/ports/cached_files.h"

namespace quillmere
{

void LanguageManager::OnAwake()
{
    if (!Owner().Parent())
        engine::SceneManager::DontDestroyOnLoad(Owner());
    engine::Port<UiStrings>::Connect(&strings_);
    engine::Port<CurrentLanguage>::Connect(this);
}

void LanguageManager::OnDestroyed()
{
    // The ports were given plain addresses of this component and of its member, so both must be
    // withdrawn before the component goes away.
    engine::Port<UiStrings>::Disconnect(&strings_);
    engine::Port<CurrentLanguage>::Disconnect(this);
}

// Replaces the tables but leaves current_ alone. After a second Init with new records, lookups
// find no table until SetLanguage picks one of them.
void LanguageManager::Init(LanguageTables languages)
{
    languages_ = std::move(languages);
    initialised_ = true;
}

std::vector<std::string> LanguageManager::AvailableTags() const
{
    std::vector<std::string> tags;
    for (const auto& [language, table] : languages_)
        tags.push_back(language->Tag);
    return tags;
}

// An unknown tag is logged and gives null, which SetLanguage accepts and ignores.
std::shared_ptr<Language> LanguageManager::GetLanguage(std::string_view tag) const
{
    for (const auto& [language, table] : languages_)
        if (language->Tag == tag)
            return language;
    SmartDebug::LogError("[LanguageManager.GetLanguage] No language with tag '" + std::string(tag) + "'.");
    return nullptr;
}

std::string LanguageManager::LanguageTag() const
{
    return current_ ? current_->Tag : std::string();
}

// Compares object identity, not tags: a different Language object with the same tag has no table
// here. The returned pointer is valid until Init replaces languages_.
const StringTable* LanguageManager::TableOf(const Language* language) const
{
    for (const auto& [candidate, table] : languages_)
        if (candidate.get() == language)
            return &table;
    return nullptr;
}

const StringTable* LanguageManager::CurrentStrings() const
{
    return current_ ? TableOf(current_.get()) : nullptr;
}

// Two kinds of miss: before a table is available the fallback is returned silently, while a key
// absent from the current table is also logged as an error.
std::string LanguageManager::Get(std::string_view key, std::string_view fallback) const
{
    const StringTable* table = CurrentStrings();
    if (!initialised_ || !table)
        return std::string(fallback);
    if (auto found = table->find(key); found != table->end())
        return found->second;
    SmartDebug::LogError("Couldn't find localised string for key '" + std::string(key) + "'");
    return std::string(fallback);
}

LanguageFontStyle* LanguageManager::GetFontStyle(std::string_view styleTag) const
{
    return current_ ? current_->GetFontStyle(styleTag) : nullptr;
}

engine::Routine LanguageManager::SetLanguage(std::shared_ptr<Language> language, bool save)
{
    SmartDebug::Log("[LanguageManager.SetLanguage]");
    // A null language ends the switch before anything changes: no preference is set and no event
    // raised.
    if (!language)
        co_return;
    // Set before the fonts load, so strings already come from the new language during the wait
    // below, while the events that tell listeners follow later.
    current_ = language;
    culture_ = quillmere::CultureInfo(language->CultureTag);
    if (auto* holder = engine::Port<PlayerPreferencesHolder>::Get())
        if (auto* preferences = holder->Preferences())
        {
            // The preference is set on each switch; save decides whether it is also written out
            // now.
            preferences->SetPref("languageTag", language->Tag, false);
            if (save)
                preferences->SavePrefsNow();
        }

    // Shared with the callbacks, because the LoadTypeface routines that call them run separately
    // from this one and may outlast it.
    auto reported = std::make_shared<std::size_t>(0);
    for (std::size_t i = 0; i < language->Styles.size(); ++i)
        InitFontStyle(language, i, [reported](LanguageFontStyle&) { ++*reported; });
    // Failed loads count as well, since LoadTypeface calls done in either case, so a font that
    // cannot be fetched does not block the switch. A language without styles meets the condition
    // at once, 0 >= 0.
    co_await engine::WaitUntil{[this, reported]
                               { return !current_ || *reported >= current_->Styles.size(); }};

    // Raised after the wait, so a listener that asks for its font style now gets the loaded
    // typeface. UiStrings listeners are told before those of LanguageChanged.
    strings_.LanguageChanged().Raise(strings_);
    LanguageChanged.Raise(*this);
    SmartDebug::Log("[LanguageManager.SetLanguage] Finished setting language with tag '" + language->Tag +
                    "'");
}

void LanguageManager::InitFontStyle(std::shared_ptr<Language> language, std::size_t style,
                                    std::function<void(LanguageFontStyle&)> done)
{
    LanguageFontStyle& record = language->Styles[style];
    // Tests the typeface, not Loaded: a style whose earlier load failed is tried again at the next
    // switch, while a loaded one reports immediately, within this call.
    if (record.TypefaceObject)
    {
        done(record);
        return;
    }
    StartRoutine(LoadTypeface(std::move(language), style, std::move(done)));
}

engine::Routine LanguageManager::LoadTypeface(std::shared_ptr<Language> language, std::size_t style,
                                              std::function<void(LanguageFontStyle&)> done)
{
    // This reference stays valid across the co_await because the routine holds its own shared_ptr
    // to the language.
    LanguageFontStyle& record = language->Styles[style];
    std::optional<std::vector<std::uint8_t>> bytes;
    if (record.Type == AssetType::Resource)
    {
        if (auto packaged = engine::Resources::LoadBytes(record.Uri))
            bytes.emplace(packaged->begin(), packaged->end());
        else
            SmartDebug::LogError("[LanguageManager.LoadSKTypeFace] No packaged font '" + record.Uri +
                                 "' for style with tag '" + record.Tag + "'.");
    }
    else if (auto* cache = engine::Port<CachedFiles>::Get())
    {
        bool failed = false;
        // A remote style's Uri is already a complete address, so it is passed on without Config.
        // The callbacks write to locals of this routine, which is suspended until the fetch ends.
        co_await cache->GetBytes(
            "fonts/" + record.Tag + ".bytes", std::nullopt, record.Uri,
            [&bytes](std::vector<std::uint8_t> got) { bytes = std::move(got); },
            [&failed](const std::string&) { failed = true; }, true);
        if (failed || !bytes)
            SmartDebug::LogError(
                "[LanguageManager.LoadSKTypeFace] Error when getting font bytes for style with "
                "tag '" +
                record.Tag + "'.");
    }
    else
        SmartDebug::LogError("[LanguageManager.LoadSKTypeFace] No content cache to get the font of style '" +
                             record.Tag + "'.");

    if (bytes)
    {
        record.TypefaceObject = Typeface::FromBytes(*bytes);
        if (!record.TypefaceObject)
            SmartDebug::LogWarning("[LanguageManager.LoadSKTypeFace] The bytes of style '" + record.Tag +
                                   "' are no usable font; its labels use the fallback font.");
    }
    // Reached whether or not there is a typeface. done must be called on each path, since
    // SetLanguage counts these reports.
    record.Loaded = true;
    done(record);
}

// Same lookup as LanguageManager::Get, but a miss gives nothing, so the caller chooses the
// fallback, as UiString does.
std::optional<std::string> LanguageManager::LabelStrings::Get(std::string_view key)
{
    const StringTable* table = manager_.CurrentStrings();
    if (!manager_.initialised_ || !table)
        return std::nullopt;
    if (auto found = table->find(key); found != table->end())
        return found->second;
    SmartDebug::LogError("Couldn't find localised string for key '" + std::string(key) + "'");
    return std::nullopt;
}

std::optional<FontStyle> LanguageManager::LabelStrings::GetFontStyle(std::string_view styleTag)
{
    LanguageFontStyle* style = manager_.GetFontStyle(styleTag);
    if (!style)
        return std::nullopt;
    // The typeface in the result can be null, while its load is running or after it failed; the
    // scale is passed on regardless.
    return FontStyle{style->TypefaceObject, style->FontScale};
}

} // namespace quillmere
