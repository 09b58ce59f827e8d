/*
 * Stands in for what the homepage reads from elsewhere: stories and categories, reading progress,
 * posters, adverts, the current language and the reader's preferences. The fakes keep their
 * answers in public fields, which a test sets before the code under test asks and reads afterwards
 * to see what was asked. Poster requests and the interstitial can be left open, so that a test
 * decides when they finish. The base test plugs the language and preferences into their ports and
 * owns the data manager from which the homepage takes its index; adverts are connected by the
 * tests that need them.
 */
#pragma once

#include "core/catalogue/index.h"
#include "core/catalogue/raw_sprite.h"
#include "core/config/data_manager.h"
#include "core/ports/current_language.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/port.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "shell/homepage/shelf_posters.h"
#include "shell/homepage/shelf_rules.h"
#include "shell/ports/homepage_ads.h"
#include "shell/shell_fixture.h"
#include "support/fakes/fake_current_language.h"
#include "support/fakes/fake_user_data_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace shell_tests
{

using quillmere::Category;
using quillmere::Story;

// The story gets exactly one episode, named after it: "dragon" yields "dragon-1". The languages go
// to the episode, not the story, so a story offered only in Hindi is made by passing {"hi"} while
// its title is still set under "en".
inline Story MakeStory(const std::string& id, const std::string& english, std::vector<std::string> categories,
                       std::vector<std::string> languages = {"en"})
{
    Story story;
    story.Id = id;
    story.Title.Set("en", english);
    story.Categories = std::move(categories);
    quillmere::Episode episode;
    episode.Id = id + "-1";
    episode.Languages = std::move(languages);
    story.Episodes.push_back(episode);
    return story;
}

// Without a sort argument SortMethod stays unset, which differs from an empty string.
inline Category MakeCategory(const std::string& id, const std::string& english,
                             std::optional<std::string> sort = std::nullopt)
{
    Category category;
    category.Id = id;
    category.Title.Set("en", english);
    category.SortMethod = std::move(sort);
    return category;
}

// Progress by story id; initialised unless told otherwise.
class FakeShelfProgress final : public quillmere::ShelfProgress
{
public:
    // A story counts as started by merely having an entry here, even a default one; finishing it
    // is a separate flag. lastPlayed is in seconds after the clock's epoch, so small numbers such
    // as 4 and 9 are enough to order stories.
    struct Entry
    {
        bool finished = false;
        int lastPlayed = 0;
        float fraction = 0.3f;
    };
    std::map<std::string, Entry> started;
    bool initialised = true;

    bool IsInitialised() const override { return initialised; }
    bool HasProgressForStory(const Story& story) const override { return started.contains(story.Id); }
    bool IsFinishedStory(const Story& story) const override
    {
        auto found = started.find(story.Id);
        return found != started.end() && found->second.finished;
    }
    std::chrono::system_clock::time_point GetLastPlayedStory(const Story& story) const override
    {
        auto found = started.find(story.Id);
        // A story never started gets the earliest time there is, so it sorts before even an entry
        // whose lastPlayed is 0.
        if (found == started.end())
            return std::chrono::system_clock::time_point::min();
        return std::chrono::system_clock::time_point(std::chrono::seconds(found->second.lastPlayed));
    }
    float GetStoryProgressPercentage(const Story& story) const override
    {
        auto found = started.find(story.Id);
        return found == started.end() ? 0 : found->second.fraction;
    }
};

// Posters answered when the test says so; `cached` stories count as already on disk.
class FakePosters final : public quillmere::ShelfPosters
{
public:
    // Set by the test alone: delivering a poster does not add its story here.
    std::set<std::string> cached;
    // Answers every request at once with the story's own picture.
    bool immediate = false;
    // Records bookshelf requests whether or not they are answered at once; horizontal ones are not
    // recorded here.
    std::vector<std::string> bookshelfRequests;
    // Unanswered requests in the order they came. Horizontal ones carry the prefix "horizontal:"
    // before the story id, so the two shapes of one story's poster are delivered separately.
    std::vector<std::pair<std::string, Callback>> pending;

    bool HasBookshelfPosterCached(const Story& story) const override { return cached.contains(story.Id); }
    void GetBookshelfPoster(Story& story, Callback callback) override
    {
        bookshelfRequests.push_back(story.Id);
        if (immediate)
            return callback(Poster(story.Id, false));
        pending.emplace_back(story.Id, std::move(callback));
    }
    void GetHorizontalPoster(Story& story, Callback callback) override
    {
        if (immediate)
            return callback(Poster(story.Id, true));
        pending.emplace_back("horizontal:" + story.Id, std::move(callback));
    }
    // Answers every request for `id` with a picture of its own.
    void Deliver(const std::string& id)
    {
        // The list is taken out before any callback runs, because a callback may ask for another
        // poster and so append to pending, which would invalidate a loop over it. Such new
        // requests stay for a later Deliver. The clear is needed since a moved-from vector has no
        // promised content.
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& [which, callback] : waiting)
            if (which == id)
                callback(Picture());
            else
                pending.emplace_back(which, std::move(callback));
    }
    // A poster-like picture: a gradient in colours of the story's own, darker towards its foot.
    static std::shared_ptr<quillmere::RawSprite> Poster(const std::string& id, bool wide)
    {
        // The hash picks one of 7 reds, 5 greens and 4 blues, so a story keeps its colours
        // throughout a run. The largest values are 0.89, 0.65 and 0.76, which keeps the byte
        // conversion below within range.
        std::size_t hash = std::hash<std::string>{}(id);
        glm::vec3 top{0.35f + (hash % 7) * 0.09f, 0.25f + (hash / 7 % 5) * 0.1f,
                      0.4f + (hash / 35 % 4) * 0.12f};
        glm::vec3 foot = top * 0.25f;
        int width = wide ? 128 : 64, height = wide ? 64 : 96;
        auto image = engine::Image::Filled(width, height, {0, 0, 0, 255});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                float t = float(y) / float(height - 1);
                // Brightest at 62% of the width and falling off to both sides, never below 0.65.
                // At x = 0 the distance 0.62 times 2.2 is 1.364, clamped to 1, which leaves 1 -
                // 0.35 = 0.65.
                float glow = 1 - std::min(1.0f, std::abs(float(x) / float(width) - 0.62f) * 2.2f) * 0.35f;
                glm::vec3 c = glm::mix(top, foot, t) * glow;
                image.Set(x, y,
                          {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255), 255});
            }
        auto texture = engine::Texture::FromImage(image);
        return std::make_shared<quillmere::ImmediateRawSprite>(engine::Rect{{0, 0}, {1, 1}}, texture);
    }
    static std::shared_ptr<quillmere::RawSprite> Picture()
    {
        auto texture = engine::Texture::Create({8, 8});
        return std::make_shared<quillmere::ImmediateRawSprite>(engine::Rect{{0, 0}, {1, 1}}, texture);
    }
};

// Adverts without a backend: the lists are handed out as set, and calls are counted or noted.
class FakeHomepageAds final : public quillmere::HomepageAds
{
public:
    // Unset means there is no advert document at all; an empty list means a document without
    // adverts. Tests cover both.
    std::optional<quillmere::HouseAdList> banners;
    std::optional<quillmere::HouseAdList> popups;
    int removedBanners = 0;
    int destroyedInterstitials = 0;
    int interstitialsShown = 0;
    bool interstitialOpen = false;
    std::vector<std::string> videos;

    std::optional<quillmere::HouseAdList> HomepageBanners() const override { return banners; }
    std::optional<quillmere::HouseAdList> HomepagePopups() const override { return popups; }
    void RemoveBanner() override { ++removedBanners; }
    void DestroyAppOpenInterstitial() override { ++destroyedInterstitials; }
    engine::Routine ShowAppOpenInterstitial() override
    {
        ++interstitialsShown;
        interstitialOpen = true;
        // The caller stays suspended until the test sets interstitialOpen back to false, which is
        // how a test closes the interstitial.
        co_await engine::WaitUntil{[this] { return !interstitialOpen; }};
    }
    void PlayVideo(const std::string& path) override { videos.push_back(path); }
};

// With picture false the advert has no ImageSprite, so a story's advert must get its picture from
// that story's poster. modalArgument repeats the id, which lets a test tell which advert a modal
// was opened for.
inline std::shared_ptr<const quillmere::HouseAd> Ad(const std::string& id, const std::string& type,
                                                    const std::string& storyId = {}, bool picture = true)
{
    auto ad = std::make_shared<quillmere::HouseAd>();
    ad->Id = id;
    ad->Type = type;
    ad->StoryId = storyId;
    if (picture)
        ad->ImageSprite = FakePosters::Picture();
    ad->modalArgument = id;
    return ad;
}

class FakePreferencesHolder final : public quillmere::PlayerPreferencesHolder
{
public:
    testing_support::FakeUserDataStore store;
    // Built from store, so it must stay declared after it: members are initialised in order of
    // declaration.
    quillmere::PlayerPreferences preferences{store};
    quillmere::PlayerPreferences* Preferences() override { return &preferences; }
};

// The shell test, offline, with a data manager holding `index`, English current, and the reader's
// preferences.
class HomepageTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        engine::Port<quillmere::CurrentLanguage>::Connect(&language);
        engine::Port<quillmere::PlayerPreferencesHolder>::Connect(&preferences);
        data = &engine::GameObject::Create("Data").AddComponent<quillmere::DataManager>();
        // Player events stay on the device: no backend is installed here.
        quillmere::InternetConnection::SetOffline();
    }
    void TearDown() override
    {
        // The ports were given the addresses of this test's own members, so they are disconnected
        // here, before those members are destroyed.
        engine::Port<quillmere::PlayerPreferencesHolder>::Disconnect(&preferences);
        engine::Port<quillmere::CurrentLanguage>::Disconnect(&language);
        ShellTest::TearDown();
    }
    // Replaces whatever index the data manager held. The returned reference lasts only as long as
    // that index is held, so don't keep it across another call.
    quillmere::Index& HoldIndex(std::vector<Category> categories, std::vector<Story> stories)
    {
        auto index = std::make_shared<quillmere::Index>();
        index->Categories = std::move(categories);
        index->Stories = std::move(stories);
        data->Index = index;
        return *index;
    }

    testing_support::FakeCurrentLanguage language;
    FakePreferencesHolder preferences;
    quillmere::DataManager* data = nullptr;
};

} // namespace shell_tests
