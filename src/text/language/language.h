#pragma once

#include "core/config/cacheable_uri.h"
#include "engine/reflect/type.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

class Typeface;

// Where a font file comes from: packaged with the app (by resource path) or on the content server (by a
// complete address). Written by name or number.
enum class AssetType
{
    Resource = 0,
    Remote = 1
};

// One font style of a language, as "data/languages.json" gives it. Labels name a style by its tag; every
// language should have "default".
struct LanguageFontStyle
{
    AssetType Type = AssetType::Resource;
    std::string Uri;
    std::optional<std::string> Hash;
    std::string Tag;
    float FontScale = 1;
    std::vector<LanguageFontStyle> FallbackStyles;

    // The typeface once loaded; kept for the rest of the process. Null until then, and when the bytes could
    // not be fetched or were no font (labels then use their fallback).
    std::shared_ptr<Typeface> TypefaceObject;
    // A load has reported, with or without a typeface.
    bool Loaded = false;

    static void Describe(engine::Type<LanguageFontStyle>& type);
};

// One language the app offers: its tag (the key of titles, UI-string tables and episode languages), the
// culture it formats with, its button pictures and its font styles.
struct Language
{
    std::string Tag;
    std::string CultureTag;
    CacheableUri Icon;
    CacheableUri IconHighlighted;
    std::vector<LanguageFontStyle> Styles;

    // Filled at start-up; not in the document.
    std::shared_ptr<const engine::Sprite> IconSprite;
    std::shared_ptr<const engine::Sprite> IconHighlightedSprite;

    // The style with that tag; otherwise "default" with a warning; otherwise null with an error line.
    LanguageFontStyle* GetFontStyle(std::string_view tag);
    LanguageFontStyle* FindStyle(std::string_view tag);
    // Indexes the styles by tag once the record has been read; false when two share a tag.
    bool IndexStyles();

    static void Describe(engine::Type<Language>& type);

private:
    std::map<std::string, std::size_t, std::less<>> stylesByTag_;
};

// The document "data/languages.json": the languages in document order, each indexed. None, with an error
// naming the file, when it cannot be read or a language repeats a style tag.
std::optional<std::vector<std::shared_ptr<Language>>> ReadLanguages(std::string_view text,
                                                                    std::string_view fileName);

// A language's UI strings, key to text; and the document "data/ui-languages.json", tag to table. None, with
// an error naming the file, when it cannot be read.
using StringTable = std::map<std::string, std::string, std::less<>>;
std::optional<std::map<std::string, StringTable, std::less<>>> ReadUiStrings(std::string_view text,
                                                                             std::string_view fileName);

// The language list last loaded, as the start-up holds it (DataManager::Held<LanguageList>).
struct LanguageList
{
    std::vector<std::shared_ptr<Language>> languages;
};

} // namespace quillmere
