/*
 * Packs the fixture catalogue, serves it from local test services and reads it back with the app's
 * own readers, so packer and app are held to the same formats. SetUp leaves the packed root on
 * disk and its config and index in memory, and the tests go on from these. They check the
 * documents and their hashes, the sprites of the poster atlas, and an episode downloaded through
 * the content API, whose chunks are then deserialized. The server's address must be known before
 * packing, because it is written into the packed config.
 */
#include "archives.h"
#include "content/atlas/texture_loader.h"
#include "content/episode/content_api.h"
#include "content/episode/episode_chunks.h"
#include "core/catalogue/index.h"
#include "core/config/config.h"
#include "core/config/item_catalogue.h"
#include "engine/io/archive.h"
#include "engine/io/asset_bundle.h"
#include "engine/reflect/json.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "episode_fixture.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"
#include "packer.h"
#include "support/assert_value.h"
#include "text/language/language.h"
#include "text/register_text_types.h"

#include <nlohmann/json.hpp>

namespace pack_tests
{
namespace
{
using namespace quillmere;

// A file that cannot be read is recorded as a failure, but the caller goes on with an empty
// string.
std::string ReadText(const std::filesystem::path& path)
{
    auto bytes = engine::Files::ReadAll(path);
    EXPECT_TRUE(bytes) << path;
    return bytes ? *bytes : std::string();
}

// Every {"Uri", "Hash"} of a document names a file of the root whose SHA-256 is the hash.
void ExpectResourcesMatch(const std::filesystem::path& root, const nlohmann::json& node, int& seen)
{
    // Both keys must be present for an object to count; one with only a "Uri" is not checked.
    if (node.is_object() && node.contains("Uri") && node.contains("Hash"))
    {
        const std::string uri = node["Uri"];
        EXPECT_EQ(pack::Sha256(ReadText(root / uri)), node["Hash"].get<std::string>()) << uri;
        // Counted so that the caller can tell a full document from one in which no resource was
        // found.
        ++seen;
    }
    // Goes on into the children of matched objects too, so resources are found at any depth.
    // Strings, numbers and other plain values end the descent.
    if (node.is_structured())
        for (const auto& child : node)
            ExpectResourcesMatch(root, child, seen);
}

// The fixture catalogue packed and served by the local services, then read the way the app reads it.
class PackedRootTest : public content_tests::EpisodeTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since packing needs its folder and the address of its content
        // server.
        EpisodeTest::SetUp();
        // A function's static is initialised once per process, so the shared registry gets the
        // text types once, however many tests run.
        static const bool registered = []
        {
            RegisterTextTypes(engine::Registry::Default());
            return true;
        }();
        (void)registered;
        PackAndServe(PACK_FIXTURE, Folder() / "packed");
    }

    void PackAndServe(const std::filesystem::path& source, const std::filesystem::path& packed)
    {
        root = packed;
        // Resource names such as "data/index.json" have no leading slash, so the address has to
        // end in one.
        pack::Pack({source, root, ContentUrl() + "/"});
        ServeRoot(root, root / "data/catalogue.json");
        auto readConfig = engine::Json::Read<Config>(ReadText(root / "config.json"), "config.json");
        // When SetUp made the call, a failed ASSERT also keeps the test body from running; when a
        // test made it, only this method ends.
        ASSERT_HAS_VALUE(readConfig);
        config = std::move(*readConfig);
        auto readIndex = engine::Json::Read<Index>(ReadText(root / "data/index.json"), "data/index.json");
        ASSERT_HAS_VALUE(readIndex);
        index = std::move(*readIndex);
    }

    std::filesystem::path root;
    Config config;
    Index index;
};

TEST_F(PackedRootTest, StartUpDocumentsReadAndEveryHashMatchesItsFile)
{
    EXPECT_EQ(config.RootUri, ContentUrl() + "/");
    EXPECT_EQ(config.DefaultLanguage, "en");
    EXPECT_EQ(config.ContentExpiryAge, 3);
    EXPECT_EQ(config.LoadingScreenPoster.Type, PosterType::Story);
    EXPECT_EQ(config.Index.Uri, "data/index.json");
    int resources = 0;
    for (const char* document : {"config.json", "data/index.json", "data/languages.json"})
        ExpectResourcesMatch(root, nlohmann::json::parse(ReadText(root / document)), resources);
    // Five documents and the atlas, four icons, three pictures for each of "default", "en" and "hi".
    EXPECT_EQ(resources, 6 + 4 + 3 * 3);

    ASSERT_EQ(index.Categories.size(), 1u);
    EXPECT_EQ(index.Categories[0].Id, "mystery");
    ASSERT_EQ(index.Stories.size(), 1u);
    const Story& story = index.Stories[0];
    EXPECT_EQ(story.Id, "lighthouse");
    // Four in total although two are listed, so this number is not the length of Episodes.
    EXPECT_EQ(story.TotalEpisodes(), 4);
    EXPECT_EQ(story.ReleaseDateInt, "20261201");
    ASSERT_EQ(story.Episodes.size(), 2u);
    // The two episodes cover both kinds: the first is free, the second costs 15 and carries banner
    // adverts.
    EXPECT_TRUE(story.Episodes[0].IsFree);
    const auto& price = story.Episodes[1].Price;
    ASSERT_HAS_VALUE(price);
    EXPECT_EQ(price->Amount, 15);
    EXPECT_EQ(story.Episodes[1].Ads, AdMode::Banner);
    // The order counts as well as the names: intro comes before main.
    EXPECT_EQ(EpisodeChunks::Of(story.Episodes[0]).ids, (std::vector<std::string>{"intro", "main"}));
    EXPECT_EQ(EpisodeChunks::Of(story.Episodes[1]).ids, (std::vector<std::string>{"intro", "main"}));
    // A language's own poster has its own file; the others share the story's.
    EXPECT_EQ(story.Posters.Find("hi")->Bookshelf.Uri, "content/posters/lighthouse/bookshelf.hi.png");
    EXPECT_EQ(story.Posters.Find("en")->Bookshelf.Uri, "content/posters/lighthouse/bookshelf.png");
    // Only the bookshelf picture differs for hi, so the horizontal one must be the same file in
    // both languages.
    EXPECT_EQ(story.Posters.Find("hi")->Horizontal.Uri, story.Posters.Find("en")->Horizontal.Uri);

    auto languages = ReadLanguages(ReadText(root / "data/languages.json"), "data/languages.json");
    ASSERT_HAS_VALUE(languages);
    ASSERT_EQ(languages->size(), 2u);
    EXPECT_EQ((*languages)[1]->Icon.Uri, "ui/hi.png");
    auto strings = ReadUiStrings(ReadText(root / "data/ui-languages.json"), "data/ui-languages.json");
    ASSERT_HAS_VALUE(strings);
    EXPECT_EQ(strings->at("hi").at("play"), "खेलें");
    auto items =
        engine::Json::Read<quillmere::Catalogue>(ReadText(root / "data/catalogue.json"), "catalogue");
    ASSERT_HAS_VALUE(items);
    EXPECT_NE(items->Find("dailyreward"), nullptr);
    const auto ads = nlohmann::json::parse(ReadText(root / "data/ads.json"));
    // Adverts have a root address of their own, the ads folder below the content root.
    EXPECT_EQ(ads["RootUri"].get<std::string>(), ContentUrl() + "/ads/");
    // The hash stands under "ImageHash" here and not under "Hash", so ExpectResourcesMatch would
    // pass over it and it is compared by hand.
    EXPECT_EQ(pack::Sha256(ReadText(root / "ads/spring.png")),
              ads["HomepageBanner"]["Ads"][0]["ImageHash"].get<std::string>());
}

TEST_F(PackedRootTest, PosterAtlasLoadsItsSprites)
{
    const auto folder = Folder() / "atlas";
    // Unpacks straight from the packed root, without the server, so a failure here lies in the
    // archive or its name and not in a download.
    ASSERT_TRUE(
        engine::Archive::ExtractTarLz4(root / config.Textures.Find("bookshelf")->Android.Uri, folder));
    TextureLoader loader(folder);
    // The result is an error when there is one, so false means that loading worked.
    ASSERT_FALSE(loader.LoadTextureData(folder));
    for (const char* type : {"bookshelf", "horizontal"})
    {
        auto sprite = loader.GetSprite("lighthouse", type);
        ASSERT_HAS_VALUE(sprite) << type;
        ASSERT_TRUE(sprite->Texture()) << type;
        // UV coordinates run from 0 to 1 across the texture, so each picture has to take up more
        // than a fifth of its width.
        EXPECT_GT(sprite->UvRect().Width(), 0.2f) << type;
    }
    // Both sprites have to come out of the same texture; one texture for each would give 2.
    EXPECT_EQ(loader.LoadedTextureCount(), 1u);
}

TEST_F(PackedRootTest, EpisodeDownloadsThroughTheContentApiAndItsChunksDeserialize)
{
    const Story& story = index.Stories[0];
    const Episode& episode = story.Episodes[0];
    std::vector<std::shared_ptr<EpisodeAssets>> chunks;
    bool table = false;
    int errors = 0;
    auto loading = api->GetEpisodeContent(story, episode, nullptr, nullptr, nullptr, TaskProgressMode::Both);
    // Declared after chunks, table and errors and so destroyed before them, as the callbacks write
    // to those locals.
    std::vector<engine::Subscription> subscriptions;
    subscriptions.push_back(loading->LocalisationLoaded.Subscribe([&](bool) { table = true; }));
    for (auto* event : {&loading->IntroAssetsLoaded, &loading->MainAssetsLoaded})
        subscriptions.push_back(
            event->Subscribe([&](const ContentApi::Chunk& chunk) { chunks.push_back(chunk); }));
    subscriptions.push_back(loading->Error.Subscribe([&] { ++errors; }));
    // An error ends the wait too, so a failed download shows at once in the check of errors and
    // not after a long wait for chunks.
    RunUntil([&] { return chunks.size() == 2 || errors > 0; });
    ASSERT_EQ(errors, 0);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_TRUE(table);
    // The table has to arrive byte for byte as it stands in the source.
    EXPECT_EQ(chunks[0]->Localization,
              ReadText(std::string(PACK_FIXTURE) + "/stories/lighthouse/episodes/ep1/localisation.csv"));
    const auto& introInfo = chunks[0]->ChunkInfo;
    ASSERT_HAS_VALUE(introInfo);
    // chunks is filled in the order of arrival, so finding the intro at index 0 also shows that it
    // came before main.
    EXPECT_EQ(introInfo->Id, "intro");
    EXPECT_EQ(introInfo->EpisodeGameplayInfo.TotalCheckpoints, 3);
    const auto& mainInfo = chunks[1]->ChunkInfo;
    ASSERT_HAS_VALUE(mainInfo);
    EXPECT_EQ(mainInfo->Id, "main");

    verdel::VerdelManager::ForgetQuitting();
    // A bundle holds encoded pictures, and this tells it how to make a sprite of them. It has to
    // be registered before the loop asks for one; bytes that cannot be decoded give null.
    engine::AssetBundle::RegisterLoader<engine::Sprite>(
        [](const std::string& name, std::string bytes) -> std::shared_ptr<engine::Sprite>
        {
            auto texture = engine::Texture::FromEncoded(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), name);
            return texture ? std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(texture)) : nullptr;
        });
    // A registry of the test's own keeps the flowchart types out of the default one that SetUp
    // uses.
    engine::Registry types;
    RegisterFlowchartTypes(types);
    Deserializer deserializer(types);
    deserializer.SetEntityMapping(CommandMapping{});
    // The routines below need a component to run on, and this object has no other task.
    auto& host = engine::GameObject::Create("Host").AddComponent<engine::Component>();
    for (const auto& chunk : chunks)
    {
        const auto& info = chunk->ChunkInfo;
        ASSERT_HAS_VALUE(info);
        auto opened = engine::AssetBundle::LoadFromFile(chunk->AssetsPath);
        ASSERT_HAS_VALUE(opened) << chunk->AssetsPath;
        auto bundle = std::make_shared<ManagedAssetBundle>(*opened);
        std::optional<DeserializationResult> result;
        bool done = false;
        // Wraps the routine so that its end can be seen: the wrapper awaits the work and then sets
        // the flag. It takes its arguments as parameters, because a coroutine keeps those in its
        // own frame, while captures would live in the lambda object, which is gone after this
        // statement.
        host.StartRoutine(
            [](engine::Routine work, bool* finished) -> engine::Routine
            {
                co_await std::move(work);
                *finished = true;
            }(deserializer.Deserialize(
                  {chunk->FlowchartJson, chunk->EntitiesJson, chunk->CommandMappingJson, {}, bundle},
                  [&](DeserializationResult got) { result = std::move(got); }),
              &done));
        // Waits for the routine to finish and not just for a result, since it writes to locals
        // that end with this turn of the loop.
        RunUntil([&] { return done; });
        ASSERT_HAS_VALUE(result) << info->Id;
        ASSERT_TRUE(result->InitialBlock);
        // Checked for both chunks, so each flowchart must have the variable by itself.
        EXPECT_NE(result->Flowchart->GetVariable("met"), nullptr);
        // The intro's picture gives only a view box, which sets its size.
        if (info->Id == "intro")
        {
            auto picture = bundle->AssetBundle()->LoadAsset<engine::Sprite>("bg-night");
            ASSERT_HAS_VALUE(picture);
            EXPECT_EQ(picture->texture->Width(), 108);
        }
        else
            EXPECT_EQ(*bundle->AssetBundle()->ReadBytes("note"), "a note\n");
    }
    // The manager is reached through a static function, so what it holds could otherwise carry
    // over into later tests.
    AssetBundleManager::UnloadAllAssetBundles();
}

TEST_F(PackedRootTest, AnEpisodeWithoutATranslationTableDownloadsWithAnEmptyOne)
{
    // The table is removed from a copy, because the other tests read the same fixture folder.
    const auto source = Folder() / "untranslated";
    std::filesystem::copy(PACK_FIXTURE, source, std::filesystem::copy_options::recursive);
    std::filesystem::remove(source / "stories/lighthouse/episodes/ep1/localisation.csv");
    // Packs and serves a second time, which replaces the root, config and index that SetUp made.
    PackAndServe(source, Folder() / "packed-untranslated");
    // Taken only after PackAndServe, which moves a new index in; references into the old one would
    // no longer be valid.
    const Story& story = index.Stories[0];
    const Episode& episode = story.Episodes[0];
    std::vector<std::shared_ptr<EpisodeAssets>> chunks;
    int errors = 0;
    auto loading = api->GetEpisodeContent(story, episode, nullptr, nullptr, nullptr, TaskProgressMode::Both);
    std::vector<engine::Subscription> subscriptions;
    for (auto* event : {&loading->IntroAssetsLoaded, &loading->MainAssetsLoaded})
        subscriptions.push_back(
            event->Subscribe([&](const ContentApi::Chunk& chunk) { chunks.push_back(chunk); }));
    subscriptions.push_back(loading->Error.Subscribe([&] { ++errors; }));
    RunUntil([&] { return chunks.size() == 2 || errors > 0; });
    ASSERT_EQ(errors, 0);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0]->Localization, "");
    // The empty table is still a file with a hash of its own: it is fetched and cached under its
    // path like any other and not left out.
    EXPECT_TRUE(
        cache->IsCached("content/lighthouse/" + episode.Id + "/localisation.csv", episode.LocalizationHash));
}

} // namespace
} // namespace pack_tests
