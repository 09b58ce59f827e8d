/*
 * Checks a chunk's source folder, has the app's reader read it, and packs it into one archive.
 * PackChunk takes the three required JSON files as raw text, runs the checks on parsed copies, and
 * passes that same text first to the reader and then to the archive. The chunk information and the
 * asset bundle are instead built here from their sources. The first fault found throws, so no
 * partly checked chunk is returned. The check of translation tables stands apart and shares no
 * state with this path.
 */
#include "chunk_packer.h"

#include "app_chunk_reader.h"
#include "archives.h"
#include "pack_error.h"
#include "pictures.h"
#include "source_files.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace quillmere::pack
{
namespace
{

// `where` names the object in the message, such as "block 0, command 3", with positions counted
// from 0. An absent key, a value of another type and an empty text fail alike, so callers may read
// the key as text once this returns.
void RequireTag(const std::filesystem::path& file, const Json& object, const char* key,
                const std::string& where)
{
    if (!object.is_object())
        throw PackError(file, where + " is not an object");
    auto tag = object.find(key);
    if (tag == object.end() || !tag->is_string() || tag->get<std::string>().empty())
        throw PackError(file, where + " has no \"" + key + "\" text (spelled so, capitals included)");
}

void CheckFlowchart(const std::filesystem::path& file, const Json& flowchart)
{
    if (!flowchart.is_object())
        throw PackError(file, "the flowchart is not a JSON object");
    // Null counts as absent here and for "Blocks" below; a value of any other wrong type is a
    // fault.
    if (auto variables = flowchart.find("Variables"); variables != flowchart.end() && !variables->is_null())
    {
        if (!variables->is_array())
            throw PackError(file, "\"Variables\" is not an array");
        for (std::size_t i = 0; i < variables->size(); ++i)
        {
            const Json& variable = (*variables)[i];
            const std::string where = "variable " + std::to_string(i);
            RequireTag(file, variable, "Key", where);
            RequireTag(file, variable, "Type", where);
            // RequireTag has proved that the key exists, which the const operator[] relies on. The
            // lower-cased copy serves the comparison alone: "Boolean" passes, and the packed
            // flowchart keeps its own spelling.
            std::string type = variable["Type"].get<std::string>();
            std::transform(type.begin(), type.end(), type.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (type != "string" && type != "boolean" && type != "integer")
                throw PackError(file, where + " has the type '" + variable["Type"].get<std::string>() +
                                          "' (string, boolean or integer)");
            // Presence is what counts here: the value is not compared with the declared type, and
            // a null passes.
            if (!variable.contains("Value"))
                throw PackError(file, where + " has no \"Value\"");
        }
    }
    // A chunk may have no blocks of its own: its flowchart then holds only the setup block.
    auto blocks = flowchart.find("Blocks");
    if (blocks == flowchart.end() || blocks->is_null())
        return;
    if (!blocks->is_array())
        throw PackError(file, "\"Blocks\" is not an array of blocks");
    for (std::size_t b = 0; b < blocks->size(); ++b)
    {
        const Json& block = (*blocks)[b];
        const std::string where = "block " + std::to_string(b);
        RequireTag(file, block, "Tag", where);
        auto commands = block.find("Commands");
        if (commands == block.end() || !commands->is_array())
            throw PackError(file, where + " has no \"Commands\" array");
        for (std::size_t c = 0; c < commands->size(); ++c)
            RequireTag(file, (*commands)[c], "Tag", where + ", command " + std::to_string(c));
    }
}

void CheckEntities(const std::filesystem::path& file, const Json& entities)
{
    if (!entities.is_array())
        throw PackError(file, "the entities are not a JSON array");
    for (std::size_t i = 0; i < entities.size(); ++i)
        RequireTag(file, entities[i], "TypeTag", "entity " + std::to_string(i));
}

// An empty "Mapping" object passes, but a missing one does not. "Version" may be left out, though
// a null one is refused.
void CheckMapping(const std::filesystem::path& file, const Json& mapping)
{
    if (!mapping.is_object())
        throw PackError(file, "the command mapping is not a JSON object");
    auto entries = mapping.find("Mapping");
    if (entries == mapping.end() || !entries->is_object())
        throw PackError(file, "\"Mapping\" is not an object of tag to class name");
    for (const auto& [tag, name] : entries->items())
        if (!name.is_string())
            throw PackError(file, "the class name of the tag '" + tag + "' is not a text");
    if (auto version = mapping.find("Version"); version != mapping.end() && !version->is_string())
        throw PackError(file, "\"Version\" is not a text");
}

// Without a chunk.json the result is just the "Id". Otherwise the checked keys are copied behind
// an "Id" taken from `chunkId`, so the packed file names its chunk even when the source leaves
// that out.
Json ChunkInfo(const std::filesystem::path& file, const std::string& chunkId)
{
    Json info = Json::object();
    if (std::filesystem::exists(file))
        info = ParseJson(file, ReadBytes(file));
    if (!info.is_object())
        throw PackError(file, "the chunk's information is not a JSON object");
    for (const auto& [key, value] : info.items())
        if (key != "Id" && key != "AssetSetTag" && key != "EpisodeGameplayInfo")
            throw PackError(file, "unknown key '" + key + "' (Id, AssetSetTag, EpisodeGameplayInfo)");
    // A JSON value is compared with a text here, so an "Id" that is a number or null is unequal
    // too and fails.
    if (auto id = info.find("Id"); id != info.end() && *id != chunkId)
        throw PackError(file, "\"Id\" is not the chunk's folder name '" + chunkId + "'");
    if (auto tag = info.find("AssetSetTag"); tag != info.end() && !tag->is_string())
        throw PackError(file, "\"AssetSetTag\" is not a text");
    if (auto gameplay = info.find("EpisodeGameplayInfo"); gameplay != info.end())
    {
        // The type is tested before `find`, and again below before `total` is looked at. Thus {}
        // passes, {"TotalCheckpoints": 3} passes, and {"TotalCheckpoints": 2.5} or a plain number
        // fails.
        auto total = gameplay->is_object() ? gameplay->find("TotalCheckpoints") : gameplay->end();
        if (!gameplay->is_object() || (total != gameplay->end() && !total->is_number_integer()))
            throw PackError(file, "\"EpisodeGameplayInfo\" is not {\"TotalCheckpoints\": integer}");
    }
    Json ordered = {{"Id", chunkId}};
    for (const auto& [key, value] : info.items())
        if (key != "Id")
            ordered[key] = value;
    return ordered;
}

// Refusing a leading underscore keeps an asset from taking the name of the bundle's own
// "__manifest" entry. The length limit counts bytes.
bool IsTag(const std::string& tag)
{
    if (tag.empty() || tag.size() > 64 || tag.front() == '_')
        return false;
    return std::all_of(tag.begin(), tag.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// The bundle: "__manifest" (tag to the source file) first, then every asset by tag.
std::string Bundle(const std::filesystem::path& folder)
{
    // A directory is iterated in no set order; the map sorts by tag, so the entries come out in
    // the same order on each run. With no assets folder the map stays empty and the bundle holds
    // just an empty manifest.
    std::map<std::string, std::filesystem::path> byTag;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            const auto& path = entry.path();
            const std::string name = path.filename().string();
            if (name.starts_with("."))
                continue;
            static const std::set<std::string> kinds = {".svg", ".png", ".wav", ".ogg", ".txt", ".json"};
            if (!entry.is_regular_file() || !kinds.contains(path.extension().string()))
                throw PackError(path, "an asset is an .svg, .png, .wav, .ogg, .txt or .json file");
            // Only the last extension is cut off: "door.open.png" has the tag "door.open".
            const std::string tag = path.stem().string();
            if (!IsTag(tag))
                throw PackError(path,
                                "the asset's tag '" + tag + "' is not made of a-z, 0-9, '-', '_' and '.'");
            // Tags ignore the extension, so "door.svg" and "door.png" collide. `emplace` leaves
            // the first one in place, and `at` points to it for the message.
            if (auto [at, added] = byTag.emplace(tag, path); !added)
                throw PackError(path,
                                "the tag '" + tag + "' is also the asset " + at->second.filename().string());
        }
    Json manifest = Json::object();
    // The manifest keeps the source's file name, so "door.svg" is listed as "assets/door.svg"
    // although its entry holds PNG bytes.
    for (const auto& [tag, path] : byTag)
        manifest[tag] = "assets/" + path.filename().string();
    std::vector<ArchiveEntry> entries{{"__manifest", manifest.dump(2) + "\n"}};
    for (const auto& [tag, path] : byTag)
        entries.emplace_back(tag,
                             path.extension() == ".svg" ? EncodePng(LoadPicture(path)) : ReadBytes(path));
    return Zip(entries);
}
} // namespace

PackedChunk PackChunk(const std::filesystem::path& folder, const std::string& chunkId, AppChunkReader& reader)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        static const std::set<std::string> known = {"flowchart.json", "entities.json", "command-mapping.json",
                                                    "chunk.json", "assets"};
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".") && !known.contains(name))
            throw PackError(entry.path(), "not a file of a chunk (flowchart.json, entities.json, "
                                          "command-mapping.json, chunk.json, assets/)");
    }
    const auto flowchartFile = folder / "flowchart.json";
    const auto entitiesFile = folder / "entities.json";
    const auto mappingFile = folder / "command-mapping.json";
    // The texts are kept as read and the parsed copies are dropped after the checks, so spacing
    // and key order reach the archive unchanged.
    const std::string flowchart = ReadBytes(flowchartFile);
    const std::string entities = ReadBytes(entitiesFile);
    const std::string mapping = ReadBytes(mappingFile);
    CheckFlowchart(flowchartFile, ParseJson(flowchartFile, flowchart));
    CheckEntities(entitiesFile, ParseJson(entitiesFile, entities));
    CheckMapping(mappingFile, ParseJson(mappingFile, mapping));
    const Json info = ChunkInfo(folder / "chunk.json", chunkId);
    const std::string bundle = Bundle(folder / "assets");
    // The reader sees the very strings that are archived below, and it runs first, so whatever it
    // throws prevents the archive.
    reader.Read(folder, flowchart, entities, mapping, bundle);
    return {TarLz4({{"chunk.json", info.dump(2) + "\n"},
                    {"flowchart.json", flowchart},
                    {"command-mapping.json", mapping},
                    {"entities.json", entities},
                    {"assets.bytes", bundle}})};
}

// Walks the bytes once, counting cells by the commas outside quotes. For "key,description,text"
// the header sets `columns` to 3; a later "a,b" then fails as row 2 with 2 cells.
void CheckLocalisation(const std::filesystem::path& file, const std::string& text)
{
    std::size_t columns = 0, cells = 1, row = 1;
    bool quoted = false, rowHasText = false;
    auto endRow = [&]
    {
        // A blank line is skipped without being counted, so the row number in a message counts
        // rows with content, not lines of the file.
        if (!rowHasText && cells == 1)
            return;
        if (row == 1)
        {
            columns = cells;
            if (columns < 3)
                throw PackError(file,
                                "the header has fewer than three columns (key, description, standard text)");
        }
        else if (cells != columns)
            throw PackError(file, "row " + std::to_string(row) + " has " + std::to_string(cells) +
                                      " cells where the header has " + std::to_string(columns));
        ++row;
    };
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quoted)
        {
            // Inside quotes a doubled quote stands for one quote character and both are stepped
            // over; a single one closes the cell. Commas and line breaks in between never reach
            // the counting below.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        // An opening quote marks the row as having content, so a line of just "" is a row of one
        // cell, not a blank line. Carriage returns are ignored further down, so blank lines ending
        // in CR LF still count as blank.
        if (c == '"')
            quoted = rowHasText = true;
        else if (c == ',')
            ++cells, rowHasText = true;
        else if (c == '\n')
        {
            endRow();
            cells = 1, rowHasText = false;
        }
        else if (c != '\r')
            rowHasText = true;
    }
    if (quoted)
        throw PackError(file, "a quoted cell is not closed");
    // Closes a last row that has no line break. After a final line break the counters are already
    // reset and this does nothing.
    endRow();
    // `row` is still 1 when nothing but blank lines was found. A wholly empty text passes as a
    // table without rows.
    if (row == 1 && !text.empty())
        throw PackError(file, "the table has no header row");
}

} // namespace quillmere::pack
