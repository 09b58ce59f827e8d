/*
 * Turns an atlas folder into sprites whose textures load lazily, and reads the textures of single
 * cached pictures. Either init routine runs LoadTextureData, which lets ParseManifest check the
 * whole manifest before dataById_ and binByData_ are filled. GetSprite hands out a
 * DeferredRawSprite, which calls back into LoadTexture when read; that finds the atlas file
 * through binByData_ and shares its texture through textures_. The sprites hold a plain reference
 * to the loader, so the loader must outlive them. They keep weak texture pointers, so textures_ is
 * what keeps an atlas texture alive between reads.
 */
#include "content/atlas/texture_loader.h"

#include "content/cache/cache.h"
#include "core/logging/smart_debug.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utility>

namespace quillmere
{

namespace
{
// Leaves `into` untouched on failure, so a field keeps its default. A number written as 2.0 counts
// as a non-integer and is refused, and the value is read as 64 bits first so that 3000000000 is
// caught rather than narrowed.
bool ReadInt(const nlohmann::json& object, const char* name, int& into)
{
    auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer())
        return false;
    auto value = found->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    into = static_cast<int>(value);
    return true;
}

bool ReadString(const nlohmann::json& object, const char* name, std::string& into)
{
    auto found = object.find(name);
    if (found == object.end() || !found->is_string())
        return false;
    into = found->get<std::string>();
    return true;
}
} // namespace

std::shared_ptr<engine::Texture> CachedRawSprite::Texture() const
{
    if (given_)
    {
        // The strong pointer goes to the caller and a weak one stays behind, so the texture can be
        // freed with its last user.
        auto texture = std::exchange(given_, nullptr);
        shown_ = texture;
        return texture;
    }
    if (auto texture = shown_.lock())
        return texture;
    auto* cache = Cache::Instance();
    auto texture = cache ? cache->LoadTextureFromCache(key_) : nullptr;
    // A null result leaves shown_ expired, so the next call asks the cache again.
    shown_ = texture;
    return texture;
}

engine::Rect DeferredRawSprite::UvRect() const
{
    if (!uvRect_)
    {
        auto texture = Texture();
        // The full square is returned but not stored, so a later call can still compute the real
        // rectangle once the texture loads.
        if (!texture)
            return engine::Rect::FromSize({0, 0}, {1, 1});
        auto w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        // Pixels become fractions of the texture: x 64 and width 128 in a texture 512 wide give
        // 0.125 and 0.25.
        uvRect_ = engine::Rect::FromSize(
            {static_cast<float>(data_.rect.x) / w, static_cast<float>(data_.rect.y) / h},
            {static_cast<float>(data_.rect.width) / w, static_cast<float>(data_.rect.height) / h});
    }
    return *uvRect_;
}

std::shared_ptr<engine::Texture> DeferredRawSprite::Texture() const
{
    // The loader owns atlas textures; after Clear the file is loaded anew on the next read.
    auto texture = texture_.lock();
    // As long as anyone still holds the old texture, even after Clear, lock returns that one and
    // the file is not read again.
    if (!texture)
    {
        texture = loader_.LoadTexture(data_);
        texture_ = texture;
    }
    return texture;
}

TextureLoader::TextureLoader(std::filesystem::path directory) : textureDirectory_(std::move(directory)) {}

TextureLoader::~TextureLoader()
{
    Clear();
}

bool TextureLoader::IsSafeFileName(const std::string& filename)
{
    if (filename.empty() || filename.find('\0') != std::string::npos ||
        filename.find('\\') != std::string::npos)
        return false;
    std::filesystem::path path(filename);
    if (path.has_root_path())
        return false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused; a subfolder such
    // as "pages/a" is allowed.
    for (const auto& part : path)
        if (part == ".." || part == ".")
            return false;
    return true;
}

// All or nothing: the first bad record fails the whole manifest, with `error` set.
std::optional<std::vector<TextureBinData>> TextureLoader::ParseManifest(std::string_view text,
                                                                        std::string& error)
{
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array())
    {
        error = "the manifest is not a JSON array";
        return std::nullopt;
    }
    std::vector<TextureBinData> bins;
    for (const auto& object : document)
    {
        TextureBinData bin;
        if (!object.is_object() || !ReadString(object, "filename", bin.filename) ||
            !ReadInt(object, "width", bin.width) || !ReadInt(object, "height", bin.height))
        {
            error = "an atlas record lacks its filename, width or height";
            return std::nullopt;
        }
        // The result is ignored, so a missing id is allowed and leaves an empty string.
        ReadString(object, "id", bin.id);
        if (!IsSafeFileName(bin.filename))
        {
            error = "the atlas file name '" + bin.filename + "' leaves the atlas directory";
            return std::nullopt;
        }
        // ETC1 stores blocks of 4 x 4 pixels, so a side of 510 is refused (510 % 4 is 2) while 512
        // passes.
        if (bin.width <= 0 || bin.height <= 0 || bin.width % 4 || bin.height % 4 || bin.width > 8192 ||
            bin.height > 8192)
        {
            error =
                fmt::format("the atlas '{}' claims a size of {} x {}", bin.filename, bin.width, bin.height);
            return std::nullopt;
        }
        if (auto rects = object.find("rects"); rects != object.end() && !rects->is_null())
        {
            if (!rects->is_array())
            {
                error = "the rectangles of '" + bin.filename + "' are not an array";
                return std::nullopt;
            }
            for (const auto& entry : *rects)
            {
                TextureData data;
                auto rect = entry.is_object() ? entry.find("rect") : entry.end();
                if (!entry.is_object() || !ReadString(entry, "id", data.id) || rect == entry.end() ||
                    !rect->is_object() || !ReadInt(*rect, "x", data.rect.x) ||
                    !ReadInt(*rect, "y", data.rect.y) || !ReadInt(*rect, "width", data.rect.width) ||
                    !ReadInt(*rect, "height", data.rect.height))
                {
                    error = "a rectangle of '" + bin.filename + "' lacks its id or position";
                    return std::nullopt;
                }
                ReadString(entry, "type", data.type);
                bin.rects.push_back(std::move(data));
            }
        }
        bins.push_back(std::move(bin));
    }
    return bins;
}

std::optional<std::string> TextureLoader::LoadTextureData(const std::filesystem::path& directory)
{
    auto path = directory / "manifest.json";
    auto text = engine::Files::ReadAll(path);
    if (!text)
        return text.Error();
    std::string error;
    auto bins = ParseManifest(*text, error);
    if (!bins)
        return path.string() + ": " + error;
    for (const auto& bin : *bins)
        for (const auto& data : bin.rects)
        {
            // A repeated id and type overwrites the earlier one in both maps, so the rectangle and
            // its atlas file still come from the same record.
            dataById_[data.id][data.type] = data;
            binByData_[{data.id, data.type}] = bin;
        }
    return std::nullopt;
}

engine::Routine TextureLoader::InitFromDisk(ErrorCallback error)
{
    SmartDebug::Log("Initialising texture loader from disk.");
    if (auto failed = LoadTextureData(textureDirectory_))
    {
        SmartDebug::LogError(*failed);
        if (error)
            error(*failed);
    }
    co_return;
}

// The routine ends normally on failure too; the caller learns of it through `error`.
engine::Routine TextureLoader::InitByDownload(std::string address, ErrorCallback error,
                                              std::function<void(float)> progress)
{
    SmartDebug::Log("Initialising texture loader by download.");
    auto* cache = Cache::Instance();
    // The callback below writes into this local by reference, which works because the coroutine
    // frame stays alive across the awaited download; a set value marks failure.
    std::optional<std::string> failure;
    if (!cache)
        failure = "There is no cache.";
    else
        co_await cache->DownloadTarLz(
            address, textureDirectory_, {}, [&](const std::string& why) { failure = why; }, progress);
    if (failure)
    {
        SmartDebug::LogError("Failed to download textures.");
        if (error)
            error(*failure);
        co_return;
    }
    SmartDebug::Log("Downloaded textures, initialising from disk.");
    if (auto failed = LoadTextureData(textureDirectory_))
    {
        SmartDebug::LogError(*failed);
        if (error)
            error(*failed);
    }
}

std::shared_ptr<DeferredRawSprite> TextureLoader::GetSprite(const std::string& id, const std::string& type)
{
    auto found = dataById_.find(id);
    if (found == dataById_.end())
    {
        SmartDebug::LogError("No texture data with id '" + id + "'.");
        return nullptr;
    }
    auto typed = found->second.find(type);
    if (typed == found->second.end())
    {
        SmartDebug::LogError("No texture data with id '" + id + "' has type '" + type + "'.");
        return nullptr;
    }
    return std::make_shared<DeferredRawSprite>(*this, typed->second);
}

std::shared_ptr<engine::Texture> TextureLoader::LoadTexture(const TextureData& data)
{
    auto bin = binByData_.find({data.id, data.type});
    if (bin == binByData_.end())
        return nullptr;
    // operator[] inserts a null slot for a new file; a failed load erases it again below, so a
    // later call retries and LoadedTextureCount counts real textures.
    auto& texture = textures_[bin->second.filename];
    if (!texture)
        texture = LoadTexture(bin->second.filename, bin->second.width, bin->second.height);
    if (!texture)
        textures_.erase(bin->second.filename);
    return textures_.contains(bin->second.filename) ? textures_[bin->second.filename] : nullptr;
}

std::shared_ptr<engine::Texture> TextureLoader::LoadTexture(const std::string& filename, int width,
                                                            int height)
{
    if (!IsSafeFileName(filename) || width <= 0 || height <= 0)
    {
        SmartDebug::LogError("The atlas file '" + filename + "' is refused.");
        return nullptr;
    }
    auto path = textureDirectory_ / filename;
    auto bytes = engine::Files::ReadAll(path);
    // One 8-byte block covers 4 x 4 pixels, so 1024 x 512 gives 256 * 128 * 8 = 262144 bytes.
    // Whatever precedes them is skipped: a file of 262160 bytes is read from offset 16.
    auto tail = static_cast<std::size_t>(width / 4) * static_cast<std::size_t>(height / 4) * 8;
    if (!bytes || bytes->size() < tail)
    {
        SmartDebug::LogError(bytes ? path.string() + ": the atlas file is shorter than its picture"
                                   : bytes.Error());
        return nullptr;
    }
    auto blocks =
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()) + (bytes->size() - tail), tail);
    return engine::Texture::FromEtc1(blocks, {width, height}, path.string());
}

// Drops the loader's own references; a texture still held elsewhere lives on. The lookup maps
// stay, so sprites can load again.
void TextureLoader::Clear()
{
    if (!textures_.empty())
        SmartDebug::Log(fmt::format("Releasing {} textures.", textures_.size()));
    textures_.clear();
}

} // namespace quillmere
