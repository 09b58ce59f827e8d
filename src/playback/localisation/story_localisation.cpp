/*
 * Applies a translation table in CSV form to the story's texts. SetActiveLanguage caches the
 * localizable objects in the scene, picks a column, then fills the string table and passes each
 * text to PopulateTextProperty, which sends it to the inventory, the behaviour names or a cached
 * object. Ids from the table and from the objects both go through FormatTranslationId, since they
 * must match exactly to be found.
 */
#include "playback/localisation/story_localisation.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/dialog/character.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text/csv_support.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/peers/behaviour_names.h"
#include "playback/peers/inventory.h"

namespace quillmere
{
namespace
{
std::string Trim(const std::string& text)
{
    // The early return matters for blank text, where substr would otherwise be given npos and
    // throw.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

// Cuts an id down to its first three non-empty parts, so SAY.intro.12.Anna becomes SAY.intro.12.
// Anything before the match is kept: a..b.c.d.e gives a..b.c.d. An id with fewer than three such
// parts, like a.b, comes back unchanged. Character and inventory ids are exempt, as their names
// may hold dots of their own.
std::string StoryLocalisation::FormatTranslationId(const std::string& id)
{
    if (StartsWith(id, "CHAR") || StartsWith(id, "INVENTORY_ITEM."))
        return id;
    // "([^.]+)\.([^.]+)\.([^.]+)(?:\..*)?" at its first match: three non-empty parts joined by dots.
    for (std::size_t start = 0; start < id.size(); ++start)
    {
        if (id[start] == '.')
            continue;
        std::size_t at = start;
        std::size_t parts = 0;
        while (parts < 3)
        {
            const std::size_t end = id.find('.', at);
            const std::size_t stop = end == std::string::npos ? id.size() : end;
            // An empty part, from two dots in a row or a dot at the end, spoils the match from
            // this start.
            if (stop == at)
                break;
            ++parts;
            at = stop;
            if (parts < 3)
            {
                if (at >= id.size())
                    break;
                ++at; // the dot
            }
        }
        if (parts == 3)
            return id.substr(0, start) + id.substr(start, at - start);
        // A match can start only after a dot.
        start = id.find('.', start);
        if (start == std::string::npos)
            break;
    }
    return id;
}

std::string StoryLocalisation::GetLocalizeableId(const verdel::ILocalizable& localizable)
{
    return FormatTranslationId(Trim(localizable.GetStringId()));
}

// Adds to the cache without clearing it. A second entry for an id is stored with "+" after it, and
// a third is dropped because emplace does not overwrite. Running this again can therefore file the
// same object under both its id and the "+" form.
void StoryLocalisation::CacheLocalizeableObjects()
{
    auto add = [this](engine::Component& owner, verdel::ILocalizable& text)
    {
        std::string id = GetLocalizeableId(text);
        if (cache_.contains(id))
            id += "+";
        // The size before insertion serves as a running number, from 0, that CachedIdOf uses to
        // find the earliest entry.
        cache_.emplace(id, Cached{&owner, &text, cache_.size()});
    };
    for (verdel::Character* character : engine::SceneManager::FindObjectsOfType<verdel::Character>(true))
        add(*character, *character);
    for (verdel::Command* command : engine::SceneManager::FindObjectsOfType<verdel::Command>(true))
        if (auto* text = dynamic_cast<verdel::ILocalizable*>(command))
            add(*command, *text);
}

// Tries the plain id and then the "+" form, passing over an entry whose owner is gone. A
// replacement object cached under the "+" form is thus still found.
verdel::ILocalizable* StoryLocalisation::FindLocalizable(const std::string& stringId) const
{
    for (const std::string& key : {stringId, stringId + "+"})
        if (auto found = cache_.find(key); found != cache_.end() && found->second.owner)
            return found->second.text;
    return nullptr;
}

// An object may be cached under two keys, so the one stored first wins, whatever order the map is
// walked in. The result is empty when the object is not cached or its owner is gone.
std::string StoryLocalisation::CachedIdOf(const verdel::ILocalizable& localizable) const
{
    const Cached* first = nullptr;
    std::string id;
    for (const auto& [key, cached] : cache_)
        if (cached.text == &localizable && cached.owner && (!first || cached.order < first->order))
            first = &cached, id = key;
    return id;
}

void StoryLocalisation::SetActiveLanguage(const std::string& code, bool forceUpdate)
{
    SetActiveLanguage(code, defaultLanguage_, forceUpdate);
}

// Expects the id in column 0, the standard text in column 2 and the languages from column 3 on.
// With no CSV loaded, the base class does the work. A table without data rows or with too short a
// header ends the call with the string table already emptied and activeLanguage unchanged.
void StoryLocalisation::SetActiveLanguage(const std::string& languageCode, const std::string& defaultLanguage,
                                          bool forceUpdateSceneText)
{
    SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Setting Active Language");
    defaultLanguage_ = defaultLanguage;
    if (localizationString_.empty())
    {
        SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Null localisation string.");
        Localization::SetActiveLanguage(languageCode, forceUpdateSceneText);
        return;
    }
    auto& table = LocalizedStrings();
    table.clear();
    CacheLocalizeableObjects();
    const auto rows = verdel::CSVSupport::Parse(localizationString_);
    if (rows.size() < 2)
    {
        SmartDebug::Log("[VeskLocalization.SetActiveLanguage] No data rows in localisation.");
        return;
    }
    const auto& header = rows.front();
    if (header.size() < 3)
    {
        SmartDebug::Log("[VeskLocalization.SetActiveLanguage] No languages defined in localisation.");
        return;
    }
    // Zero means not found, which works because languages start at 3. With fr and de in columns 3
    // and 4, de gives 4 and es gives 0. The search is skipped when the default language is asked
    // for, unless that is en, whose own column then wins over the standard text.
    std::size_t column = 0;
    if (languageCode != defaultLanguage || defaultLanguage == "en")
        for (std::size_t i = 3; i < header.size() && !column; ++i)
            if (header[i] == languageCode)
                column = i;
    if (!column)
    {
        SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Language is default for localisation.");
        // Fills the table from the standard text even when the scene is left alone. These texts
        // are stored as they stand in the CSV; the forced pass below stores non-empty ones again
        // with line breaks unescaped.
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (rows[r].size() > 2)
                table[FormatTranslationId(rows[r][0])] = rows[r][2];
        if (!forceUpdateSceneText)
        {
            SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Not forced to update scene text, finishing "
                            "localisation.");
            return;
        }
        column = 2;
    }
    SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Updating scene text.");
    for (std::size_t r = 1; r < rows.size(); ++r)
    {
        if (rows[r].size() <= column)
            continue;
        const std::string text = verdel::CSVSupport::UnescapeLineBreaks(rows[r][column]);
        // An empty translation leaves the object's present text in place.
        if (text.empty())
            continue;
        const std::string id = FormatTranslationId(rows[r][0]);
        table[id] = text;
        PopulateTextProperty(id, text);
    }
    activeLanguage = languageCode;
}

// Applies the current language again with the update forced, so that standard texts are written to
// the scene too.
void StoryLocalisation::ApplyToFlowchart(verdel::Flowchart&, const std::string& defaultLanguage)
{
    SetActiveLanguage(activeLanguage, defaultLanguage, true);
}

// Inventory and behaviour ids go to their ports first and count as handled even when no port is
// connected. Other ids, including the remaining ones that start with CHAR, are looked up in the
// cache.
bool StoryLocalisation::PopulateTextProperty(const std::string& stringId, const std::string& newText)
{
    if (StartsWith(stringId, "INVENTORY_ITEM"))
    {
        if (auto* inventory = engine::Port<Inventory>::Get())
            inventory->LocalizeItem(stringId, newText);
        return true;
    }
    if (StartsWith(stringId, "CHAR_BEHAVIOUR"))
    {
        if (auto* behaviours = engine::Port<BehaviourNames>::Get())
            behaviours->LocalizeBehaviour(stringId, newText);
        return true;
    }
    if (verdel::ILocalizable* found = FindLocalizable(stringId))
    {
        found->SetStandardText(newText);
        return true;
    }
    auto* manager = GameplayManager::Instance();
    // Until the main chunk has loaded, an object may simply not exist yet, so a miss is passed
    // over quietly and reported as true.
    if (manager && manager->IsFinishedLoadingMainChunk)
    {
        SmartDebug::LogWarning(
            "[VeskLocalization.SetActiveLanguage] Can't find localizable object with ID '" + stringId +
            "' or '" + stringId + "+'");
        return false;
    }
    return true;
}

} // namespace quillmere
