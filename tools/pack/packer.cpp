/*
 * Turns a catalogue's source folder into a content root, built in a staging folder and moved into
 * place once it is complete. Pack guards the paths and owns the staging folder; Run carries out
 * the stages, which hand ids, language tags and finished texts to one another through members.
 * Files are written as their stage produces them, and the documents refer to them by address and
 * hash. The configuration comes last because it holds the hashes of the other documents. A fault
 * in any stage is thrown up to Pack, which clears the staging folder and leaves the old root as it
 * was.
 */
#include "packer.h"

#include "app_readers.h"
#include "archives.h"
#include "atlas.h"
#include "catalogue_packer.h"
#include "pack_error.h"
#include "pictures.h"
#include "source_files.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace quillmere::pack
{
namespace fs = std::filesystem;

// `bytes` must be exactly what was written under `uri`, or the hash will not match the file;
// callers therefore pass the same string to Write and to this.
Json Resource(const std::string& uri, const std::string& bytes)
{
    return {{"Uri", uri}, {"Hash", Sha256(bytes)}};
}

// The order matters. The catalogue gives the root address and default language that the next
// stages use, the atlas packs the sprites gathered before it, and the documents need the atlas's
// address and hash. The shelves are read at the end of PackLanguages, as their titles are checked
// against its tags.
void Packer::Run()
{
    ReadCatalogue();
    PackLanguages();
    PackAds();
    PackAvatars();
    PackStories();
    PackAtlas();
    WriteDocuments();
}

void Packer::Write(const std::string& relative, const std::string& bytes)
{
    const fs::path path = staging_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // The stream buffers, so a full disk may show only at the flush. The destructor would swallow
    // that failure, and an earlier failed write keeps the stream failed until here.
    if (!out.flush())
        throw PackError(path, "cannot be written");
}

// Returns the text with its final line break, exactly as written, so that callers can hash it
// without reading the file back.
std::string Packer::WriteJson(const std::string& relative, const Json& document)
{
    std::string text = document.dump(2) + "\n";
    Write(relative, text);
    return text;
}

void Packer::ReadCatalogue()
{
    const fs::path file = source_ / "catalogue.json";
    // An unknown name stops the run, so a misspelled folder such as "avatar" is reported instead
    // of being left out of the packed root.
    for (const fs::path& entry : Entries(source_))
    {
        static const std::set<std::string> known = {"catalogue.json", "languages",  "ads",       "avatars",
                                                    "stories",        "splash.svg", "splash.png"};
        if (!known.contains(entry.filename().string()))
            throw PackError(entry, "not part of a catalogue's source (catalogue.json, languages/, ads/, "
                                   "avatars/, stories/, splash.svg)");
    }
    catalogue_ = ReadJson(file);
    if (!catalogue_.is_object())
        throw PackError(file, "the catalogue is not a JSON object");
    AllowKeys(
        file, catalogue_,
        {"RootUri", "DefaultLanguage", "Shelves", "Stories", "Items", "InitialVirtualCurrency", "Settings"});
    // A root address from the options wins, and the catalogue's "RootUri" may then be absent.
    rootUri_ = givenRootUri_ ? *givenRootUri_ : Text(file, catalogue_, "RootUri", true);
    // The closing slash is required because paths are appended directly, as in `rootUri_ +
    // "ads/"`.
    if (!(rootUri_.starts_with("http://") || rootUri_.starts_with("https://")) || !rootUri_.ends_with("/"))
        throw PackError(file, "the root address '" + rootUri_ + "' is not an http(s) address ending in '/'");
    defaultLanguage_ = Text(file, catalogue_, "DefaultLanguage", true);
    storyIds_ = Texts(file, catalogue_, "Stories");
    if (storyIds_.empty())
        throw PackError(file, "\"Stories\" lists no story");
    // The array test must come before the loop, which would otherwise walk an object's values as
    // if they were items. A missing "Items" counts as an empty list.
    if (auto items = catalogue_.find("Items"); items != catalogue_.end() && !items->is_array())
        throw PackError(file, "\"Items\" is not an array");
    for (const Json& item : catalogue_.value("Items", Json::array()))
        if (!item.is_object() || !item.contains("ItemId") || !item["ItemId"].is_string())
            throw PackError(file, "an item of \"Items\" has no \"ItemId\" text");
    if (auto settings = catalogue_.find("Settings"); settings != catalogue_.end())
    {
        if (!settings->is_object())
            throw PackError(file, "\"Settings\" is not an object");
        // WriteDocuments copies these settings into the configuration by key. The list keeps a
        // setting from overwriting one of its own entries, such as "Index" or "RootUri".
        AllowKeys(file, *settings,
                  {"LinkUris", "AutoplayInterval", "ContentExpiryAge", "OnboardingAudioEnabled",
                   "PfScriptRevision", "MinAndroidBuildNumber", "MinAndroidOptionalBuildNumber",
                   "LoadingScreenPoster", "QuickStartDefault", "QuickStartFilterGroups"});
    }
}

// Needs `languageTags_` filled, since the titles are checked against it. The result keeps the
// catalogue's order, and a missing or null "Shelves" gives an empty array.
void Packer::ReadShelves()
{
    const fs::path file = source_ / "catalogue.json";
    shelves_ = Json::array();
    auto given = catalogue_.find("Shelves");
    if (given == catalogue_.end() || given->is_null())
        return;
    if (!given->is_array())
        throw PackError(file, "\"Shelves\" is not an array");
    static const std::set<std::string> sorts = {"release-date", "episode-started", "finish-rate", "id"};
    for (const Json& shelf : *given)
    {
        if (!shelf.is_object())
            throw PackError(file, "a shelf is not an object");
        AllowKeys(file, shelf, {"Id", "Title", "SortMethod"});
        const std::string id = Text(file, shelf, "Id", true);
        RequireId(file, id, "the shelf id");
        if (!shelfIds_.insert(id).second)
            throw PackError(file, "the shelf '" + id + "' is given twice");
        const std::string sort = Text(file, shelf, "SortMethod");
        if (!sort.empty() && !sorts.contains(sort))
            throw PackError(file, std::string("the shelf '")
                                      .append(id)
                                      .append("' sorts by '")
                                      .append(sort)
                                      .append("' (release-date, episode-started, finish-rate, id)"));
        // A shelf without a sort method is written with "id", so the packed index names one for
        // each shelf.
        shelves_.push_back({{"Id", id},
                            {"Title", LanguageTexts(file, shelf, "Title", languageTags_, true, true)},
                            {"SortMethod", sort.empty() ? "id" : sort}});
    }
}

void Packer::PackLanguages()
{
    const fs::path folder = source_ / "languages";
    const fs::path listFile = folder / "languages.json";
    Json list = ReadJson(listFile);
    if (!list.is_array() || list.empty())
        throw PackError(listFile, "the language list is not an array of at least one language");
    std::set<std::string> icons;
    // Taken by reference because the icon entries are added to the language itself, and `list` is
    // what gets written.
    for (Json& language : list)
    {
        if (!language.is_object())
            throw PackError(listFile, "a language is not an object");
        const std::string tag = Text(listFile, language, "Tag", true);
        RequireId(listFile, tag, "the language tag");
        if (!languageTags_.insert(tag).second)
            throw PackError(listFile, "the language '" + tag + "' is given twice");
        if (auto styles = language.find("Styles"); styles != language.end() && !styles->is_array())
            throw PackError(listFile, "the styles of '" + tag + "' are not an array");
        std::set<std::string> styleTags;
        // A style without a "Tag" counts as having an empty one, so one such style passes and a
        // second in the same language is a repeat. The set is new for each language; two languages
        // may share a style tag.
        for (const Json& style : language.value("Styles", Json::array()))
            if (!style.is_object() || !styleTags.insert(style.value("Tag", "")).second)
                throw PackError(listFile, "the language '" + tag + "' repeats the style '" +
                                              (style.is_object() ? style.value("Tag", "") : "") + "'");
        // The tag "en" needs two pictures, "en" and "en-highlighted". They are written as
        // "ui/en.png" and "ui/en-highlighted.png", and the comparison with the bare tag decides
        // which key receives the address.
        for (const std::string& stem : {tag, tag + "-highlighted"})
        {
            const fs::path picture = NeedPicture(folder, stem);
            icons.insert(picture.filename().string());
            const std::string uri = "ui/" + stem + ".png";
            const std::string bytes = EncodePng(LoadPicture(picture));
            Write(uri, bytes);
            language[stem == tag ? "Icon" : "IconHighlighted"] = Resource(uri, bytes);
        }
    }
    if (!languageTags_.contains(defaultLanguage_))
        throw PackError(source_ / "catalogue.json",
                        "the default language '" + defaultLanguage_ + "' is not in languages.json");
    // Runs after the loop because `icons` must hold the file names actually used. A picture of a
    // language that is not listed is therefore a fault.
    for (const fs::path& entry : Entries(folder))
    {
        const std::string name = entry.filename().string();
        if (name != "languages.json" && name != "ui-strings.json" && !icons.contains(name))
            throw PackError(entry, "not a file of languages/ (languages.json, ui-strings.json, "
                                   "<tag>.svg, <tag>-highlighted.svg)");
    }
    const fs::path stringsFile = folder / "ui-strings.json";
    const Json strings = ReadJson(stringsFile);
    if (!strings.is_object())
        throw PackError(stringsFile, "the UI strings are not an object of language tag to table");
    // The check goes one way: a table needs a listed language, but a language without a table
    // passes.
    for (const auto& [tag, table] : strings.items())
    {
        if (!languageTags_.contains(tag))
            throw PackError(stringsFile, "the table '" + tag + "' is of no language of languages.json");
        if (!table.is_object() ||
            std::any_of(table.begin(), table.end(), [](const Json& text) { return !text.is_string(); }))
            throw PackError(stringsFile, "the table '" + tag + "' is not an object of key to text");
    }
    // Both texts are kept for WriteDocuments, which hashes them for the configuration.
    languagesDocument_ = WriteJson("data/languages.json", list);
    stringsDocument_ = WriteJson("data/ui-languages.json", strings);
    ReadShelves();
}

// House ads are optional. Without the folder `adsDocument_` stays empty, and WriteDocuments then
// leaves "Ads" out of the configuration.
void Packer::PackAds()
{
    const fs::path folder = source_ / "ads";
    if (!fs::exists(folder))
        return;
    const fs::path file = folder / "ads.json";
    Json ads = ReadJson(file);
    if (!ads.is_object())
        throw PackError(file, "the house ads are not a JSON object");
    AllowKeys(file, ads, {"HomepageBanner", "HomepagePopup", "Facebook", "FacebookIOS"});
    ads["RootUri"] = rootUri_ + "ads/";
    // Collects the file names that ads.json accounts for; whatever the folder holds beyond them is
    // refused after the loop.
    std::set<std::string> used = {"ads.json"};
    static const std::set<std::string> types = {"content", "story",          "uri",
                                                "link",    "noninteractive", "text-notice"};
    // These two lists are the ones gone through ad by ad. "Facebook" and "FacebookIOS" are copied
    // as given.
    for (const char* list : {"HomepageBanner", "HomepagePopup"})
    {
        if (!ads.contains(list))
            continue;
        Json& group = ads[list];
        if (!group.is_object() || !group.contains("Ads") || !group["Ads"].is_array())
            throw PackError(file, std::string("\"") + list + "\" is not {\"Ads\": [...]}");
        for (Json& ad : group["Ads"])
        {
            if (!ad.is_object())
                throw PackError(file, std::string("an ad of \"") + list + "\" is not an object");
            const std::string id = Text(file, ad, "Id", true);
            RequireId(file, id, "the ad id");
            const std::string type = Text(file, ad, "Type", true);
            if (!types.contains(type))
                throw PackError(file,
                                std::string("the ad '")
                                    .append(id)
                                    .append("' has the type '")
                                    .append(type)
                                    .append("' (content, story, uri, link, noninteractive, text-notice)"));
            // Records which story an ad points to, as a pair of ad id and story id. An ad of these
            // types with a missing or empty "StoryId" passes and is not recorded.
            if ((type == "content" || type == "story") && !ad.value("StoryId", "").empty())
                adStories_.emplace_back(id, ad["StoryId"].get<std::string>());
            // The flag asks for a picture named after the ad's id. It is written as PNG whatever
            // its source format, and the hash is taken of the encoded bytes, not of the source
            // file.
            if (ad.value("Image", false))
            {
                const fs::path picture = NeedPicture(folder, id);
                used.insert(picture.filename().string());
                const std::string bytes = EncodePng(LoadPicture(picture));
                Write("ads/" + id + ".png", bytes);
                ad["ImageHash"] = Sha256(bytes);
            }
            if (ad.value("video", false))
            {
                // Videos are copied byte for byte, so the hash is also that of the source file.
                const fs::path video = folder / (id + ".mp4");
                const std::string bytes = ReadBytes(video);
                used.insert(video.filename().string());
                Write("ads/" + id + ".mp4", bytes);
                ad["VideoHash"] = Sha256(bytes);
            }
        }
    }
    for (const fs::path& entry : Entries(folder))
        if (!used.contains(entry.filename().string()))
            throw PackError(entry, "no ad of ads.json uses this file");
    // "RootUri" was added to `ads` after its other keys were read; the copy inserts it first and
    // skips it in the loop.
    Json ordered = {{"RootUri", ads["RootUri"]}};
    for (const auto& [key, value] : ads.items())
        if (key != "RootUri")
            ordered[key] = value;
    adsDocument_ = WriteJson("data/ads.json", ordered);
}

// Pictures of other readers that the backend may hand out as their avatars: each served as it is.
void Packer::PackAvatars()
{
    const fs::path folder = source_ / "avatars";
    if (!fs::exists(folder))
        return;
    // Holds names without extension: "cat.svg" and "cat.png" would both become "avatars/cat.png",
    // and the later would overwrite the earlier.
    std::set<std::string> written;
    for (const fs::path& entry : Entries(folder))
    {
        const std::string extension = entry.extension().string();
        const std::string stem = entry.stem().string();
        if (!fs::is_regular_file(entry) || (extension != ".svg" && extension != ".png"))
            throw PackError(entry, "an avatar is an .svg or a .png file");
        RequireId(entry, stem, "the avatar's name");
        if (!written.insert(stem).second)
            throw PackError(
                entry,
                std::string("both ").append(stem).append(".png and ").append(stem).append(".svg are given"));
        // Both kinds go through LoadPicture and EncodePng, so a .png source is encoded anew
        // instead of being copied.
        Write("avatars/" + stem + ".png", EncodePng(LoadPicture(entry)));
    }
}

void Packer::PackAtlas()
{
    // The work folder lies beside the staging folder, not in it, so its files cannot end up in the
    // content root. For a staging folder ".root.packing" it is ".root.packing-atlas"; Pack removes
    // that same name after a failure, so the two must agree.
    const fs::path work = staging_.parent_path() / (staging_.filename().string() + "-atlas");
    std::vector<ArchiveEntry> files = BuildAtlas(atlasSprites_, work);
    fs::remove_all(work);
    const std::string archive = TarLz4(files);
    Write("textures/bookshelf.tar.lz4", archive);
    textures_ = {{"bookshelf", {{"Android", Resource("textures/bookshelf.tar.lz4", archive)}}}};
}

Json Packer::LoadingScreenPoster(const Json& given)
{
    const fs::path file = source_ / "catalogue.json";
    if (!given.is_object())
        throw PackError(file, "\"LoadingScreenPoster\" is not an object");
    const std::string type = given.value("Type", "");
    if (type == "Story")
    {
        const std::string story = Text(file, given, "StoryId", true);
        // Compared with the catalogue's own list of stories, so the poster cannot name a story
        // that is not published. The returned object is built anew, and other keys of `given` are
        // dropped.
        if (std::find(storyIds_.begin(), storyIds_.end(), story) == storyIds_.end())
            throw PackError(file, "the loading-screen poster names the story '" + story +
                                      "', which the catalogue does not publish");
        return {{"Type", "Story"}, {"StoryId", story}};
    }
    if (type != "Image")
        throw PackError(file, "the loading-screen poster's \"Type\" is not \"Image\" or \"Story\"");
    // The picture is scaled to the full-size width and hashed as encoded. It is written on this
    // path alone; a poster of type "Story" adds no file.
    const std::string bytes = EncodePng(LoadPicture(NeedPicture(source_, "splash"), FullSizeWidth));
    Write("splash.png", bytes);
    return {{"Type", "Image"}, {"Image", Resource("splash.png", bytes)}};
}

void Packer::WriteDocuments()
{
    const fs::path file = source_ / "catalogue.json";
    const std::string index = WriteJson(
        "data/index.json", {{"RootUri", rootUri_}, {"Categories", shelves_}, {"Stories", stories_}});
    // Missing parts are written as empty ones, so the shop document has its three keys in every
    // case.
    Json shop = {{"Items", catalogue_.value("Items", Json::array())},
                 {"InitialVirtualCurrency", catalogue_.value("InitialVirtualCurrency", Json::object())},
                 {"Episodes", soldEpisodes_}};
    const std::string catalogue = WriteJson("data/catalogue.json", shop);

    Json config = {{"RootUri", rootUri_},
                   {"DefaultLanguage", defaultLanguage_},
                   {"Index", Resource("data/index.json", index)},
                   {"UiLanguage", Resource("data/ui-languages.json", stringsDocument_)},
                   {"Language", Resource("data/languages.json", languagesDocument_)},
                   {"Catalogue", Resource("data/catalogue.json", catalogue)},
                   {"Textures", textures_}};
    if (!adsDocument_.empty())
        config["Ads"] = Resource("data/ads.json", adsDocument_);
    // The copy has a name because `items()` refers to the object it is called on; called on a
    // temporary, it would dangle during the loop.
    const Json settings = catalogue_.value("Settings", Json::object());
    // The poster is rebuilt from its setting, which may also write its picture; other settings are
    // copied as they are.
    for (const auto& [key, value] : settings.items())
        config[key] = key == "LoadingScreenPoster" ? LoadingScreenPoster(value) : value;
    // With no poster set, a splash picture would be left out of the root without notice, so it
    // stops the run.
    if (!config.contains("LoadingScreenPoster"))
        if (const auto splash = FindPicture(source_, "splash"))
            throw PackError(*splash, "no \"LoadingScreenPoster\" of type Image uses this picture");
    // Runs once the files are in the staging folder but before Pack replaces anything, so a fault
    // thrown here costs just the staging folder.
    CheckWithAppReaders(file, WriteJson("config.json", config), index, catalogue);
}

void Pack(const PackOptions& options)
{
    if (!fs::is_directory(options.source))
        throw PackError(options.source, "the source folder is missing");
    // Links and ".." are resolved so that the comparison below sees real locations. The weak form
    // also accepts an output folder that does not exist yet.
    const fs::path source = fs::weakly_canonical(options.source);
    const fs::path out = fs::weakly_canonical(options.out);
    // Paths are compared part by part: reaching the end of `source` means that `out` begins with
    // all of it. "/a/src/out" is refused, while "/a/src-out" passes, which a comparison of plain
    // text would get wrong.
    if (out == source ||
        std::mismatch(source.begin(), source.end(), out.begin(), out.end()).first == source.end())
        throw PackError(options.out, "the content root may not lie inside the source folder");
    // Only a content root (or nothing) is replaced: a mistyped OUT must not cost someone a folder.
    if (fs::exists(out) && !(fs::is_directory(out) && (fs::is_empty(out) || fs::exists(out / "config.json"))))
        throw PackError(options.out, "exists and is not a content root (no config.json); it is left alone");
    // Staging beside the output normally keeps both on one file system, which the final rename
    // needs. A folder left by an interrupted run is cleared first, so that no stale file slips
    // into the new root.
    const fs::path staging = out.parent_path() / ("." + out.filename().string() + ".packing");
    fs::remove_all(staging);
    fs::create_directories(staging);
    try
    {
        Packer(options, staging).Run();
    }
    catch (...)
    {
        // The clean-up uses the forms that report through an error code, so a failure there cannot
        // replace the fault being rethrown.
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        fs::remove_all(staging.string() + "-atlas", ignored);
        throw;
    }
    // A rename cannot replace a folder that has files in it, so the old root goes first, and not
    // before Run has returned without a fault.
    fs::remove_all(out);
    fs::rename(staging, out);
}

} // namespace quillmere::pack
