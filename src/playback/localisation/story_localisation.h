#pragma once

#include "engine/scene/component.h"

#include <map>
#include <string>
#include <vector>

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class LocalizableText;

// Writes the reader's language from the episode's localisation table (CSV: string id, description, standard
// text, one column per language code) into the story's commands, characters, inventory items and behaviour
// names.
class StoryLocalisation : public engine::Component
{
public:
    void SetLocalizationFromString(std::string csv) { localizationString_ = std::move(csv); }
    void SetActiveLanguage(const std::string& languageCode, const std::string& defaultLanguage,
                           bool forceUpdateSceneText);
    // Sets the active language again, reaching every flowchart in the scene, the one just loaded included.
    void ApplyToFlowchart(verdel::Flowchart& flowchart, const std::string& defaultLanguage);
    const std::string& ActiveLanguage() const { return activeLanguage_; }

    // Ids beginning "CHAR" or "INVENTORY_ITEM." stay; any other keeps its first three dot-separated parts.
    // An id of fewer than three parts stays unchanged.
    static std::string FormatTranslationId(const std::string& id);
    // The process-wide table of localised strings by shortened id.
    static const std::map<std::string, std::string>& LocalizedStrings();

    bool PopulateTextProperty(const std::string& stringId, const std::string& newText);

private:
    void CacheLocalizeableObjects();

    std::string localizationString_;
    std::string activeLanguage_;
    std::map<std::string, LocalizableText*> cache_;
};

} // namespace quillmere
