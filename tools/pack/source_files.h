#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillmere::pack
{

// Reading a catalogue's source folder. Each function throws PackError naming the file and the fault.
using Json = nlohmann::ordered_json;

std::string ReadBytes(const std::filesystem::path& file);
Json ParseJson(const std::filesystem::path& file, const std::string& text);
Json ReadJson(const std::filesystem::path& file);

// An id of a story, an episode, a shelf or an item: a-z, 0-9, "-" and "_", at most 64, not starting with
// "-" or "_".
bool IsId(const std::string& id);
void RequireId(const std::filesystem::path& file, const std::string& id, const std::string& what);

// The object has no keys but these.
void AllowKeys(const std::filesystem::path& file, const Json& object,
               std::initializer_list<const char*> keys);
std::string Text(const std::filesystem::path& file, const Json& object, const char* key,
                 bool required = false);
std::vector<std::string> Texts(const std::filesystem::path& file, const Json& object, const char* key);
// A map of language tag to text; each tag one of the catalogue's, "en" required where the app falls back to
// it.
Json LanguageTexts(const std::filesystem::path& file, const Json& object, const char* key,
                   const std::set<std::string>& tags, bool required, bool needsEnglish);

// The entries of a folder in name order, without those whose names begin with ".".
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder);
// The picture `stem`.svg or `stem`.png in `folder`; none when neither is there, an error when both are.
std::optional<std::filesystem::path> FindPicture(const std::filesystem::path& folder,
                                                 const std::string& stem);
std::filesystem::path NeedPicture(const std::filesystem::path& folder, const std::string& stem);

} // namespace quillmere::pack
