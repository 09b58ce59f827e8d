/*
 * Tests how the house ads' document is fetched, decoded and held, against a local content server.
 * Serve puts up the JSON, GetAds runs the loader's routine to its end, and the outcome is read
 * from the AdsInfo that the DataManager holds. Filling story banners with posters is a separate
 * step, ConnectAdContent, which needs both the held ads and the index. The tests also cover a
 * failed fetch, a document without sections and a config that names no document.
 */
#include "ads/house/ads_info.h"
#include "ads/house/house_ads_loader.h"
#include "ads/register_ads_types.h"
#include "content/atlas/raw_sprite.h"
#include "content_fixture.h"
#include "core/catalogue/index.h"
#include "core/config/data_manager.h"
#include "engine/base/port.h"
#include "engine/reflect/json.h"
#include "engine/render/image.h"
#include "support/fakes/fake_current_language.h"
#include "support/log_watch.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ads_tests
{
namespace
{
using namespace quillmere;

// Reads in binary mode so the video's bytes arrive unchanged. A file that can't be opened gives an
// empty string, not an error.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The house ads fetched from a loopback content server through the cache.
class HouseAdsLoaderTest : public content_tests::ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // SetUp runs for each test but the types are registered once per process; the comma
        // expression turns the call into a value that the static can hold.
        static const bool registered = (RegisterAdsTypes(engine::Registry::Default()), true);
        (void)registered;
        data = &engine::GameObject::Create("Core").AddComponent<DataManager>();
        data->Config = std::make_shared<Config>();
        data->Config->RootUri = server.Url("/");
        // Relative to RootUri, so it must agree with the path that Serve uses.
        data->Config->Ads.Uri = "data/ads.json";
        loader = &engine::GameObject::Create("HouseAds").AddComponent<HouseAdsLoader>();
        engine::Port<CurrentLanguage>::Connect(&language);
        // A real encoded PNG, so that decoding it can yield a texture. The media's file names
        // follow the banners' Ids: a1 gets a1.png and a3 gets a3.mp4.
        auto png = engine::EncodePng(engine::Image::Filled(16, 8, {255, 122, 99, 255}));
        server.ServeFile("/ads/a1.png", std::string(png.begin(), png.end()));
        server.ServeFile("/ads/a3.mp4",
                         FileText(std::string(QM_SOURCE_DIR) + "/sample/media/monsoon-lanterns-poster.mp4"));
    }
    void TearDown() override
    {
        engine::Port<CurrentLanguage>::Disconnect(&language);
        ContentTest::TearDown();
    }

    void Serve(const std::string& document) { server.ServeFile("/data/ads.json", document); }

    // Returns when the routine has stopped, whether it succeeded or not; callers judge by what is
    // held.
    void GetAds()
    {
        auto handle = loader->StartRoutine(loader->GetAds(*data->Config));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    // Needs an AdsInfo to be held, as the pointer is dereferenced unchecked.
    std::vector<std::string> BannerIds() const
    {
        std::vector<std::string> ids;
        for (const auto& ad : data->Held<AdsInfo>()->BannerAds())
            ids.push_back(ad.Id);
        return ids;
    }

    DataManager* data = nullptr;
    HouseAdsLoader* loader = nullptr;
    testing_support::FakeCurrentLanguage language;
};

TEST_F(HouseAdsLoaderTest, TheBannersGetTheirMediaAndAContentBannerWithoutAStoryIsDropped)
{
    Serve(R"({"RootUri": ")" + server.Url("/ads/") + R"(", "HomepageBanner": {"Ads": [
        {"Id": "a1", "Type": "uri", "Image": true, "ImageHash": "1"},
        {"Id": "a2", "Type": "content"},
        {"Id": "a3", "Type": "content", "StoryId": "s1", "video": true, "VideoHash": "7"},
        {"Id": "a4", "Type": "story", "StoryId": "s1"}]},
      "HomepagePopup": {"Ads": [{"Id": "p1", "Type": "text-notice", "Image": true}]}})");
    GetAds();
    ASSERT_NE(data->Held<AdsInfo>(), nullptr);
    // a2 is dropped for want of a StoryId, so the later banners move up: index 1 is a3 and index 2
    // is a4.
    EXPECT_EQ(BannerIds(), (std::vector<std::string>{"a1", "a3", "a4"}));
    const auto& banners = data->Held<AdsInfo>()->BannerAds();
    ASSERT_NE(banners[0].ImageSprite, nullptr);
    EXPECT_NE(banners[0].ImageSprite->Texture(), nullptr);
    // The clip's address is by now a file on disk, not the server's URL.
    EXPECT_TRUE(std::filesystem::is_regular_file(banners[1].videoClipUrl)) << banners[1].videoClipUrl;
    // a4 asks for no image of its own, so it stays without a sprite until its story is connected
    // below.
    EXPECT_EQ(banners[2].ImageSprite, nullptr);
    // Popups get no media of their own.
    EXPECT_EQ(Requests("/ads/p1.png"), 0);
    EXPECT_EQ(data->Held<AdsInfo>()->PopupAds().size(), 1u);

    // A "story" banner takes its story's horizontal poster once that is loaded.
    auto index = std::make_shared<Index>();
    Story story;
    story.Id = "s1";
    // a1's sprite doubles as the poster, so the check after connecting can compare pointers.
    auto poster = banners[0].ImageSprite;
    StoryPosters posters;
    posters.HorizontalSprite = poster;
    story.Posters.Set("en", posters);
    index->Stories.push_back(story);
    data->Index = index;
    HouseAdsLoader::ConnectAdContent();
    EXPECT_EQ(data->Held<AdsInfo>()->BannerAds()[2].ImageSprite, poster);

    // A failed fetch of a newer document keeps the one held.
    testing_support::ExpectErrorLine("missing.json");
    data->Config->Ads.Hash = "2";
    data->Config->Ads.Uri = "data/missing.json";
    // Kept to show that the very same object survives the failed fetch, not merely an equal one.
    auto held = data->Held<AdsInfo>();
    GetAds();
    EXPECT_EQ(data->Held<AdsInfo>(), held);
}

TEST_F(HouseAdsLoaderTest, ADocumentWithoutBannersOrPopupsHoldsNone)
{
    // Nothing held yet: connecting does nothing.
    HouseAdsLoader::ConnectAdContent();
    Serve(R"({"RootUri": ")" + server.Url("/ads/") + R"("})");
    GetAds();
    auto ads = data->Held<AdsInfo>();
    // A document with no sections is still held; its accessors then give empty lists, and
    // connecting content to it must cope with that.
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->HomepageBanner.has_value());
    EXPECT_TRUE(ads->BannerAds().empty());
    EXPECT_TRUE(ads->PopupAds().empty());
    HouseAdsLoader::ConnectAdContent();
}

TEST_F(HouseAdsLoaderTest, AConfigWithoutAnAdsDocumentAsksForNothingAndHoldsNone)
{
    // With no document named, the loader must not even contact the server.
    data->Config->Ads = {};
    GetAds();
    EXPECT_EQ(data->Held<AdsInfo>(), nullptr);
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
} // namespace ads_tests
