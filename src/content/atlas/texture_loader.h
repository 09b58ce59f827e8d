#pragma once

#include "content/atlas/raw_sprite.h"
#include "engine/routine/routine.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

struct TextureRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct TextureData
{
    std::string id;
    std::string type;
    TextureRect rect;
};

// One atlas file of the directory and the sprites in it.
struct TextureBinData
{
    std::string id;
    // A name inside the atlas directory.
    std::string filename;
    int width = 0;
    int height = 0;
    std::vector<TextureData> rects;
};

class TextureLoader;

// A sprite of an atlas: its file's texture is loaded on first read (again after Clear), and its rectangle
// computed once.
class DeferredRawSprite : public RawSprite
{
public:
    DeferredRawSprite(TextureLoader& loader, TextureData data) : loader_(loader), data_(std::move(data)) {}
    engine::Rect UvRect() const override;
    std::shared_ptr<engine::Texture> Texture() const override;

private:
    TextureLoader& loader_;
    TextureData data_;
    mutable std::weak_ptr<engine::Texture> texture_;
    mutable std::optional<engine::Rect> uvRect_;
};

// A cached texture-atlas directory: "manifest.json" (an array of atlas files with named rectangles) and
// ETC1 atlas files, whose last (width / 4) * (height / 4) * 8 bytes are the picture's blocks. Sprites are
// handed out by id and type; each atlas file is uploaded once, however many sprites show it.
class TextureLoader
{
public:
    using ErrorCallback = std::function<void(const std::string&)>;

    explicit TextureLoader(std::filesystem::path directory);
    ~TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // Reads the directory's manifest; completes in its first step.
    engine::Routine InitFromDisk(ErrorCallback error);
    // Downloads the atlas archive into the directory, then reads the manifest.
    engine::Routine InitByDownload(std::string address, ErrorCallback error,
                                   std::function<void(float)> progress);

    // Null, with an error line, for an id or a type the manifest lacks.
    std::shared_ptr<DeferredRawSprite> GetSprite(const std::string& id, const std::string& type);
    // The texture of the rectangle's atlas file; null (with an error line) when it cannot be read.
    std::shared_ptr<engine::Texture> LoadTexture(const TextureData& data);
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& filename, int width, int height);
    // Reads the manifest into the maps; an error text when it cannot.
    std::optional<std::string> LoadTextureData(const std::filesystem::path& directory);
    // Releases every loaded atlas texture.
    void Clear();
    void Dispose() { Clear(); }

    // Refuses a damaged manifest: not an array of records, a name that would leave the directory, or a size
    // that is not a positive multiple of 4 up to 8192.
    static std::optional<std::vector<TextureBinData>> ParseManifest(std::string_view text,
                                                                    std::string& error);
    static bool IsSafeFileName(const std::string& filename);

    const std::filesystem::path& Directory() const { return textureDirectory_; }
    std::size_t LoadedTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
    std::map<std::string, std::map<std::string, TextureData>> dataById_;
    // By the rectangle's id and type.
    std::map<std::pair<std::string, std::string>, TextureBinData> binByData_;
    std::filesystem::path textureDirectory_;
};

} // namespace quillmere
