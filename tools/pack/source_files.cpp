/*
 * Reads the files of a source folder and checks their form, so that the packing code gets either a
 * usable value or a PackError. ReadJson chains ReadBytes and ParseJson; the key readers then take
 * a parsed object along with its file, which they need only for the error message. An absent key
 * and a null one count as the same throughout the key readers. The folder functions give paths in
 * a fixed order and settle which of two picture formats is there.
 */
#include "source_files.h"

#include "pack_error.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quillmere::pack
{

namespace fs = std::filesystem;

// A directory is tested for by itself, since on some platforms opening one as a stream succeeds.
// Binary mode keeps line ends as they are, so sizes and hashes taken from the result match the
// file.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in || fs::is_directory(file))
        throw PackError(file, "the file is missing or cannot be read");
    std::ostringstream bytes;
    // An empty file sets the fail bit of `bytes`, as nothing was inserted, but str() still gives
    // the empty text.
    bytes << in.rdbuf();
    return bytes.str();
}

Json ParseJson(const fs::path& file, const std::string& text)
{
    try
    {
        return Json::parse(text);
    }
    catch (const Json::parse_error& error)
    {
        std::string what = error.what();
        // The library's messages start with a tag such as "[json.exception.parse_error.101] "; the
        // text after it is kept.
        if (auto at = what.find("] "); at != std::string::npos)
            what = what.substr(at + 2);
        throw PackError(file, "not valid JSON: " + what);
    }
}

Json ReadJson(const fs::path& file)
{
    return ParseJson(file, ReadBytes(file));
}

bool IsId(const std::string& id)
{
    if (id.empty() || id.size() > 64 || id.front() == '-' || id.front() == '_')
        return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c)
                       { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; });
}

void RequireId(const fs::path& file, const std::string& id, const std::string& what)
{
    if (!IsId(id))
        throw PackError(file, what + " '" + id + "' is not made of a-z, 0-9, '-' and '_' (at most 64)");
}

// Refusing unknown keys catches a misspelt optional key, which would otherwise just count as
// absent. Callers make sure first that `object` is a JSON object.
void AllowKeys(const fs::path& file, const Json& object, std::initializer_list<const char*> keys)
{
    for (const auto& [key, value] : object.items())
        if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; }))
        {
            std::string list;
            for (const char* known : keys)
                list += (list.empty() ? "" : ", ") + std::string(known);
            throw PackError(file,
                            std::string("unknown key '").append(key).append("' (").append(list).append(")"));
        }
}

// An optional text that is absent comes back empty. `required` asks only for the key: a given ""
// passes.
std::string Text(const fs::path& file, const Json& object, const char* key, bool required)
{
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
    {
        if (required)
            throw PackError(file, std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!found->is_string())
        throw PackError(file, std::string("\"") + key + "\" is not a text");
    return found->get<std::string>();
}

// Order and duplicates are kept, and an absent key gives an empty list; callers that need an entry
// or unique ones check that themselves.
std::vector<std::string> Texts(const fs::path& file, const Json& object, const char* key)
{
    std::vector<std::string> texts;
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return texts;
    if (!found->is_array() ||
        std::any_of(found->begin(), found->end(), [](const Json& v) { return !v.is_string(); }))
        throw PackError(file, std::string("\"") + key + "\" is not an array of texts");
    for (const Json& value : *found)
        texts.push_back(value.get<std::string>());
    return texts;
}

// With `required` false an absent key gives an empty object, and `needsEnglish` is not looked at.
Json LanguageTexts(const fs::path& file, const Json& object, const char* key,
                   const std::set<std::string>& tags, bool required, bool needsEnglish)
{
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
    {
        if (required)
            throw PackError(file, std::string("\"") + key + "\" is missing");
        return Json::object();
    }
    if (!found->is_object())
        throw PackError(file, std::string("\"") + key + "\" is not an object of language tag to text");
    for (const auto& [tag, text] : found->items())
    {
        if (!tags.contains(tag))
            throw PackError(file, std::string("\"") + key + "\" names the language '" + tag +
                                      "', which languages.json does not offer");
        if (!text.is_string())
            throw PackError(file, std::string("\"") + key + "\" of '" + tag + "' is not a text");
    }
    if (needsEnglish && !found->contains("en"))
        throw PackError(file, std::string("\"") + key + "\" has no \"en\" entry");
    return *found;
}

std::vector<fs::path> Entries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (!entry.path().filename().string().starts_with("."))
                entries.push_back(entry.path());
    // Directory iteration has no set order; sorting makes results and the first reported fault the
    // same on each run.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::optional<fs::path> FindPicture(const fs::path& folder, const std::string& stem)
{
    // The extension is appended as text because a stem may hold a dot: replace_extension on
    // "poster.de" would cut off ".de".
    fs::path svg = folder / (stem + ".svg"), png = folder / (stem + ".png");
    const bool hasSvg = fs::is_regular_file(svg), hasPng = fs::is_regular_file(png);
    if (hasSvg && hasPng)
        throw PackError(png,
                        "both " + svg.filename().string() + " and " + png.filename().string() + " are given");
    if (hasSvg)
        return svg;
    if (hasPng)
        return png;
    return std::nullopt;
}

fs::path NeedPicture(const fs::path& folder, const std::string& stem)
{
    if (auto found = FindPicture(folder, stem))
        return *found;
    throw PackError(folder / (stem + ".svg"), "the picture is missing (an .svg or a .png)");
}

} // namespace quillmere::pack
