/*
 * Builds real atlas archives, serves them over HTTP and checks how sprites come out of the loaded
 * textures. A manifest and one ETC1 picture are packed together, downloaded under a hash and
 * unpacked into the cache, after which sprites are looked up by id and type. The second test gives
 * file names that leave the directory and expects them to be refused both by the parser and by the
 * whole download. The tools etc1tool, tar and lz4 must be installed.
 */
#include "content/atlas/loading.h"
#include "content_fixture.h"
#include "engine/io/guid.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <cstdlib>

namespace content_tests
{
namespace
{

class AtlasTest : public ContentTest
{
protected:
    // An atlas archive: one 1024 x 512 ETC1 file made by the system's etc1tool, packed by tar and lz4.
    std::string MakeAtlas(const std::string& manifest)
    {
        auto source = Folder() / ("atlas-" + engine::Guid::New());
        std::filesystem::create_directories(source);
        engine::SavePng(engine::Image::Filled(1024, 512, {30, 200, 90, 255}), source / "bin.png");
        auto encode = "etc1tool '" + (source / "bin.png").string() + "' --encode -o '" +
                      (source / "bin0.pkm").string() + "' > /dev/null";
        EXPECT_EQ(std::system(encode.c_str()), 0);
        // The PNG is only the encoder's input; tar packs the whole folder, so it would otherwise
        // end up in the archive.
        std::filesystem::remove(source / "bin.png");
        engine::Files::WriteAtomic(source / "manifest.json", manifest);
        auto archive = Folder() / (engine::Guid::New() + ".tar.lz4");
        auto pack = "tar -C '" + source.string() + "' -cf - . | lz4 -q -z - '" + archive.string() + "'";
        EXPECT_EQ(std::system(pack.c_str()), 0);
        return *engine::Files::ReadAll(archive);
    }

    // Runs the download to its end and returns the loader, or null when none was handed over. The
    // flag is only ever set to true, so the caller must start it at false.
    std::shared_ptr<quillmere::TextureLoader> Get(const std::string& hash, bool* failed = nullptr)
    {
        std::shared_ptr<quillmere::TextureLoader> loader;
        Run(quillmere::Loading::GetTextures(
            "textures-bookshelf", hash, server.Url("/atlas.tar.lz4"),
            [&](auto got) { loader = std::move(got); },
            [&](const std::string&)
            {
                if (failed)
                    *failed = true;
            },
            {}));
        return loader;
    }

    static constexpr const char* Manifest =
        R"([{"id":"b0","filename":"bin0.pkm","width":1024,"height":512,"rects":[
            {"id":"s1","type":"bookshelf","rect":{"x":0,"y":0,"width":10,"height":10}},
            {"id":"s1","type":"bookshelf","rect":{"x":0,"y":0,"width":256,"height":128}},
            {"id":"s2","type":"horizontal","rect":{"x":512,"y":256,"width":512,"height":256}}]}])";
};

TEST_F(AtlasTest, SpritesShareTheirAtlasTextureAndKeepTheLaterRectangle)
{
    server.ServeFile("/atlas.tar.lz4", MakeAtlas(Manifest));
    auto loader = Get("a1");
    ASSERT_TRUE(loader);
    EXPECT_TRUE(cache->IsCached("textures-bookshelf", "a1"));
    auto first = loader->GetSprite("s1", "bookshelf");
    auto second = loader->GetSprite("s2", "horizontal");
    ASSERT_TRUE(first && second);
    // Of the two rectangles listed for s1 the later, 256 x 128, counts: 256 / 1024 and 128 / 512
    // are both 0.25. The earlier 10 x 10 one would give about 0.01 and 0.02. Its y of 0 stays 0,
    // so rectangles are not flipped vertically.
    EXPECT_EQ(first->UvRect(), engine::Rect::FromSize({0, 0}, {0.25f, 0.25f}));
    EXPECT_EQ(second->UvRect(), engine::Rect::FromSize({0.5f, 0.5f}, {0.5f, 0.5f}));
    EXPECT_EQ(first->Texture(), second->Texture());
    EXPECT_EQ(first->Texture()->Format(), engine::TextureFormat::Etc1);
    auto pixel = first->Texture()->ReadPixels().pixels;
    // ETC1 is lossy, so the green of 200 may come back slightly off.
    EXPECT_NEAR(pixel[1], 200, 12);

    loader->Clear();
    EXPECT_EQ(loader->LoadedTextureCount(), 0u);
    // A sprite handed out earlier outlives the clearing: asking for its texture loads it again,
    // which brings the count from 0 back to 1.
    EXPECT_TRUE(first->Texture());
    EXPECT_EQ(loader->LoadedTextureCount(), 1u);

    // From the cache the second time, with no request.
    EXPECT_TRUE(Get("a1"));
    EXPECT_EQ(Requests("/atlas.tar.lz4"), 1);

    testing_support::ExpectErrorLine("No texture data with id");
    EXPECT_FALSE(loader->GetSprite("s9", "bookshelf"));
    // The id s1 exists, but as a bookshelf; id and type have to match together.
    EXPECT_FALSE(loader->GetSprite("s1", "horizontal"));
}

TEST_F(AtlasTest, AManifestNamingAFileOutsideTheDirectoryIsRefused)
{
    // The last name enters a folder and then climbs two levels, ending one above the start, so
    // looking for a leading ".." would not be enough.
    for (auto name : {"../../manifest.json", "/etc/passwd", "a/../../x"})
    {
        std::string error;
        auto text =
            std::string(R"([{"id":"b","filename":")") + name + R"(","width":4,"height":4,"rects":[]}])";
        EXPECT_FALSE(quillmere::TextureLoader::ParseManifest(text, error)) << name;
    }
    testing_support::ExpectErrorLine("");
    server.ServeFile(
        "/atlas.tar.lz4",
        MakeAtlas(R"([{"id":"b","filename":"../../../manifest.json","width":4,"height":4,"rects":[]}])"));
    bool failed = false;
    EXPECT_FALSE(Get("a1", &failed));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(cache->IsCached("textures-bookshelf"));
    EXPECT_EQ(Requests("/atlas.tar.lz4"), 2); // tried twice in all
}

} // namespace
} // namespace content_tests
