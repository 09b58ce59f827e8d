/*
 * Turns the text of the two language documents into records and finds font styles by tag. The
 * Describe functions tell the reflection layer which fields a document may fill. ReadLanguages
 * moves each record into shared ownership and indexes it before handing it out, and FindStyle
 * relies on that index. Both readers are all or nothing: a document they refuse yields no partial
 * result.
 */
#include "text/language/language.h"

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/reflect/json.h"
#include "engine/reflect/json_value.h"

#include <exception>

namespace quillmere
{

// TypefaceObject and Loaded are not registered: they are run-time state, set by
// LanguageManager::LoadTypeface.
void LanguageFontStyle::Describe(engine::Type<LanguageFontStyle>& type)
{
    type.Member("Type", &LanguageFontStyle::Type)
        .Member("Uri", &LanguageFontStyle::Uri)
        .Member("Hash", &LanguageFontStyle::Hash)
        .Member("Tag", &LanguageFontStyle::Tag)
        .Member("FontScale", &LanguageFontStyle::FontScale)
        .Member("FallbackStyles", &LanguageFontStyle::FallbackStyles);
}

void Language::Describe(engine::Type<Language>& type)
{
    type.Member("Tag", &Language::Tag)
        .Member("CultureTag", &Language::CultureTag)
        .Member("Icon", &Language::Icon)
        .Member("IconHighlighted", &Language::IconHighlighted)
        .Member("Styles", &Language::Styles);
}

// Stores positions in Styles rather than pointers, so the index stays right when the record is
// moved. Styles must not be reordered or shortened afterwards without indexing again. A duplicate
// stops the loop and leaves the index incomplete.
bool Language::IndexStyles()
{
    stylesByTag_.clear();
    for (std::size_t i = 0; i < Styles.size(); ++i)
        if (!stylesByTag_.emplace(Styles[i].Tag, i).second)
            return false;
    return true;
}

// The pointer refers into Styles, so it holds while the Language lives and its Styles vector is
// not resized. A miss is silent here; GetFontStyle does the logging.
LanguageFontStyle* Language::FindStyle(std::string_view tag)
{
    auto found = stylesByTag_.find(tag);
    return found == stylesByTag_.end() ? nullptr : &Styles[found->second];
}

LanguageFontStyle* Language::GetFontStyle(std::string_view tag)
{
    if (auto* style = FindStyle(tag))
        return style;
    SmartDebug::LogWarning("[Language.GetFontStyle] Can't get font style with tag '" + std::string(tag) +
                           "'. Using default font style.");
    // When "default" itself was asked for and is missing, this second search fails too, so both
    // the warning and the error are logged.
    if (auto* style = FindStyle("default"))
        return style;
    SmartDebug::LogError(
        "[Language.GetFontStyle] Can't get default font style as fallback. Using last-resort "
        "fallback font.");
    return nullptr;
}

std::optional<std::vector<std::shared_ptr<Language>>> ReadLanguages(std::string_view text,
                                                                    std::string_view fileName)
{
    auto read = engine::Json::Read<std::vector<Language>>(text, fileName);
    if (!read)
        return std::nullopt;
    std::vector<std::shared_ptr<Language>> languages;
    for (auto& language : *read)
    {
        auto shared = std::make_shared<Language>(std::move(language));
        // One repeated tag rejects the whole document, including languages already collected.
        if (!shared->IndexStyles())
        {
            engine::Log::Error(std::string(fileName) + ": language '" + shared->Tag +
                               "' has two font styles with the same tag");
            return std::nullopt;
        }
        languages.push_back(std::move(shared));
    }
    return languages;
}

std::optional<std::map<std::string, StringTable, std::less<>>> ReadUiStrings(std::string_view text,
                                                                             std::string_view fileName)
{
    try
    {
        engine::JsonValue document = engine::JsonValue::Parse(text);
        engine::JsonView root = document.View();
        if (!root.IsObject())
        {
            engine::Log::Error(std::string(fileName) + ": not a JSON object of languages");
            return std::nullopt;
        }
        std::map<std::string, StringTable, std::less<>> tables;
        for (auto [tag, strings] : root.Members())
        {
            // The table is created before the type check, so a tag whose value is not an object
            // still gets an empty table.
            StringTable& table = tables[std::string(tag)];
            if (!strings.IsObject())
                continue;
            // Values that are not strings are skipped. emplace does not overwrite, so if a key
            // comes twice the first text stays.
            for (auto [key, value] : strings.Members())
                if (value.IsString())
                    table.emplace(std::string(key), std::string(value.AsString()));
        }
        return tables;
    }
    catch (const std::exception& error)
    {
        // An exception from parsing or walking the document becomes a logged error and an empty
        // result, as a wrong root does, so callers have one failure to test.
        engine::Log::Error(std::string(fileName) + ": " + error.what());
        return std::nullopt;
    }
}

} // namespace quillmere
