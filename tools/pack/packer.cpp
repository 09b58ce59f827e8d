#include "packer.h"

#include "app_readers.h"
#include "archives.h"
#include "atlas.h"
#include "chunk_packer.h"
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
namespace fs = std::filesystem;

// Widths of the published posters; heights follow each picture's proportions.
constexpr int BookshelfWidth = 360;
constexpr int HorizontalWidth = 1080;
constexpr int FullSizeWidth = 1080;
// The atlas copies are smaller: the shelves show many of them at once.
constexpr int AtlasBookshelfWidth = 240;
constexpr int AtlasHorizontalWidth = 480;
const char* const ChunkIds[] = {"intro", "main", "main1", "main2"};

Json Resource(const std::string& uri, const std::string& bytes)
{
    return {{"Uri", uri}, {"Hash", Sha256(bytes)}};
}

class Packer
{
public:
    Packer(const PackOptions& options, fs::path staging)
        : source_(options.source),
          staging_(std::move(staging)),
          rootUri_(options.rootUri)
    {
    }

    void Run()
    {
        ReadCatalogue();
        PackLanguages();
        PackAds();
        PackAvatars();
        PackStories();
        PackAtlas();
        WriteDocuments();
    }

private:
    void Write(const std::string& relative, const std::string& bytes)
    {
        const fs::path path = staging_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        if (!out.flush())
            throw PackError(path, "cannot be written");
    }

    std::string WriteJson(const std::string& relative, const Json& document)
    {
        std::string text = document.dump(2) + "\n";
        Write(relative, text);
        return text;
    }

    void ReadCatalogue()
    {
        const fs::path file = source_ / "catalogue.json";
        for (const fs::path& entry : Entries(source_))
        {
            static const std::set<std::string> known = {
                "catalogue.json", "languages", "ads", "avatars", "stories", "splash.svg", "splash.png"};
            if (!known.contains(entry.filename().string()))
                throw PackError(entry, "not part of a catalogue's source (catalogue.json, languages/, ads/, "
                                       "avatars/, stories/, splash.svg)");
        }
        catalogue_ = ReadJson(file);
        if (!catalogue_.is_object())
            throw PackError(file, "the catalogue is not a JSON object");
        AllowKeys(file, catalogue_,
                  {"RootUri", "DefaultLanguage", "Shelves", "Stories", "Items", "InitialVirtualCurrency",
                   "Settings"});
        rootUri_ = rootUri_ ? *rootUri_ : Text(file, catalogue_, "RootUri", true);
        if (!(rootUri_->starts_with("http://") || rootUri_->starts_with("https://")) ||
            !rootUri_->ends_with("/"))
            throw PackError(file,
                            "the root address '" + *rootUri_ + "' is not an http(s) address ending in '/'");
        defaultLanguage_ = Text(file, catalogue_, "DefaultLanguage", true);
        storyIds_ = Texts(file, catalogue_, "Stories");
        if (storyIds_.empty())
            throw PackError(file, "\"Stories\" lists no story");
        if (auto items = catalogue_.find("Items"); items != catalogue_.end() && !items->is_array())
            throw PackError(file, "\"Items\" is not an array");
        for (const Json& item : catalogue_.value("Items", Json::array()))
            if (!item.is_object() || !item.contains("ItemId") || !item["ItemId"].is_string())
                throw PackError(file, "an item of \"Items\" has no \"ItemId\" text");
        if (auto settings = catalogue_.find("Settings"); settings != catalogue_.end())
        {
            if (!settings->is_object())
                throw PackError(file, "\"Settings\" is not an object");
            AllowKeys(file, *settings,
                      {"LinkUris", "AutoplayInterval", "ContentExpiryAge", "OnboardingAudioEnabled",
                       "PfScriptRevision", "MinAndroidBuildNumber", "MinAndroidOptionalBuildNumber",
                       "LoadingScreenPoster", "QuickStartDefault", "QuickStartFilterGroups"});
        }
    }

    void ReadShelves()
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
                throw PackError(file, "the shelf '" + id + "' sorts by '" + sort +
                                          "' (release-date, episode-started, finish-rate, id)");
            shelves_.push_back({{"Id", id},
                                {"Title", LanguageTexts(file, shelf, "Title", languageTags_, true, true)},
                                {"SortMethod", sort.empty() ? "id" : sort}});
        }
    }

    void PackLanguages()
    {
        const fs::path folder = source_ / "languages";
        const fs::path listFile = folder / "languages.json";
        Json list = ReadJson(listFile);
        if (!list.is_array() || list.empty())
            throw PackError(listFile, "the language list is not an array of at least one language");
        std::set<std::string> icons;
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
            for (const Json& style : language.value("Styles", Json::array()))
                if (!style.is_object() || !styleTags.insert(style.value("Tag", "")).second)
                    throw PackError(listFile, "the language '" + tag + "' repeats the style '" +
                                                  (style.is_object() ? style.value("Tag", "") : "") + "'");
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
        for (const auto& [tag, table] : strings.items())
        {
            if (!languageTags_.contains(tag))
                throw PackError(stringsFile, "the table '" + tag + "' is of no language of languages.json");
            if (!table.is_object() ||
                std::any_of(table.begin(), table.end(), [](const Json& text) { return !text.is_string(); }))
                throw PackError(stringsFile, "the table '" + tag + "' is not an object of key to text");
        }
        languagesDocument_ = WriteJson("data/languages.json", list);
        stringsDocument_ = WriteJson("data/ui-languages.json", strings);
        ReadShelves();
    }

    void PackAds()
    {
        const fs::path folder = source_ / "ads";
        if (!fs::exists(folder))
            return;
        const fs::path file = folder / "ads.json";
        Json ads = ReadJson(file);
        if (!ads.is_object())
            throw PackError(file, "the house ads are not a JSON object");
        AllowKeys(file, ads, {"HomepageBanner", "HomepagePopup", "Facebook", "FacebookIOS"});
        ads["RootUri"] = *rootUri_ + "ads/";
        std::set<std::string> used = {"ads.json"};
        static const std::set<std::string> types = {"content", "story",          "uri",
                                                    "link",    "noninteractive", "text-notice"};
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
                    throw PackError(file, "the ad '" + id + "' has the type '" + type +
                                              "' (content, story, uri, link, noninteractive, text-notice)");
                if ((type == "content" || type == "story") && !ad.value("StoryId", "").empty())
                    adStories_.emplace_back(id, ad["StoryId"].get<std::string>());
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
        Json ordered = {{"RootUri", ads["RootUri"]}};
        for (const auto& [key, value] : ads.items())
            if (key != "RootUri")
                ordered[key] = value;
        adsDocument_ = WriteJson("data/ads.json", ordered);
    }

    // Pictures of other readers that the backend may hand out as their avatars: each served as it is.
    void PackAvatars()
    {
        const fs::path folder = source_ / "avatars";
        if (!fs::exists(folder))
            return;
        std::set<std::string> written;
        for (const fs::path& entry : Entries(folder))
        {
            const std::string extension = entry.extension().string();
            const std::string stem = entry.stem().string();
            if (!fs::is_regular_file(entry) || (extension != ".svg" && extension != ".png"))
                throw PackError(entry, "an avatar is an .svg or a .png file");
            RequireId(entry, stem, "the avatar's name");
            if (!written.insert(stem).second)
                throw PackError(entry, "both " + stem + ".png and " + stem + ".svg are given");
            Write("avatars/" + stem + ".png", EncodePng(LoadPicture(entry)));
        }
    }

    void PackStories()
    {
        const fs::path folder = source_ / "stories";
        std::set<std::string> listed;
        for (const std::string& id : storyIds_)
        {
            RequireId(source_ / "catalogue.json", id, "the story id");
            if (id == "posters")
                throw PackError(source_ / "catalogue.json",
                                "the story id 'posters' is taken by the posters' folder");
            if (!listed.insert(id).second)
                throw PackError(source_ / "catalogue.json", "the story '" + id + "' is listed twice");
            if (!fs::is_directory(folder / id))
                throw PackError(folder / id, "the story's folder is missing");
        }
        for (const fs::path& entry : Entries(folder))
            if (!listed.contains(entry.filename().string()))
                throw PackError(entry, "the story is not listed in catalogue.json's \"Stories\"");
        for (const std::string& id : storyIds_)
            stories_.push_back(PackStory(folder / id, id));
        for (const auto& [ad, story] : adStories_)
            if (!listed.contains(story))
                throw PackError(source_ / "ads" / "ads.json", "the ad '" + ad + "' names the story '" +
                                                                  story +
                                                                  "', which the catalogue does not publish");
    }

    Json PackStory(const fs::path& folder, const std::string& id)
    {
        const fs::path file = folder / "story.json";
        const Json story = ReadJson(file);
        if (!story.is_object())
            throw PackError(file, "the story is not a JSON object");
        AllowKeys(file, story,
                  {"Title", "Description", "Shelves", "Status", "Episodes", "FutureEpisodes", "ReleaseDate",
                   "FinishRate", "EpisodeStart", "ShowVideo"});
        std::set<std::string> used = {"story.json", "episodes"};
        const std::vector<std::string> shelves = Texts(file, story, "Shelves");
        for (const std::string& shelf : shelves)
            if (!shelfIds_.contains(shelf))
                throw PackError(file, "the shelf '" + shelf + "' is not one of catalogue.json's \"Shelves\"");
        const std::string releaseDate = Text(file, story, "ReleaseDate");
        std::string releaseNumber;
        for (char c : releaseDate)
            if (c != '-')
                releaseNumber += c;
        if (!releaseDate.empty() && (releaseDate.size() != 10 || releaseDate[4] != '-' ||
                                     releaseDate[7] != '-' || releaseNumber.size() != 8 ||
                                     !std::all_of(releaseNumber.begin(), releaseNumber.end(), ::isdigit)))
            throw PackError(file, "\"ReleaseDate\" '" + releaseDate + "' is not YYYY-MM-DD");
        const Json futureEpisodes = story.value("FutureEpisodes", Json(0));
        if (!futureEpisodes.is_number_integer() || futureEpisodes.get<int>() < 0)
            throw PackError(file, "\"FutureEpisodes\" is not a whole number of at least 0");

        Json posters = Json::object();
        const bool showVideo = story.value("ShowVideo", false);
        Json video;
        if (fs::exists(folder / "video.mp4"))
        {
            const std::string bytes = ReadBytes(folder / "video.mp4");
            const std::string uri = "content/posters/" + id + "/video.mp4";
            Write(uri, bytes);
            video = Resource(uri, bytes);
            used.insert("video.mp4");
        }
        else if (showVideo)
            throw PackError(folder / "video.mp4", "\"ShowVideo\" is set but the video is missing");
        auto entryFor = [&](const std::string& suffix)
        {
            const fs::path poster =
                FindPicture(folder, "poster" + suffix).value_or(NeedPicture(folder, "poster"));
            const fs::path banner =
                FindPicture(folder, "banner" + suffix).value_or(NeedPicture(folder, "banner"));
            used.insert(poster.filename().string());
            used.insert(banner.filename().string());
            Json entry = Json::object();
            auto publish = [&](const char* key, const fs::path& picture, const std::string& name, int width)
            {
                // A language's own picture gets its own file; the others share the story's.
                const bool own = !suffix.empty() && picture.stem().string().ends_with(suffix);
                const std::string uri = "content/posters/" + id + "/" + name + (own ? suffix : "") + ".png";
                auto& published = posterFiles_[uri];
                if (published.is_null())
                {
                    const std::string bytes = EncodePng(LoadPicture(picture, width));
                    Write(uri, bytes);
                    published = Resource(uri, bytes);
                }
                entry[key] = published;
            };
            publish("Bookshelf", poster, "bookshelf", BookshelfWidth);
            publish("Horizontal", banner, "horizontal", HorizontalWidth);
            publish("FullSize", poster, "full-size", FullSizeWidth);
            if (!video.is_null())
                entry["Video"] = video;
            entry["ShowVideo"] = showVideo;
            return entry;
        };
        posters["default"] = entryFor("");
        for (const std::string& tag : languageTags_)
            posters[tag] = entryFor("." + tag);
        atlasSprites_.push_back(
            {id, "bookshelf", LoadPicture(NeedPicture(folder, "poster"), AtlasBookshelfWidth)});
        atlasSprites_.push_back(
            {id, "horizontal", LoadPicture(NeedPicture(folder, "banner"), AtlasHorizontalWidth)});
        for (const fs::path& entry : Entries(folder))
            if (!used.contains(entry.filename().string()))
                throw PackError(entry, "not a file of a story (story.json, poster.svg, banner.svg, "
                                       "poster.<tag>.svg, banner.<tag>.svg, video.mp4, episodes/)");

        const std::vector<std::string> episodeIds = Texts(file, story, "Episodes");
        if (episodeIds.empty())
            throw PackError(file, "\"Episodes\" lists no episode");
        Json episodes = Json::array();
        std::set<std::string> listed;
        for (const std::string& episode : episodeIds)
        {
            RequireId(file, episode, "the episode id");
            if (!listed.insert(episode).second)
                throw PackError(file, "the episode '" + episode + "' is listed twice");
            if (auto [at, added] = episodeStories_.emplace(episode, id); !added)
                throw PackError(file, "the episode id '" + episode + "' is also an episode of the story '" +
                                          at->second + "' (episode ids are unique in a catalogue)");
            episodes.push_back(PackEpisode(folder / "episodes" / episode, id, episode));
        }
        for (const fs::path& entry : Entries(folder / "episodes"))
            if (!listed.contains(entry.filename().string()))
                throw PackError(entry, "the episode is not listed in story.json's \"Episodes\"");

        Json record = {{"Id", id},
                       {"Title", LanguageTexts(file, story, "Title", languageTags_, true, true)},
                       {"Description", LanguageTexts(file, story, "Description", languageTags_, true, true)},
                       {"Categories", shelves},
                       {"Episodes", episodes},
                       {"PostersV3", posters},
                       {"FutureEpisodes", futureEpisodes},
                       {"Status", LanguageTexts(file, story, "Status", languageTags_, false, false)},
                       {"FinishRate", Text(file, story, "FinishRate")},
                       {"EpisodeStart", Text(file, story, "EpisodeStart")},
                       {"ReleaseDate", releaseDate},
                       {"ReleaseDateInt", releaseNumber}};
        return record;
    }

    Json Currency(const fs::path& file, const Json& episode, const char* key)
    {
        auto found = episode.find(key);
        if (found == episode.end() || found->is_null())
            return nullptr;
        if (!found->is_object() || !found->contains("currency") || !(*found)["currency"].is_string() ||
            !found->contains("amount") || !(*found)["amount"].is_number_integer() ||
            (*found)["amount"].get<int>() < 0)
            throw PackError(file, std::string("\"") + key +
                                      "\" is not {\"currency\": text, \"amount\": whole number}");
        return {{"currency", (*found)["currency"]}, {"amount", (*found)["amount"]}};
    }

    Json PackEpisode(const fs::path& folder, const std::string& storyId, const std::string& id)
    {
        const fs::path file = folder / "episode.json";
        if (!fs::is_directory(folder))
            throw PackError(folder, "the episode's folder is missing");
        const Json episode = ReadJson(file);
        if (!episode.is_object())
            throw PackError(file, "the episode is not a JSON object");
        AllowKeys(
            file, episode,
            {"Title", "Description", "Languages", "IsFree", "Price", "Reward", "Ads", "MinimumVeskVersion"});
        for (const fs::path& entry : Entries(folder))
        {
            const std::string name = entry.filename().string();
            if (name != "episode.json" && name != "localisation.csv" && name != "chunks")
                throw PackError(entry, "not a file of an episode (episode.json, localisation.csv, chunks/)");
        }
        const std::vector<std::string> languages = Texts(file, episode, "Languages");
        if (languages.empty())
            throw PackError(file, "\"Languages\" lists no language");
        for (const std::string& tag : languages)
            if (!languageTags_.contains(tag))
                throw PackError(file, "the language '" + tag + "' is not offered by languages.json");
        const Json isFree = episode.value("IsFree", Json(false));
        if (!isFree.is_boolean())
            throw PackError(file, "\"IsFree\" is not true or false");
        const Json price = Currency(file, episode, "Price");
        if (!isFree.get<bool>() && price.is_null())
            throw PackError(file, "an episode that is not free has a \"Price\"");
        const Json ads = episode.value("Ads", Json(3));
        if (!ads.is_number_integer() || ads.get<int>() < 0 || ads.get<int>() > 3)
            throw PackError(file, "\"Ads\" is not 0, 1, 2 or 3");
        const std::string minimum = Text(file, episode, "MinimumVeskVersion");
        if (!minimum.empty() &&
            (minimum.front() == '.' || minimum.back() == '.' || minimum.find("..") != std::string::npos ||
             !std::all_of(minimum.begin(), minimum.end(),
                          [](unsigned char c) { return std::isdigit(c) || c == '.'; })))
            throw PackError(file, "\"MinimumVeskVersion\" '" + minimum + "' is not a dotted version");

        // Chunks, in play order.
        const fs::path chunks = folder / "chunks";
        std::set<std::string> known(std::begin(ChunkIds), std::end(ChunkIds));
        for (const fs::path& entry : Entries(chunks))
            if (!known.contains(entry.filename().string()) || !fs::is_directory(entry))
                throw PackError(entry, "not a chunk folder (intro, main, main1, main2)");
        if (!fs::is_directory(chunks / "main"))
            throw PackError(chunks / "main", "the episode's main chunk is missing");
        if (fs::is_directory(chunks / "main2") && !fs::is_directory(chunks / "main1"))
            throw PackError(chunks / "main2", "main2 is given without main1");
        const std::string prefix = "content/" + storyId + "/" + id + "/";
        Json sizes = Json::object();
        std::string chunkHashes;
        for (const char* chunk : ChunkIds)
        {
            if (!fs::is_directory(chunks / chunk))
                continue;
            const PackedChunk packed = PackChunk(chunks / chunk, chunk);
            Write(prefix + chunk + ".tar.lz4", packed.archive);
            sizes[std::string("android-") + chunk] = std::to_string(packed.archive.size());
            chunkHashes += Sha256(packed.archive);
        }
        std::string localisation;
        if (fs::exists(folder / "localisation.csv"))
        {
            localisation = ReadBytes(folder / "localisation.csv");
            CheckLocalisation(folder / "localisation.csv", localisation);
        }
        Write(prefix + "localisation.csv", localisation);

        Json info = Json::object();
        if (!minimum.empty())
            info["MinimumVeskVersion"] = minimum;
        info["Sizes"] = sizes;
        Json record = {
            {"Id", id},
            {"Title", LanguageTexts(file, episode, "Title", languageTags_, true, false)},
            {"Description", LanguageTexts(file, episode, "Description", languageTags_, false, false)},
            {"IsFree", isFree},
            {"Price", price},
            {"Reward", Currency(file, episode, "Reward")},
            {"ContentHashes", {{"android", Sha256(chunkHashes)}}},
            {"LocalizationHash", Sha256(localisation)},
            {"Languages", languages},
            {"Ads", ads},
            {"Info", {{"android", info}}}};
        Json sold = {{"Id", id}, {"StoryId", storyId}, {"IsFree", isFree}};
        if (!price.is_null())
            sold["Price"] = {{"Currency", price["currency"]}, {"Amount", price["amount"]}};
        soldEpisodes_.push_back(sold);
        return record;
    }

    void PackAtlas()
    {
        const fs::path work = staging_.parent_path() / (staging_.filename().string() + "-atlas");
        std::vector<ArchiveEntry> files = BuildAtlas(atlasSprites_, work);
        fs::remove_all(work);
        const std::string archive = TarLz4(files);
        Write("textures/bookshelf.tar.lz4", archive);
        textures_ = {{"bookshelf", {{"Android", Resource("textures/bookshelf.tar.lz4", archive)}}}};
    }

    Json LoadingScreenPoster(const Json& given)
    {
        const fs::path file = source_ / "catalogue.json";
        if (!given.is_object())
            throw PackError(file, "\"LoadingScreenPoster\" is not an object");
        const std::string type = given.value("Type", "");
        if (type == "Story")
        {
            const std::string story = Text(file, given, "StoryId", true);
            if (std::find(storyIds_.begin(), storyIds_.end(), story) == storyIds_.end())
                throw PackError(file, "the loading-screen poster names the story '" + story +
                                          "', which the catalogue does not publish");
            return {{"Type", "Story"}, {"StoryId", story}};
        }
        if (type != "Image")
            throw PackError(file, "the loading-screen poster's \"Type\" is not \"Image\" or \"Story\"");
        const std::string bytes = EncodePng(LoadPicture(NeedPicture(source_, "splash"), FullSizeWidth));
        Write("splash.png", bytes);
        return {{"Type", "Image"}, {"Image", Resource("splash.png", bytes)}};
    }

    void WriteDocuments()
    {
        const fs::path file = source_ / "catalogue.json";
        const std::string index = WriteJson(
            "data/index.json", {{"RootUri", *rootUri_}, {"Categories", shelves_}, {"Stories", stories_}});
        Json shop = {{"Items", catalogue_.value("Items", Json::array())},
                     {"InitialVirtualCurrency", catalogue_.value("InitialVirtualCurrency", Json::object())},
                     {"Episodes", soldEpisodes_}};
        const std::string catalogue = WriteJson("data/catalogue.json", shop);

        Json config = {{"RootUri", *rootUri_},
                       {"DefaultLanguage", defaultLanguage_},
                       {"Index", Resource("data/index.json", index)},
                       {"UiLanguage", Resource("data/ui-languages.json", stringsDocument_)},
                       {"Language", Resource("data/languages.json", languagesDocument_)},
                       {"Catalogue", Resource("data/catalogue.json", catalogue)},
                       {"Textures", textures_}};
        if (!adsDocument_.empty())
            config["Ads"] = Resource("data/ads.json", adsDocument_);
        const Json settings = catalogue_.value("Settings", Json::object());
        for (const auto& [key, value] : settings.items())
            config[key] = key == "LoadingScreenPoster" ? LoadingScreenPoster(value) : value;
        if (!config.contains("LoadingScreenPoster") && FindPicture(source_, "splash"))
            throw PackError(*FindPicture(source_, "splash"),
                            "no \"LoadingScreenPoster\" of type Image uses this picture");
        CheckWithAppReaders(file, WriteJson("config.json", config), index, catalogue);
    }

    fs::path source_;
    fs::path staging_;
    std::optional<std::string> rootUri_;
    Json catalogue_;
    std::string defaultLanguage_;
    std::vector<std::string> storyIds_;
    std::set<std::string> languageTags_;
    std::set<std::string> shelfIds_;
    Json shelves_ = Json::array();
    Json stories_ = Json::array();
    Json soldEpisodes_ = Json::array();
    Json textures_;
    std::map<std::string, std::string> episodeStories_;
    std::map<std::string, Json> posterFiles_;
    std::vector<std::pair<std::string, std::string>> adStories_;
    std::vector<AtlasSprite> atlasSprites_;
    std::string languagesDocument_;
    std::string stringsDocument_;
    std::string adsDocument_;
};
} // namespace

void Pack(const PackOptions& options)
{
    if (!fs::is_directory(options.source))
        throw PackError(options.source, "the source folder is missing");
    const fs::path source = fs::weakly_canonical(options.source);
    const fs::path out = fs::weakly_canonical(options.out);
    if (out == source ||
        std::mismatch(source.begin(), source.end(), out.begin(), out.end()).first == source.end())
        throw PackError(options.out, "the content root may not lie inside the source folder");
    // Only a content root (or nothing) is replaced: a mistyped OUT must not cost someone a folder.
    if (fs::exists(out) && !(fs::is_directory(out) && (fs::is_empty(out) || fs::exists(out / "config.json"))))
        throw PackError(options.out, "exists and is not a content root (no config.json); it is left alone");
    const fs::path staging = out.parent_path() / ("." + out.filename().string() + ".packing");
    fs::remove_all(staging);
    fs::create_directories(staging);
    try
    {
        Packer(options, staging).Run();
    }
    catch (...)
    {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        fs::remove_all(staging.string() + "-atlas", ignored);
        throw;
    }
    fs::remove_all(out);
    fs::rename(staging, out);
}

} // namespace quillmere::pack
