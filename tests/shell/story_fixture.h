#pragma once

#include "core/catalogue/index.h"
#include "core/catalogue/story.h"
#include "core/config/data_manager.h"
#include "engine/base/port.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "shell/shell_fixture.h"
#include "shell/story_page/story_page_services.h"
#include "support/fakes/fake_current_language.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace shell_tests
{

// The account, content and adverts as the story screens see them: a wallet, owned and free episodes,
// finished episodes and positions, and backend calls that answer a frame later as the test says.
class FakeStoryServices final : public quillmere::StoryPageServices
{
public:
    enum class Answer
    {
        Grant,    // success notice, the episode now owned
        Late,     // the unlock ends; the owned list, and then the success notice, come a frame later
        Refuse,   // success notice, still not owned (the backend did not unlock)
        Fail,     // failure notice
        Unusable, // neither notice
    };

    int gems = 0;
    bool gemsUpdatingFirstTime = false;
    // Episode ids, written by granted purchases as well as by tests. Free episodes are not listed
    // here unless they are added.
    std::set<std::string> owned;
    std::set<std::string> finished;
    std::map<std::string, int> positions;
    bool reloadCurrentEpisode = false;
    Answer purchaseAnswer = Answer::Grant;
    Answer multipleAnswer = Answer::Grant;
    bool advertRewarded = true;
    // Handed over as the story's wide poster when set.
    std::shared_ptr<engine::Texture> poster;

    struct Purchase
    {
        std::string episodeId;
        bool sponsored;
    };
    std::vector<Purchase> purchases;
    std::vector<std::function<void()>> late;
    std::vector<std::vector<std::string>> multiplePurchases;
    int adverts = 0;
    std::vector<std::string> loads;
    std::vector<std::string> episodeResets;
    std::vector<std::string> storyResets;
    std::vector<std::string> clips;
    std::vector<std::pair<std::string, bool>> votes;
    int reviews = 0;
    int posterRequests = 0;
    std::vector<std::string> shares;

    int Gems() const override { return gems; }
    // Access is wider than ownership. For the first episode from MakeStory, which is free, this
    // returns true while OwnsEpisode returns false until its id is in the owned set.
    bool CanAccessEpisode(const quillmere::Story&, const quillmere::Episode& episode) const override
    {
        return episode.IsFree || owned.contains(episode.Id);
    }
    bool OwnsEpisode(const quillmere::Story&, const quillmere::Episode& episode) const override
    {
        return owned.contains(episode.Id);
    }
    bool IsGemsUpdatingFirstTime() const override { return gemsUpdatingFirstTime; }
    // Returns -1 for a story without a stored position, which keeps "never started" apart from
    // index 0, the first episode.
    int GetCurrentEpisodeIndex(const quillmere::Story& story) const override
    {
        auto found = positions.find(story.Id);
        return found == positions.end() ? -1 : found->second;
    }
    bool IsFinishedEpisode(const quillmere::Episode& episode) const override
    {
        return finished.contains(episode.Id);
    }
    // Records the reset one frame after the call and reads the episode through a reference at that
    // point, so the caller's episode must still exist then. The overload for a whole story records
    // at once.
    engine::Routine ResetStoryProgress(const quillmere::Story&, const quillmere::Episode& episode) override
    {
        co_await engine::NextFrame{};
        episodeResets.push_back(episode.Id);
    }
    void ResetStoryProgress(const quillmere::Story& story) override { storyResets.push_back(story.Id); }
    // Reading clears the flag, so one request leads to one reload and a second call returns false.
    bool TakeReloadCurrentEpisode() override
    {
        const bool reload = reloadCurrentEpisode;
        reloadCurrentEpisode = false;
        return reload;
    }
    engine::Routine PurchaseContent(const quillmere::Story&, const quillmere::Episode& episode,
                                    bool sponsored, std::function<void()> succeeded,
                                    std::function<void()> failed) override
    {
        // Recorded before the wait, so a test can see the request in the frame it was made, ahead
        // of its answer.
        purchases.push_back({episode.Id, sponsored});
        co_await engine::NextFrame{};
        // The id and the callback are captured by value because the delivery runs after this
        // coroutine has ended. The failure callback is left empty, since settling a Grant does not
        // call it.
        if (purchaseAnswer == Answer::Late)
            late.push_back([this, id = episode.Id, succeeded]
                           { Settle(Answer::Grant, {id}, succeeded, {}); });
        else
            Settle(purchaseAnswer, {episode.Id}, succeeded, failed);
    }
    // Delivers the refreshed owned lists of Late answers.
    void DeliverLate()
    {
        // The list is taken out before it is run, so each answer is delivered once, and one added
        // during delivery waits for the next call.
        for (auto& deliver : std::exchange(late, {}))
            deliver();
    }
    // Gives every id the same answer. Late is deferred only by PurchaseContent: as multipleAnswer
    // it reaches Settle, which has no branch for it, so neither callback runs.
    engine::Routine PurchaseMultipleContents(std::vector<std::string> ids, std::function<void()> succeeded,
                                             std::function<void()> failed) override
    {
        multiplePurchases.push_back(ids);
        co_await engine::NextFrame{};
        Settle(multipleAnswer, ids, succeeded, failed);
    }
    engine::Routine ShowRewardedAdvert(std::function<void()> rewarded,
                                       std::function<void()> notRewarded) override
    {
        ++adverts;
        co_await engine::NextFrame{};
        (advertRewarded ? rewarded : notRewarded)();
    }
    void BeginLoad(const quillmere::Story& story, const quillmere::Episode& episode) override
    {
        loads.push_back(story.Id + "/" + episode.Id);
    }
    // Counts the request even when no poster is set. In that case the callback is not called, and
    // the screen stays as it is without a poster.
    void GetHorizontalPoster(quillmere::Story&, PosterArrived arrived) override
    {
        ++posterRequests;
        if (poster)
            arrived(poster, engine::Rect{{0, 0}, {1, 1}});
    }
    void PlayPosterVideo(quillmere::Story& story) override { shares.push_back("video:" + story.Id); }
    void Share(const quillmere::Story& story) override { shares.push_back("share:" + story.Id); }
    void ShareWhatsApp(const quillmere::Story& story) override { shares.push_back("whatsapp:" + story.Id); }
    void PlayOnboardingClip(const std::string& tag) override { clips.push_back(tag); }
    void PerformVote(const quillmere::Story&, const quillmere::Episode& episode, bool positive) override
    {
        votes.emplace_back(episode.Id, positive);
    }
    void RequestReview() override { ++reviews; }

private:
    // Ownership changes and the event is raised before the success callback, so a screen that
    // checks ownership on success finds the episode owned. Refuse calls success with the owned set
    // untouched, and Unusable passes through without a call.
    void Settle(Answer answer, const std::vector<std::string>& ids, const std::function<void()>& succeeded,
                const std::function<void()>& failed)
    {
        if (answer == Answer::Grant)
        {
            owned.insert(ids.begin(), ids.end());
            OwnContentUpdated.Raise();
        }
        if (answer == Answer::Grant || answer == Answer::Refuse)
            succeeded();
        else if (answer == Answer::Fail)
            failed();
    }
};

// Catalogue stories: `languages[i]` lists the languages of episode i; the first episode is free.
inline quillmere::Story MakeStory(const std::string& id, std::vector<std::vector<std::string>> languages,
                                  int futureEpisodes = 0)
{
    quillmere::Story story;
    story.Id = id;
    story.Title.Set("en", "The Lantern Keeper");
    story.Description.Set("en", "A lighthouse, a storm, and a letter that should never have arrived.");
    story.FutureEpisodes = futureEpisodes;
    for (std::size_t i = 0; i < languages.size(); ++i)
    {
        quillmere::Episode episode;
        // Ids count from 1 while the loop counts from 0. MakeStory("s1", {{"en"}, {"en", "ar"}})
        // yields "s1-e1", which is free, and "s1-e2", which is not. An empty list yields a story
        // without episodes.
        episode.Id = id + "-e" + std::to_string(i + 1);
        episode.Title.Set("en", "Chapter " + std::to_string(i + 1));
        episode.Description.Set("en", "The tide turns.");
        episode.Languages = languages[i];
        episode.IsFree = i == 0;
        story.Episodes.push_back(std::move(episode));
    }
    return story;
}

// A shell test with the fake services, the current language and an index the test fills.
class StoryTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        engine::Port<quillmere::StoryPageServices>::Connect(&services);
        engine::Port<quillmere::CurrentLanguage>::Connect(&language);
        data = &engine::GameObject::Create("Data").AddComponent<quillmere::DataManager>();
        data->Index = std::make_shared<quillmere::Index>();
        data->Index->Stories.reserve(16); // the stories keep their places: the screens hold them
        data->Config = std::make_shared<quillmere::Config>();
    }
    // Undoes the connections in reverse order before the base teardown, while the fakes, being
    // fixture members, still exist.
    void TearDown() override
    {
        engine::Port<quillmere::CurrentLanguage>::Disconnect(&language);
        engine::Port<quillmere::StoryPageServices>::Disconnect(&services);
        ShellTest::TearDown();
    }

    // The returned reference stays valid for up to 16 stories, the capacity reserved in SetUp. A
    // 17th would move them all and leave earlier references and the screens' pointers dangling.
    quillmere::Story& AddStory(quillmere::Story story)
    {
        data->Index->Stories.push_back(std::move(story));
        return data->Index->Stories.back();
    }

    FakeStoryServices services;
    testing_support::FakeCurrentLanguage language;
    // Owned by its game object and not by the fixture, so it must not be deleted here or used
    // after the base teardown.
    quillmere::DataManager* data = nullptr;
};

} // namespace shell_tests
