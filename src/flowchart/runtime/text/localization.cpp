/*
 * Loads one language of a localisation table into a process-wide map of strings by id, and writes
 * those texts into the scene's localizable objects. Init does this once, at the latest when
 * SubstituteStrings first runs, which then fills {$id} references from the map. The other
 * direction collects the texts of the scene and the table into a new CSV table, or into a plain
 * list of standard texts that SetStandardText can read back.
 */
#include "flowchart/runtime/text/localization.h"

#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text/csv_support.h"
#include "flowchart/runtime/text/custom_tag.h"
#include "flowchart/runtime/text/pattern.h"

#include <algorithm>
#include <set>

namespace verdel
{

namespace
{
// Shared by all Localization objects and independent of any scene, which lets LevelWasLoaded carry
// the choice into the next one.
std::string& RecentLanguage()
{
    static std::string code;
    return code;
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}
} // namespace

std::unordered_map<std::string, std::string>& Localization::LocalizedStrings()
{
    static std::unordered_map<std::string, std::string> strings;
    return strings;
}

const std::string& Localization::MostRecentLanguage()
{
    return RecentLanguage();
}

void Localization::SetMostRecentLanguage(std::string code)
{
    RecentLanguage() = std::move(code);
}

void Localization::OnEnable()
{
    StringSubstituter::RegisterHandler(*this);
    // The handler captures this object, so OnDisable has to cancel the subscription.
    sceneLoaded_ =
        engine::SceneManager::SceneLoaded().Subscribe([this](engine::Scene&) { LevelWasLoaded(); });
}

void Localization::OnDisable()
{
    StringSubstituter::UnregisterHandler(*this);
    sceneLoaded_.Cancel();
}

// Changes only the member; the table is read later, by SetActiveLanguage. With no language
// remembered, the object keeps its own.
void Localization::LevelWasLoaded()
{
    if (!RecentLanguage().empty())
        activeLanguage = RecentLanguage();
}

void Localization::Init()
{
    if (initialized_)
        return;
    CacheLocalizeableObjects();
    // Without force, a code the table lacks leaves the scene texts as they are and fills only the
    // string map.
    if (localizationFile_ && !localizationFile_->text.empty())
        SetActiveLanguage(activeLanguage, false);
    initialized_ = true;
}

void Localization::CacheLocalizeableObjects()
{
    // When several objects share a string id, the last one found takes the entry.
    for (ILocalizable* localizable : engine::SceneManager::FindObjectsOfType<ILocalizable>(true))
        localizeableObjects_[localizable->GetStringId()] = localizable;
}

bool Localization::PopulateTextProperty(const std::string& stringId, const std::string& text)
{
    // Lets the method work before Init has filled the cache.
    if (localizeableObjects_.empty())
        CacheLocalizeableObjects();
    auto found = localizeableObjects_.find(stringId);
    if (found == localizeableObjects_.end())
        return false;
    found->second->SetStandardText(text);
    return true;
}

std::optional<std::string> Localization::GetLocalizedString(const std::string& stringId)
{
    auto& strings = LocalizedStrings();
    if (auto found = strings.find(stringId); found != strings.end())
        return found->second;
    return std::nullopt;
}

void Localization::SetActiveLanguage(const std::string& code, bool forceUpdate)
{
    if (!localizationFile_)
        return;
    // Cleared before the table is checked, so a table without a data row or with fewer than three
    // columns leaves no strings behind.
    LocalizedStrings().clear();
    const auto rows = CSVSupport::Parse(localizationFile_->text);
    if (rows.size() < 2 || rows[0].size() < 3)
        return;
    const auto& header = rows[0];
    // Zero stands for not found, which is unambiguous because languages start at column 3. With
    // the header Key,Description,Standard,FR,DE the code DE gives 4; of two equal headers the
    // first wins.
    std::size_t column = 0;
    for (std::size_t c = 3; c < header.size() && column == 0; ++c)
        if (header[c] == code)
            column = c;
    auto populate = [&](std::size_t c)
    {
        for (std::size_t r = 1; r < rows.size(); ++r)
        {
            const auto& row = rows[r];
            if (row.size() < 3 || row.size() <= c)
                continue;
            std::string text = CSVSupport::UnescapeLineBreaks(row[c]);
            // An untranslated cell leaves no entry in the map, and the object keeps its current
            // text.
            if (text.empty())
                continue;
            LocalizedStrings()[row[0]] = text;
            PopulateTextProperty(row[0], text);
        }
    };
    if (column != 0)
    {
        populate(column);
        return;
    }
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r].size() >= 3)
            LocalizedStrings()[rows[r][0]] = rows[r][2];
    // Forcing also writes the Standard column into the scene objects, replacing texts an earlier
    // language may have put there.
    if (forceUpdate)
        populate(2);
}

bool Localization::SubstituteStrings(std::string& text)
{
    Init();
    static const Pattern reference(R"(\{\$.*?\})");
    bool changed = false;
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::string>> replacements;
    for (const Pattern::Match& match : reference.FindAll(text))
    {
        std::string whole = text.substr(match.offset, match.length);
        // One replacement per distinct reference is enough, since ReplaceAll handles all its
        // occurrences.
        if (!seen.insert(whole).second)
            continue;
        // Strips the two opening characters and the closing brace: {$NAME} has 7 characters, so 4
        // are taken from index 2, giving NAME. An unknown id stays in the text as written.
        if (auto localized = GetLocalizedString(whole.substr(2, whole.size() - 3)))
            replacements.emplace_back(std::move(whole), std::move(*localized));
    }
    // Replaced after the scan, so that match offsets stay valid while it runs.
    for (auto& [from, to] : replacements)
    {
        text = ReplaceAll(std::move(text), from, to);
        changed = true;
    }
    return changed;
}

// Merges a table into items already collected from the scene. For an id present in both, the
// scene's description and standard text stay and only the translations come from the table.
void Localization::AddCSVDataItems(std::map<std::string, TextItem>& items, const std::string& csvData)
{
    const auto rows = CSVSupport::Parse(csvData);
    if (rows.empty())
        return;
    const auto& header = rows[0];
    static const char* stalePrefixes[] = {"CHARACTER.", "SAY.", "MENU.", "WRITE.", "SETTEXT."};
    for (std::size_t r = 1; r < rows.size(); ++r)
    {
        const auto& row = rows[r];
        if (row.size() < 3)
            continue;
        const std::string& id = row[0];
        if (!items.contains(id))
        {
            // Ids with these prefixes that no collected item has are dropped along with their
            // translations; rows with other ids are kept, since the table may be their only
            // source.
            if (std::any_of(std::begin(stalePrefixes), std::end(stalePrefixes),
                            [&](const char* prefix) { return id.starts_with(prefix); }))
                continue;
            items[id] =
                TextItem{CSVSupport::UnescapeLineBreaks(row[1]), CSVSupport::UnescapeLineBreaks(row[2]), {}};
        }
        // Bounded by the header too, because a cell beyond it has no language to belong to.
        for (std::size_t c = 3; c < row.size() && c < header.size(); ++c)
            if (std::string text = CSVSupport::UnescapeLineBreaks(row[c]); !text.empty())
                items[id].localizedStrings[header[c]] = text;
    }
}

namespace
{
std::vector<ILocalizable*> EveryLocalizable()
{
    return engine::SceneManager::FindObjectsOfType<ILocalizable>(true);
}
} // namespace

std::string Localization::GetCSVData()
{
    std::map<std::string, TextItem> items;
    // The scene is collected before the table is merged, as AddCSVDataItems decides by what is
    // already in the map.
    for (ILocalizable* localizable : EveryLocalizable())
        items[localizable->GetStringId()] =
            TextItem{localizable->GetDescription(), localizable->GetStandardText(), {}};
    if (localizationFile_)
        AddCSVDataItems(items, localizationFile_->text);
    // Columns follow the order in which languages are first met, going through the ids in sorted
    // order, not the old header. A language without a single text gets no column.
    std::vector<std::string> languages;
    for (auto& [id, item] : items)
        for (auto& [language, text] : item.localizedStrings)
            if (std::find(languages.begin(), languages.end(), language) == languages.end())
                languages.push_back(language);
    std::string csv = "Key,Description,Standard";
    for (const std::string& language : languages)
        csv += "," + CSVSupport::Escape(language);
    csv += "\n";
    for (auto& [id, item] : items)
    {
        csv += CSVSupport::Escape(id) + "," + CSVSupport::Escape(item.description) + "," +
               CSVSupport::Escape(item.standardText);
        for (const std::string& language : languages)
        {
            // A missing translation still writes its comma, keeping later cells under their own
            // language.
            auto found = item.localizedStrings.find(language);
            csv += "," +
                   (found == item.localizedStrings.end() ? std::string() : CSVSupport::Escape(found->second));
        }
        csv += "\n";
    }
    notificationText_ = "Exported " + std::to_string(items.size()) + " localization text items.";
    return csv;
}

// Writes each item as a line of # and its id, then the trimmed text and a blank line, the form
// SetStandardText splits again.
std::string Localization::GetStandardText()
{
    std::string text;
    int count = 0;
    for (ILocalizable* localizable : EveryLocalizable())
    {
        text += "#" + localizable->GetStringId() + "\n" + Trim(localizable->GetStandardText()) + "\n\n";
        ++count;
    }
    notificationText_ = "Exported " + std::to_string(count) + " standard text items.";
    return text;
}

void Localization::SetStandardText(const std::string& text)
{
    int count = 0;
    std::string id;
    std::string body;
    auto flush = [&]
    {
        // Only ids found among the scene objects count as updated. The trim removes the blank line
        // that separates items.
        if (!id.empty() && PopulateTextProperty(id, Trim(body)))
            ++count;
    };
    std::size_t at = 0;
    while (at <= text.size())
    {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        // Any line beginning with # starts a new item, even inside a text. Lines before the first
        // one are ignored.
        if (line.starts_with("#"))
        {
            flush();
            id = Trim(line.substr(1));
            body.clear();
        }
        else if (!id.empty())
            body += std::string(line) + "\n";
        // Steps past the line feed; after a last line without one this exceeds the size and ends
        // the loop.
        at = end + 1;
    }
    // The last item has no following # line to store it.
    flush();
    notificationText_ = "Updated " + std::to_string(count) + " standard text items.";
}

void Localization::Describe(engine::Type<Localization>& type)
{
    type.Member("activeLanguage", &Localization::activeLanguage);
}

} // namespace verdel
