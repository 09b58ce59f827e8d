#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/text/localization.h"

#include <map>
#include <string>

namespace verdel
{
class Flowchart;
class ILocalizable;
} // namespace verdel

namespace quillmere
{

// Writes the reader's language from the episode's localisation table (CSV: string id, description, standard
// text, one column per language code) into the story's commands, characters, inventory items and behaviour
// names. As the runtime's localisation it also resolves "{$id}" references to the table's texts, and the
// stock set-language command switches it.
class StoryLocalisation : public verdel::Localization
{
public:
    void SetLocalizationFromString(std::string csv) { localizationString_ = std::move(csv); }
    // The episode's default language is the one whose texts the table's standard column holds.
    void SetActiveLanguage(const std::string& languageCode, const std::string& defaultLanguage,
                           bool forceUpdateSceneText);
    // The set-language command's switch: against the default language given last.
    void SetActiveLanguage(const std::string& code, bool forceUpdate) override;
    // Sets the active language again, reaching every flowchart in the scene, the one just loaded included.
    void ApplyToFlowchart(verdel::Flowchart& flowchart, const std::string& defaultLanguage);

    // Ids beginning "CHAR" or "INVENTORY_ITEM." stay; any other keeps its first three dot-separated parts.
    // An id of fewer than three parts stays unchanged.
    static std::string FormatTranslationId(const std::string& id);
    // The trimmed id of a localizable command or character, shortened.
    static std::string GetLocalizeableId(const verdel::ILocalizable& localizable);

    bool PopulateTextProperty(const std::string& stringId, const std::string& newText) override;
    // The cached object under the id, else under the id + "+"; none when neither is cached or alive.
    verdel::ILocalizable* FindLocalizable(const std::string& stringId) const;
    // The id the object was first cached under (a character's id names it as authored, before its name was
    // translated); empty when it is not cached.
    std::string CachedIdOf(const verdel::ILocalizable& localizable) const;
    // The story characters of the scene, then every command; an id already taken is entered as id + "+".
    // Added to on every call, never emptied.
    void CacheLocalizeableObjects() override;

private:
    struct Cached
    {
        engine::Handle<engine::Component> owner;
        verdel::ILocalizable* text = nullptr;
        std::size_t order = 0; // when it was entered
    };

    std::string localizationString_;
    std::string defaultLanguage_;
    std::map<std::string, Cached> cache_;
};

} // namespace quillmere
