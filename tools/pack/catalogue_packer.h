#pragma once

#include "atlas.h"
#include "packer.h"
#include "source_files.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillmere::pack
{

// Widths of the published pictures; heights follow each picture's proportions.
constexpr int BookshelfWidth = 360;
constexpr int HorizontalWidth = 1080;
constexpr int FullSizeWidth = 1080;

// A packed file's address and the hash of its bytes, as the documents name the files they point to.
Json Resource(const std::string& uri, const std::string& bytes);

// One packing run: reads a catalogue's source folder stage by stage and writes the content root into the
// staging folder.
class Packer
{
public:
    Packer(const PackOptions& options, std::filesystem::path staging)
        : source_(options.source),
          staging_(std::move(staging)),
          givenRootUri_(options.rootUri)
    {
    }

    void Run();

private:
    void Write(const std::string& relative, const std::string& bytes);
    std::string WriteJson(const std::string& relative, const Json& document);
    void ReadCatalogue();
    void ReadShelves();
    void PackLanguages();
    void PackAds();
    // Pictures of other readers that the backend may hand out as their avatars: each served as it is.
    void PackAvatars();
    void PackStories();
    Json PackStory(const std::filesystem::path& folder, const std::string& id);
    Json Currency(const std::filesystem::path& file, const Json& episode, const char* key);
    Json PackEpisode(const std::filesystem::path& folder, const std::string& storyId, const std::string& id);
    void PackAtlas();
    Json LoadingScreenPoster(const Json& given);
    void WriteDocuments();

    std::filesystem::path source_;
    std::filesystem::path staging_;
    // The root address the options give, if any, and the one the packed documents name.
    std::optional<std::string> givenRootUri_;
    std::string rootUri_;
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

} // namespace quillmere::pack
