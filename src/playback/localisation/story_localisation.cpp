#include "playback/localisation/story_localisation.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/peers/behaviour_names.h"
#include "playback/peers/inventory.h"
#include "playback/peers/localizable_text.h"

#include <csv.h>

namespace quillmere
{
namespace
{
using Rows = std::vector<std::vector<std::string>>;

std::map<std::string, std::string>& Table()
{
    static std::map<std::string, std::string> table;
    return table;
}

Rows ParseCsv(const std::string& text)
{
    struct Parse
    {
        Rows rows;
        std::vector<std::string> row;
    } parse;
    csv_parser parser;
    csv_init(&parser, CSV_APPEND_NULL);
    auto field = [](void* data, std::size_t size, void* out)
    { static_cast<Parse*>(out)->row.emplace_back(static_cast<const char*>(data), size); };
    auto end = [](int, void* out)
    {
        auto* p = static_cast<Parse*>(out);
        p->rows.push_back(std::move(p->row));
        p->row.clear();
    };
    csv_parse(&parser, text.data(), text.size(), field, end, &parse);
    csv_fini(&parser, field, end, &parse);
    csv_free(&parser);
    return parse.rows;
}

std::string Unescape(std::string text)
{
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos; ++at)
        text.replace(at, 2, "\n");
    return text;
}

std::string Trim(const std::string& text)
{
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

const std::map<std::string, std::string>& StoryLocalisation::LocalizedStrings()
{
    return Table();
}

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

void StoryLocalisation::CacheLocalizeableObjects()
{
    auto add = [this](LocalizableText& text)
    {
        std::string id = FormatTranslationId(Trim(text.GetStringId()));
        if (cache_.contains(id))
            id += "+";
        cache_.emplace(id, &text);
    };
    std::vector<LocalizableText*> commands;
    for (engine::Component* component : engine::SceneManager::FindObjectsOfType<engine::Component>(true))
        if (auto* text = dynamic_cast<LocalizableText*>(component))
        {
            if (dynamic_cast<verdel::Command*>(component))
                commands.push_back(text);
            else
                add(*text);
        }
    for (LocalizableText* text : commands)
        add(*text);
}

void StoryLocalisation::SetActiveLanguage(const std::string& languageCode, const std::string& defaultLanguage,
                                          bool forceUpdateSceneText)
{
    SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Setting Active Language");
    if (localizationString_.empty())
    {
        SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Null localisation string.");
        activeLanguage_ = languageCode;
        return;
    }
    Table().clear();
    CacheLocalizeableObjects();
    const Rows rows = ParseCsv(localizationString_);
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
    std::size_t column = 0;
    if (languageCode != defaultLanguage || defaultLanguage == "en")
        for (std::size_t i = 3; i < header.size() && !column; ++i)
            if (header[i] == languageCode)
                column = i;
    if (!column)
    {
        SmartDebug::Log("[VeskLocalization.SetActiveLanguage] Language is default for localisation.");
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (rows[r].size() > 2)
                Table()[FormatTranslationId(rows[r][0])] = rows[r][2];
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
        const std::string text = Unescape(rows[r][column]);
        if (text.empty())
            continue;
        const std::string id = FormatTranslationId(rows[r][0]);
        Table()[id] = text;
        PopulateTextProperty(id, text);
    }
    activeLanguage_ = languageCode;
}

void StoryLocalisation::ApplyToFlowchart(verdel::Flowchart&, const std::string& defaultLanguage)
{
    SetActiveLanguage(activeLanguage_, defaultLanguage, true);
}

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
    for (const std::string& key : {stringId, stringId + "+"})
        if (auto found = cache_.find(key); found != cache_.end())
        {
            found->second->SetStandardText(newText);
            return true;
        }
    auto* manager = GameplayManager::Instance();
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
