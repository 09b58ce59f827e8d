/*
 * Tests reading the story index and catalogue from JSON and deciding which episodes can be played.
 * An episode's validity depends on the current language, taken from a port that a fake answers,
 * and on the minimum Vesk version in its Android entry. A story's validity in turn depends on its
 * episodes, in order. Further tests cover title fallback, ad modes, asset sizes and the neighbours
 * of an episode.
 */
#include "core/catalogue/episode_assets.h"
#include "core/catalogue/index.h"
#include "core/config/item_catalogue.h"
#include "core/core_types.h"
#include "engine/base/port.h"
#include "engine/reflect/json.h"
#include "support/assert_value.h"
#include "support/fakes/fake_current_language.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace core_tests
{
namespace
{

using engine::Json;
using quillmere::Index;

class IndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::RegisterCoreTypesOnce();
        engine::Port<quillmere::CurrentLanguage>::Connect(&language);
    }
    // One test disconnects the language itself, so this can run a second time for the same object.
    void TearDown() override { engine::Port<quillmere::CurrentLanguage>::Disconnect(&language); }

    // With android false the episode gets no platform entry, and the minimum passed in is dropped.
    static quillmere::Episode EpisodeWith(std::vector<std::string> languages,
                                          std::optional<std::string> minimum, bool android = true)
    {
        quillmere::Episode episode;
        episode.Id = "e1";
        episode.Title.Set("en", "Pilot");
        episode.Languages = std::move(languages);
        if (android)
            episode.Info.Set("android").MinimumVeskVersion = std::move(minimum);
        return episode;
    }

    testing_support::FakeCurrentLanguage language;
};

TEST_F(IndexTest, EpisodeValidity)
{
    struct Case
    {
        std::vector<std::string> languages;
        std::optional<std::string> minimum;
        bool android;
        bool valid;
    } cases[] = {
        {{}, std::nullopt, true, false},          {{"hi"}, std::nullopt, true, false},
        {{"hi", "en"}, std::nullopt, true, true}, {{"en"}, "1.13.2", true, true},
        {{"en"}, "1.13.3.0", true, true},         {{"en"}, "9.0", false, true},
    };
    for (const auto& test : cases)
    {
        const auto episode = EpisodeWith(test.languages, test.minimum, test.android);
        EXPECT_EQ(Index::IsValidEpisode(&episode), test.valid) << test.minimum.value_or("-");
    }
}

TEST_F(IndexTest, TooNewOrMalformedVersionsAreInvalidAndLogged)
{
    testing_support::ExpectErrorLine("[Index.IsValidEpisode]");
    const auto newer = EpisodeWith({"en"}, "1.14.0");
    EXPECT_FALSE(Index::IsValidEpisode(&newer));
    EXPECT_TRUE(testing_support::Logged(
        "Episode with ID 'e1 (Pilot)' ([en, Pilot]) is not valid. This episode's bundles require a player "
        "capable of "
        "supporting Vesk 1.14.0 features, but this player only supports Vesk 1.13.3"));

    // These have an empty middle part, an empty last part, and a number too large for 32 bits.
    // Each makes the episode invalid instead of counting as no minimum.
    for (const char* malformed : {"1..3", "1.13.", "99999999999.1"})
    {
        const auto episode = EpisodeWith({"en"}, malformed);
        EXPECT_FALSE(Index::IsValidEpisode(&episode)) << malformed;
    }
}

TEST_F(IndexTest, NoLanguageYetMakesEveryEpisodeInvalid)
{
    // This episode has a listed language and no minimum version, so the lost language is the only
    // reason for it to be refused.
    engine::Port<quillmere::CurrentLanguage>::Disconnect(&language);
    const auto episode = EpisodeWith({"en"}, std::nullopt);
    EXPECT_FALSE(Index::IsValidEpisode(&episode));
    EXPECT_FALSE(Index::IsValidEpisode(nullptr));
}

TEST_F(IndexTest, ReadsTheIndexAndChoosesValidStories)
{
    testing_support::ExpectErrorLine("malformed minimum Vesk version");
    const auto index = Json::Read<Index>(R"({
        "Categories": [{"Id": "romance", "Title": {"en": "Romance", "hi": "Prem"}}],
        "Stories": [
            {"Id": "s1", "FutureEpisodes": 2, "Episodes": [
                {"Id": "a", "Title": {"en": "A"}, "Languages": ["en"],
                 "Price": {"currency": "GM", "amount": null},
                 "Info": {"android": {"MinimumVeskVersion": "1.13.1",
                                      "Sizes": {"android-intro": "10", "android-main": "20"}}}},
                {"Id": "b", "Languages": ["en"], "Ads": 0},
                {"Id": "c", "Languages": ["en"], "Info": {"android": {"MinimumVeskVersion": "x..y"}}}]},
            {"Id": "s2", "Episodes": [{"Id": "d", "Languages": ["hi"]}, {"Id": "e", "Languages": ["en"]}]},
            {"Id": "s3", "Episodes": []}
        ]})",
                                         "data/index.json");
    ASSERT_HAS_VALUE(index);
    const auto valid = index->GetValidStories();
    // Story s2 is left out although its second episode is valid, and s3 because it has no
    // episodes.
    ASSERT_EQ(valid.size(), 1u);
    const auto& story = *valid[0];
    EXPECT_EQ(story.Id, "s1");
    // The result is the end of the unbroken run of valid episodes from the start. In s1, a and b
    // are valid and c has a malformed version, giving 1; in s2 the first episode already fails,
    // giving -1 even though the next is valid.
    EXPECT_EQ(Index::LatestValidEpisodeIndex(&story), 1);
    EXPECT_EQ(Index::LatestValidEpisodeIndex(&index->Stories[1]), -1);

    const auto& first = story.Episodes[0];
    // Episode a has no Ads key and allows both modes, while b says 0 and has no banner, so a
    // missing key and a zero mean different things.
    EXPECT_TRUE(first.HasAdMode(quillmere::AdMode::Interstitial));
    EXPECT_TRUE(first.HasAdMode(quillmere::AdMode::Banner));
    EXPECT_FALSE(story.Episodes[1].HasAdMode(quillmere::AdMode::Banner));
    ASSERT_HAS_VALUE(first.Price);
    // A null amount leaves the price in place with no amount, so code must check both before using
    // the number.
    EXPECT_FALSE(first.Price->Amount.has_value());

    const auto files = quillmere::Files::From(*first.Info.Find("android"));
    ASSERT_HAS_VALUE(files);
    EXPECT_EQ(files->intro, "10");
    EXPECT_TRUE(files->main);
    EXPECT_FALSE(files->main1 || files->main2 || files->main3);

    // The title is looked up by the language at the time of the call, so a change applies without
    // reading the index again. Arabic has no title here and falls back to English.
    language.tag = "hi";
    EXPECT_EQ(index->Categories[0].GetTitle(), "Prem");
    language.tag = "ar";
    EXPECT_EQ(index->Categories[0].GetTitle(), "Romance");
}

TEST_F(IndexTest, EpisodeNeighboursCountAnnouncedEpisodes)
{
    quillmere::Story story;
    story.Episodes.resize(2);
    story.FutureEpisodes = 1;
    // This equals the story's own episodes in every value, yet is not found among them: episodes
    // are matched by address, not by id. Its next episode is the first one, as if it stood just
    // before the list.
    const quillmere::Episode stranger;
    EXPECT_EQ(story.GetNextEpisode(&story.Episodes[0]), &story.Episodes[1]);
    EXPECT_EQ(story.GetNextEpisode(&story.Episodes[1]), nullptr);
    EXPECT_EQ(story.GetNextEpisode(&stranger), &story.Episodes[0]);
    EXPECT_EQ(story.GetPreviousEpisode(&story.Episodes[0]), nullptr);
    EXPECT_EQ(story.GetPreviousEpisode(&stranger), nullptr);
    // The last episode has no next one even while another is announced, but it counts as final
    // only once FutureEpisodes is 0.
    EXPECT_FALSE(story.IsFinalEpisode(&story.Episodes[1]));
    story.FutureEpisodes = 0;
    EXPECT_TRUE(story.IsFinalEpisode(&story.Episodes[1]));
}

TEST_F(IndexTest, ChunkInfoAndCatalogueRead)
{
    const auto chunk = Json::Read<quillmere::ChunkInfo>(
        R"({"Id": "main", "AssetSetTag": "set", "EpisodeGameplayInfo": {"TotalCheckpoints": 4}})",
        "chunk.json");
    ASSERT_HAS_VALUE(chunk);
    EXPECT_EQ(chunk->EpisodeGameplayInfo.TotalCheckpoints, 4);
    const auto catalogue = Json::Read<quillmere::Catalogue>(
        R"({"Items": [{"ItemId": "dailyreward", "Bundle": {"Currencies": {"GM": 5}}, "Price": {"GM": 0}}]})",
        "data/catalogue.json");
    ASSERT_HAS_VALUE(catalogue);
    // Find() gives a pointer, null for an unknown id, so a caller must check it. The 5 comes from
    // the bundle, not from the price of 0 in the same currency.
    EXPECT_EQ(*catalogue->Find("dailyreward")->Bundle.Currencies.Find("GM"), 5);
    EXPECT_EQ(catalogue->Find("missing"), nullptr);
}

} // namespace
} // namespace core_tests
