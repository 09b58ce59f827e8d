/*
 * Tests the popup ad's modal: what it shows for a picture, a text notice or neither, and what a
 * tap does for each type of ad. The modal takes its ad from the modal framework's arguments when
 * it is enabled, so the tests set the arguments first and then switch it on. Taps are judged by
 * the fake screens' records and by the addresses the system service was asked to open. A second,
 * parameterized suite photographs the popup and the video modal's waiting views in three languages
 * and looks for clipped text.
 */
#include "ads/house/ads_info.h"
#include "ads/house/popup_ad_modal.h"
#include "ads/video/video_ads_manager.h"
#include "ads_views_fixture.h"
#include "content/atlas/raw_sprite.h"
#include "core/catalogue/index.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "support/fakes/fake_current_language.h"
#include "support/log_watch.h"

namespace ads_tests
{
namespace
{
using namespace quillmere;

// A dusk-coloured picture for an ad, from coral at the top to ink at the bottom.
std::shared_ptr<RawSprite> Picture()
{
    engine::Image image = engine::Image::Filled(270, 270, {0, 0, 0, 255});
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            // Runs from 0 in the top row to 269/270 in the last, so red falls from 255 to 55,
            // green from 122 to 32 and blue from 99 to 59. The values stay within 0 to 255, which
            // the casts to a byte need.
            const float t = float(y) / float(image.height);
            image.Set(
                x, y,
                {std::uint8_t(255 - 200 * t), std::uint8_t(122 - 90 * t), std::uint8_t(99 - 40 * t), 255});
        }
    return std::make_shared<ImmediateRawSprite>(engine::Rect{{0, 0}, {1, 1}},
                                                engine::Texture::FromImage(image));
}

// The Id is built before the type is moved from, so the two assignments can't be swapped; "uri"
// gives "ad-uri".
Ad MakeAd(std::string type)
{
    Ad ad;
    ad.Id = "ad-" + type;
    ad.Type = std::move(type);
    return ad;
}

// Keeps one popup for the whole test and shows it one ad after another, so anything left over from
// the previous ad comes to light.
class PopupAdTest : public AdsViewTest
{
protected:
    PopupAdModal& Open(Ad ad)
    {
        // Built on the first call and reused later, so a reference from an earlier Open stays
        // good.
        auto& modal = popup ? *popup : PopupAdModal::Build(View(PopupAdModal::Tag));
        popup = &modal;
        // The arguments come after this call because opening over a showing modal clears them.
        screens.Open(PopupAdModal::Tag);
        screens.arguments = {std::move(ad)};
        // Switching off and on makes the modal read its arguments afresh, even if it was already
        // enabled.
        modal.SetEnabled(false);
        modal.SetEnabled(true);
        RunFrames(2);
        return modal;
    }

    // Holds an index with the single story "monsoon", so that any other StoryId is one the index
    // lacks. Also connects the language port, which TearDown releases.
    void HoldIndex()
    {
        auto index = std::make_shared<Index>();
        Story story;
        story.Id = "monsoon";
        story.Title.Set("en", "Monsoon Lanterns");
        Episode episode;
        episode.Id = "e1";
        episode.Languages = {"en"};
        story.Episodes.push_back(episode);
        index->Stories.push_back(story);
        data->Index = index;
        engine::Port<CurrentLanguage>::Connect(&language);
    }
    void TearDown() override
    {
        engine::Port<CurrentLanguage>::Disconnect(&language);
        AdsViewTest::TearDown();
    }

    // An empty handle counts as not shown, and so does a view whose parent is inactive.
    bool Shows(const engine::Handle<engine::GameObject>& view) { return view && view->ActiveInHierarchy(); }

    PopupAdModal* popup = nullptr;
    testing_support::FakeCurrentLanguage language;
};

TEST_F(PopupAdTest, APictureOrATextNoticeShowsAndATapActsOnTheType)
{
    StartLanguage("en");
    HoldIndex();
    Ad pictured = MakeAd("content");
    pictured.StoryId = "monsoon";
    pictured.ImageSprite = Picture();
    auto& modal = Open(pictured);
    EXPECT_TRUE(Shows(modal.imageView));
    EXPECT_FALSE(Shows(modal.noticeView));
    TapButton(modal.Owner(), "AdImage");
    // Closed first, then the story's page.
    EXPECT_TRUE(screens.current.empty());
    EXPECT_EQ(screens.storyPages, std::vector<std::string>{"monsoon"});

    // The notice's texts are the document's own, even one that looks like a UI-string key.
    Ad notice = MakeAd("text-notice");
    notice.Title = "New every Friday";
    notice.Text = "__Ok";
    Open(notice);
    EXPECT_FALSE(Shows(modal.imageView));
    EXPECT_TRUE(Shows(modal.noticeView));
    EXPECT_EQ(modal.titleText->Text(), "New every Friday");
    EXPECT_EQ(modal.bodyText->Text(), "__Ok");
    TapButton(modal.Owner(), "Ok");
    EXPECT_TRUE(screens.current.empty());
    // Still the one page from the first ad: a notice's button closes the modal and leads nowhere.
    EXPECT_EQ(screens.storyPages.size(), 1u);

    Ad link = MakeAd("uri");
    link.Uri = "https://example.org/festival";
    link.ImageSprite = Picture();
    Open(link);
    TapButton(modal.Owner(), "AdImage");
    EXPECT_TRUE(screens.current.empty());
    EXPECT_EQ(system->opened, std::vector<std::string>{"https://example.org/festival"});
}

TEST_F(PopupAdTest, AStoryTheIndexLacksOnlyLogsAndNoArgumentShowsNothing)
{
    HoldIndex();
    Ad missing = MakeAd("content");
    missing.StoryId = "gone";
    missing.ImageSprite = Picture();
    auto& modal = Open(missing);
    // Announced before the tap that logs it. The story is looked up when the ad is tapped, not
    // when it opens.
    testing_support::ExpectErrorLine("Can't find story for banner ad with ID: 'gone'");
    TapButton(modal.Owner(), "AdImage");
    EXPECT_TRUE(screens.storyPages.empty());

    // Neither a picture nor a notice: an empty modal whose tap still closes it.
    Open(MakeAd("noninteractive"));
    EXPECT_FALSE(Shows(modal.imageView));
    EXPECT_FALSE(Shows(modal.noticeView));

    // Opened without an ad after one that showed a picture: the picture goes too.
    Ad pictured = MakeAd("noninteractive");
    pictured.ImageSprite = Picture();
    Open(pictured);
    ASSERT_TRUE(Shows(modal.imageView));
    testing_support::ExpectErrorLine("No argument in modal manager.");
    // Goes round the Open helper so that no ad is supplied: this call closes the pictured modal
    // and clears its arguments.
    screens.Open(PopupAdModal::Tag);
    modal.SetEnabled(false);
    modal.SetEnabled(true);
    // Checked without running a frame, so the old ad and its view must go during the enabling
    // itself.
    EXPECT_FALSE(modal.ad.has_value());
    EXPECT_FALSE(Shows(modal.imageView));
    EXPECT_FALSE(Shows(modal.noticeView));
}

// Holds a bare pointer, so the tag must outlive the tests; string literals do.
struct Language
{
    const char* tag;
};

class AdsPictures : public AdsViewTest, public testing::WithParamInterface<Language>
{
};

// The popup ad and the video modal's waiting views in one language at phone size, looked at and checked
// for clipped text.
TEST_P(AdsPictures, EveryViewFitsItsText)
{
    const std::string tag = GetParam().tag;
    StartLanguage(tag);
    // Four frames let the text be laid out, since labels not yet formatted would be skipped by the
    // clipping check. The picture's name joins both parts, as in "ads-popup-notice-hi".
    auto shot = [&](const std::string& what, engine::GameObject& root)
    {
        RunFrames(4);
        Shot("ads-" + what + "-" + tag);
        ExpectNothingClipped(root);
    };

    auto& popup = PopupAdModal::Build(View(PopupAdModal::Tag));
    Ad notice = MakeAd("text-notice");
    notice.Title = tag == "hi" ? "हर शुक्रवार नया" : tag == "ar" ? "جديد كل جمعة" : "New every Friday";
    notice.Text = tag == "hi"   ? "आपकी पसंदीदा कहानी का नया एपिसोड हर हफ़्ते आता है।"
                  : tag == "ar" ? "تصل حلقة جديدة من القصة التي تتابعها كل أسبوع."
                                : "A new episode of a story you follow arrives each week.";
    screens.arguments = {notice};
    popup.SetEnabled(true);
    shot("popup-notice", popup.Owner());
    // Switched off so that the next enabling reads the pictured ad's arguments.
    popup.SetEnabled(false);
    Ad pictured = MakeAd("noninteractive");
    pictured.ImageSprite = Picture();
    screens.arguments = {pictured};
    popup.SetEnabled(true);
    shot("popup-picture", popup.Owner());
    // The popup sits on a canvas of its own and would otherwise stay in the video modal's
    // pictures.
    popup.Owner().SetActive(false);

    auto& videoView = View(VideoAdsManager::Tag);
    auto& player = VideoAdsManager::Build(videoView);
    player.SetEnabled(true);
    player.showLoadingScreen();
    shot("video-loading", videoView.Owner());
    // Being offline keeps the retry view still for its picture, as no connection watch starts that
    // could replace it.
    InternetConnection::SetOffline();
    player.PlayVideo("");
    shot("video-retry", videoView.Owner());
}

// The tag becomes the test's suffix, as in EveryViewFitsItsText/hi, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, AdsPictures,
                         testing::Values(Language{"en"}, Language{"hi"}, Language{"ar"}),
                         [](const auto& info) { return std::string(info.param.tag); });

} // namespace
} // namespace ads_tests
