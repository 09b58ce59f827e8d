/*
 * Checks the stories and episodes of a source folder and publishes them into the content root.
 * PackStories goes through storyIds_; PackStory builds one story's record and calls PackEpisode
 * for each of its episodes, which writes the chunk archives and the localisation file. Besides
 * returning records, the methods add to stories_, atlasSprites_, posterFiles_, episodeStories_ and
 * soldEpisodes_. They read storyIds_, shelfIds_, languageTags_ and adStories_, which must be
 * filled before PackStories runs. Checks go both ways: what is listed must exist, and what lies in
 * the folders must be listed or known.
 */
#include "app_chunk_reader.h"
#include "archives.h"
#include "atlas.h"
#include "catalogue_packer.h"
#include "chunk_packer.h"
#include "pack_error.h"
#include "pictures.h"
#include "source_files.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace quillmere::pack
{
namespace fs = std::filesystem;

namespace
{
// The atlas copies are smaller: the shelves show many of them at once.
constexpr int AtlasBookshelfWidth = 240;
constexpr int AtlasHorizontalWidth = 480;
// This order fixes how chunks are packed and hashed, so reordering the names changes content
// hashes. They are also the only folder names accepted under chunks/.
const char* const ChunkIds[] = {"intro", "main", "main1", "main2"};
} // namespace

// The list and the folder are compared in full before the first story is packed, so a wrong
// listing is reported before any story's files are written. Records enter stories_ in the order of
// storyIds_.
void Packer::PackStories()
{
    const fs::path folder = source_ / "stories";
    std::set<std::string> listed;
    for (const std::string& id : storyIds_)
    {
        RequireId(source_ / "catalogue.json", id, "the story id");
        // Pictures go to content/posters/ plus the story id, and episodes to content/ plus the
        // story id, so a story called "posters" would write into the pictures' folder.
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
            throw PackError(source_ / "ads" / "ads.json",
                            std::string("the ad '")
                                .append(ad)
                                .append("' names the story '")
                                .append(story)
                                .append("', which the catalogue does not publish"));
}

// Returns the story's record; on the way it writes the video and pictures, adds two atlas sprites
// and packs the episodes. `used` gathers the names that belong in the folder and must be complete
// before the folder is compared with it.
Json Packer::PackStory(const fs::path& folder, const std::string& id)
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
    // "2024-03-09" becomes "20240309". An absent date leaves both texts empty, and both are
    // published so.
    for (char c : releaseDate)
        if (c != '-')
            releaseNumber += c;
    // The length is tested before positions 4 and 7 are read. Ten characters with eight left after
    // the dashes are dropped means there are no dashes but those two. The test is of the form, not
    // of the calendar.
    if (!releaseDate.empty() &&
        (releaseDate.size() != 10 || releaseDate[4] != '-' || releaseDate[7] != '-' ||
         releaseNumber.size() != 8 || !std::all_of(releaseNumber.begin(), releaseNumber.end(), ::isdigit)))
        throw PackError(file, "\"ReleaseDate\" '" + releaseDate + "' is not YYYY-MM-DD");
    const Json futureEpisodes = story.value("FutureEpisodes", Json(0));
    if (!futureEpisodes.is_number_integer() || futureEpisodes.get<int>() < 0)
        throw PackError(file, "\"FutureEpisodes\" is not a whole number of at least 0");

    Json posters = Json::object();
    const bool showVideo = story.value("ShowVideo", false);
    Json video;
    // A video that is there is published whatever "ShowVideo" says; the setting adds the demand
    // that the file exists.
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
    // Builds the pictures' entry for one language, with a suffix such as ".de", or the default
    // with an empty one. Poster and banner fall back to the plain picture separately, so a
    // language may bring just one of them. The argument of value_or is evaluated in any case, so
    // the plain poster and banner are required even where a language has its own.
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
            // Null marks a URI not yet published, so a shared picture is rendered and written
            // once. With a poster.de.svg, "de" gets bookshelf.de.png; a language without its own
            // poster reuses the record of bookshelf.png.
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
    // This call also marks the plain poster and banner as used, which the languages would not do
    // if each had its own.
    posters["default"] = entryFor("");
    for (const std::string& tag : languageTags_)
        posters[tag] = entryFor("." + tag);
    atlasSprites_.push_back(
        {id, "bookshelf", LoadPicture(NeedPicture(folder, "poster"), AtlasBookshelfWidth)});
    atlasSprites_.push_back(
        {id, "horizontal", LoadPicture(NeedPicture(folder, "banner"), AtlasHorizontalWidth)});
    // Has to follow the entryFor calls, which fill `used`. A poster for a tag outside
    // languageTags_ is never looked up, so it is refused here.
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
        // episodeStories_ is kept across stories. A repeat within this story was caught just
        // above, so a failed emplace means that another story has the id, and `at` points to that
        // story's entry.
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

// An absent or null value gives null, which callers can tell from an amount of 0. The result is
// rebuilt from the two keys, so extra keys in the source are not published.
Json Packer::Currency(const fs::path& file, const Json& episode, const char* key)
{
    auto found = episode.find(key);
    if (found == episode.end() || found->is_null())
        return nullptr;
    if (!found->is_object() || !found->contains("currency") || !(*found)["currency"].is_string() ||
        !found->contains("amount") || !(*found)["amount"].is_number_integer() ||
        (*found)["amount"].get<int>() < 0)
        throw PackError(file,
                        std::string("\"") + key + "\" is not {\"currency\": text, \"amount\": whole number}");
    return {{"currency", (*found)["currency"]}, {"amount", (*found)["amount"]}};
}

// Checks the settings and the folder's contents, packs and writes the chunks and the localisation,
// then builds the record from the resulting sizes and hashes. Besides the returned record, a
// shorter one goes into soldEpisodes_.
Json Packer::PackEpisode(const fs::path& folder, const std::string& storyId, const std::string& id)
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
    // value() falls back only when the key is absent, so a null "IsFree" is refused and not taken
    // as false.
    const Json isFree = episode.value("IsFree", Json(false));
    if (!isFree.is_boolean())
        throw PackError(file, "\"IsFree\" is not true or false");
    const Json price = Currency(file, episode, "Price");
    // A free episode may still carry a price, which is then published as well.
    if (!isFree.get<bool>() && price.is_null())
        throw PackError(file, "an episode that is not free has a \"Price\"");
    const Json ads = episode.value("Ads", Json(3));
    if (!ads.is_number_integer() || ads.get<int>() < 0 || ads.get<int>() > 3)
        throw PackError(file, "\"Ads\" is not 0, 1, 2 or 3");
    const std::string minimum = Text(file, episode, "MinimumVeskVersion");
    // "1.12.3" and "12" pass; ".5", "1." and "1..2" do not. Empty text is let through first, since
    // front() and back() need a character.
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
    // Play starts in the intro and goes on in "main"; the app waits for both.
    for (const char* required : {"intro", "main"})
        if (!fs::is_directory(chunks / required))
            throw PackError(chunks / required,
                            std::string("the episode's ") + required + " chunk is missing");
    if (fs::is_directory(chunks / "main2") && !fs::is_directory(chunks / "main1"))
        throw PackError(chunks / "main2", "main2 is given without main1");
    const std::string prefix = "content/" + storyId + "/" + id + "/";
    Json sizes = Json::object();
    std::string chunkHashes;
    AppChunkReader reader;
    for (const char* chunk : ChunkIds)
    {
        if (!fs::is_directory(chunks / chunk))
            continue;
        const PackedChunk packed = PackChunk(chunks / chunk, chunk, reader);
        Write(prefix + chunk + ".tar.lz4", packed.archive);
        // The size is that of the compressed archive in bytes, as text: an intro of 2048 bytes
        // gives "android-intro" the value "2048".
        sizes[std::string("android-") + chunk] = std::to_string(packed.archive.size());
        // The episode's content hash is taken over these hashes joined in ChunkIds order, so a
        // change in one chunk's archive changes it. An absent optional chunk adds nothing.
        chunkHashes += Sha256(packed.archive);
    }
    std::string localisation;
    if (fs::exists(folder / "localisation.csv"))
    {
        localisation = ReadBytes(folder / "localisation.csv");
        CheckLocalisation(folder / "localisation.csv", localisation);
    }
    // Written even when the source has no such file: the published one is then empty, and
    // LocalizationHash is the hash of empty text.
    Write(prefix + "localisation.csv", localisation);

    Json info = Json::object();
    if (!minimum.empty())
        info["MinimumVeskVersion"] = minimum;
    info["Sizes"] = sizes;
    Json record = {{"Id", id},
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
    // The price has other key names here: "Currency" and "Amount", where the episode's record has
    // "currency" and "amount". Without a price the key is left out, while the record holds null.
    Json sold = {{"Id", id}, {"StoryId", storyId}, {"IsFree", isFree}};
    if (!price.is_null())
        sold["Price"] = {{"Currency", price["currency"]}, {"Amount", price["amount"]}};
    soldEpisodes_.push_back(sold);
    return record;
}

} // namespace quillmere::pack
