/*
 * Looks up interface strings by key and then by language tag, and binds the fields of
 * LanguageStrings for reflection.
 */
#include "playback/localisation/gameplay_language_manager.h"

#include "core/logging/smart_debug.h"

namespace quillmere
{

void LanguageStrings::Describe(engine::Type<LanguageStrings>& type)
{
    type.Base<TaggedEntity>()
        .Member("Strings", &LanguageStrings::Strings)
        .Member("TypeTag", &LanguageStrings::typeTag)
        .Member("EntityTag", &LanguageStrings::entityTag)
        .Member("SafeTag", &LanguageStrings::safeTag);
}

std::string GameplayLanguageManager::Get(const std::string& key) const
{
    const engine::OrderedMap<std::string>* texts = Strings.Find(key);
    if (!texts)
    {
        SmartDebug::LogError("No localizations found for key '" + key + "'");
        return key;
    }
    // No other language is tried: with LanguageTag "fr" and a key that has only "en" text, the
    // caller gets the key back.
    const std::string* text = texts->Find(LanguageTag);
    if (!text)
    {
        SmartDebug::LogError("No '" + LanguageTag + "' localization found for key '" + key + "'");
        return key;
    }
    return *text;
}

} // namespace quillmere
