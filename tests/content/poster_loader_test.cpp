/*
 * Checks how story posters and their videos are fetched, named, cached and written back to the
 * story, using a loopback server and a fake video player. The fixture points the configured root
 * at that server and connects the fake language and player through ports, so the loader finds both
 * without being handed them. Fetch turns the loader's callback into a returned sprite by running
 * until it is called. Request counts on the server then tell a cached picture from one that was
 * fetched again.
 */
#include "content/ports/poster_video_player.h"
#include "content/posters/poster_loader.h"
#include "content_fixture.h"
#include "core/config/data_manager.h"
#include "engine/base/port.h"
#include "engine/render/image.h"
#include "support/fakes/fake_current_language.h"

namespace content_tests
{
namespace
{

using namespace quillmere;

class FakeVideoPlayer final : public PosterVideoPlayer
{
public:
    void OnVideoLoadingComplete(const std::string& storyId, const std::string& path) override
    {
        stories.push_back(storyId);
        paths.push_back(path);
        // Samples the loader's flag at the moment of the report, which shows whether it was
        // cleared before or after the player was told.
        loadingWhenTold = PosterLoader::Instance()->isVideoLoading;
    }
    std::vector<std::string> stories;
    std::vector<std::string> paths;
    // Starts as true so that a report that never comes fails the check for false.
    bool loadingWhenTold = true;
};

// The poster loader over the cache of ContentTest, with the content root on the loopback server and the
// reader's language "en".
class PosterLoaderTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        auto& data = engine::GameObject::Create("Core").AddComponent<DataManager>();
        data.Config = std::make_shared<Config>();
        // Poster addresses are relative to this root and requested below "content/":
        // "posters/s1/clip.mp4" is served as "/content/posters/s1/clip.mp4".
        data.Config->RootUri = server.Url("/");
        loader = &engine::GameObject::Create("Posters").AddComponent<PosterLoader>();
        engine::Port<CurrentLanguage>::Connect(&language);
        engine::Port<PosterVideoPlayer>::Connect(&player);
        story.Id = "s1";
        server.ServeFile("/content/posters/s1/bookshelf.png", Png());
        server.ServeFile("/content/posters/s1/horizontal.png", Png());
    }
    void TearDown() override
    {
        // The ports were given the addresses of this fixture's members, so they must let go before
        // the fixture is destroyed.
        engine::Port<CurrentLanguage>::Disconnect(&language);
        engine::Port<PosterVideoPlayer>::Disconnect(&player);
        ContentTest::TearDown();
    }

    static std::string Png()
    {
        auto bytes = engine::EncodePng(engine::Image::Filled(8, 12, {200, 40, 30, 255}));
        return {bytes.begin(), bytes.end()};
    }

    // Requests a poster and runs until it is handed over; the sprite, or none.
    std::shared_ptr<RawSprite> Fetch(bool bookshelf)
    {
        // None comes back both when the loader hands over a null sprite and when the callback is
        // not called within the limit.
        std::shared_ptr<RawSprite> got;
        bool called = false;
        auto callback = [&](std::shared_ptr<RawSprite> sprite) { got = std::move(sprite), called = true; };
        if (bookshelf)
            loader->GetStoryBookshelfPoster(story, callback, true);
        else
            loader->GetStoryHorizontalPoster(story, callback, true);
        RunUntil([&] { return called; }, 600);
        return got;
    }

    PosterLoader* loader = nullptr;
    Story story;
    testing_support::FakeCurrentLanguage language;
    FakeVideoPlayer player;
};

TEST_F(PosterLoaderTest, AnEntryWithoutAHashIsFetchedEveryTimeAndCountsAsCachedAfterARestart)
{
    // An entry with neither address nor hash: the file name falls back to "bookshelf.png", and
    // there is no hash to compare with a stored one.
    story.Posters.Set("en", {});
    EXPECT_FALSE(loader->HasStoryBookshelfPosterCached(story));
    auto first = Fetch(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(story.Posters.Find("en")->BookshelfSprite, first);
    EXPECT_NE(first->Texture(), nullptr);
    ASSERT_NE(Fetch(true), nullptr);
    // No hash matches no stored item, so the picture came twice.
    EXPECT_EQ(Requests("/content/posters/s1/bookshelf.png"), 2);
    EXPECT_TRUE(loader->HasStoryBookshelfPosterCached(story));
    // Starting the cache again plays the restart, after which the picture must still count as
    // cached.
    StartCache();
    EXPECT_TRUE(loader->HasStoryBookshelfPosterCached(story));
}

// A reload or a restart replaces the story index while a poster is on its way: the answer must not write
// into the story of the index that went.
TEST_F(PosterLoaderTest, APosterThatArrivesAfterTheIndexWasReplacedWritesNothingFreed)
{
    auto* data = DataManager::Instance();
    auto index = std::make_shared<Index>();
    // The index gets its own copy of the story, so the request below refers to memory that goes
    // when the index does.
    index->Stories.push_back(story);
    index->Stories.back().Posters.Set("en", {});
    data->Index = index;
    bool called = false;
    loader->GetStoryBookshelfPoster(
        index->Stories.back(), [&](std::shared_ptr<RawSprite>) { called = true; }, true);
    // A weak pointer lets the test watch the first index without keeping it alive.
    std::weak_ptr<Index> first = index;
    index.reset();
    // The copy is made while the first index still exists. The assignment then drops the data
    // manager's hold on it, and the temporary from lock() ends with the statement, so neither
    // keeps it alive.
    data->Index = std::make_shared<Index>(*first.lock());
    RunUntil([&] { return called; }, 600);
    EXPECT_TRUE(called);
    // Gives the finished request time to drop whatever it still holds. If anything kept the old
    // index after that, the weak pointer would not have expired.
    RunFrames(2);
    EXPECT_TRUE(first.expired());
}

TEST_F(PosterLoaderTest, FileNamesComeFromTheAddressOrTheirDefault)
{
    struct Case
    {
        const char *address, *defaultName, *expected;
    } cases[] = {{"posters/s1/wide.png", "horizontal.png", "wide.png"},
                 {"posters/s1/", "horizontal.png", "horizontal.png"},
                 {"", "bookshelf.png", "bookshelf.png"},
                 {"plain.png", "video.mp4", "plain.png"}};
    // The name is what follows the last slash, or the whole address when it has none.
    // "posters/s1/" leaves nothing after its slash, so the default is taken, as it is for an empty
    // address.
    for (const Case& c : cases)
        EXPECT_EQ(PosterLoader::GetPosterType(c.address, c.defaultName), c.expected) << c.address;

    StoryPosters posters;
    // The address ends in a slash, so the request goes to the default name "horizontal.png", which
    // SetUp serves.
    posters.Horizontal = CacheableUri("posters/s1/", "h1", false, std::nullopt);
    story.Posters.Set("en", posters);
    auto sprite = Fetch(false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(story.Posters.Find("en")->HorizontalSprite, sprite);
    ASSERT_NE(Fetch(false), nullptr);
    // With a hash the stored picture serves the second request.
    EXPECT_EQ(Requests("/content/posters/s1/horizontal.png"), 1);
    EXPECT_TRUE(player.paths.empty());
}

TEST_F(PosterLoaderTest, TheDefaultEntrysVideoIsCachedAndItsPathKeptOnTheLanguagesEntry)
{
    StoryPosters own;
    StoryPosters fallback;
    // Only the "default" entry has a video; the one for "en" has none, which forces the fallback.
    // The resulting path must still land on the "en" entry.
    fallback.ShowVideo = true;
    fallback.Video = CacheableUri("posters/s1/clip.mp4", "v9", false, std::nullopt);
    story.Posters.Set("en", own);
    story.Posters.Set("default", fallback);
    server.ServeFile("/content/posters/s1/clip.mp4", Pattern(4000));
    ASSERT_NE(Fetch(false), nullptr);
    // Fetching the poster also sets off the video, which may arrive later than the picture, hence
    // a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return !player.paths.empty(); }, 600));
    const std::string path = story.Posters.Find("en")->VideoChacheUrl;
    EXPECT_EQ(player.paths, std::vector<std::string>{path});
    EXPECT_EQ(player.stories, std::vector<std::string>{"s1"});
    EXPECT_FALSE(loader->IsVideoLoading("s1"));
    EXPECT_FALSE(player.loadingWhenTold);
    EXPECT_EQ(*engine::Files::ReadAll(path), Pattern(4000));
    EXPECT_TRUE(cache->IsCached("content/posters/s1/clip.mp4", "v9"));

    // A video that cannot be fetched leaves an empty path, and the player hears of it.
    testing_support::ExpectErrorLine("missing.mp4");
    fallback.Video = CacheableUri("posters/s1/missing.mp4", "v1", false, std::nullopt);
    // The entry is set again so that the story has the changed address.
    story.Posters.Set("default", fallback);
    loader->LoadandCachevideo(story);
    // Asked straight after the call, before any frame has run: the story must already count as
    // loading, and only that story.
    EXPECT_TRUE(loader->IsVideoLoading("s1"));
    EXPECT_FALSE(loader->IsVideoLoading("s2"));
    // The player's list still holds the first clip, so the failed video is its second report.
    ASSERT_TRUE(RunUntil([&] { return player.paths.size() == 2; }, 6000));
    EXPECT_EQ(player.paths.back(), "");
    EXPECT_EQ(story.Posters.Find("en")->VideoChacheUrl, "");
    EXPECT_FALSE(loader->isVideoLoading);
}

TEST_F(PosterLoaderTest, WithoutTheBookshelfAtlasThePostersStayUnset)
{
    story.Posters.Set("en", {});
    testing_support::ExpectErrorLine("Bookshelf texture loader is null, continuing without textures.");
    int raised = 0;
    // Counts how often the event is raised. It must stay at 0, since without the atlas no posters
    // were loaded.
    auto subscription = loader->PostersLoaded.Subscribe([&] { ++raised; });
    Run(loader->GetBookshelfPosters(DataManager::Instance()->Config));
    EXPECT_FALSE(loader->ArePostersLoaded());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(story.Posters.Find("en")->BookshelfSprite, nullptr);
}

} // namespace
} // namespace content_tests
