/*
 * Casts votes on an episode as a signed-in player against the test backend, then checks which ones
 * are kept and which reach analytics. StartPlayer makes the voting object and hands it to
 * PlayerInfo, Vote casts a vote and runs the clock for a second, and Sent reads the accepted votes
 * back from the recorded events. StartPlayer has to come before the first Vote, because the voting
 * pointer is null until then.
 */
#include "account/voting/player_voting.h"
#include "account_fixture.h"
#include "core/catalogue/story.h"

namespace account_tests
{
namespace
{

class VotingTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        story.Id = "s1";
        episode.Id = "e1";
    }

    void StartPlayer()
    {
        auto& login = StartAccount(false);
        auto owned = std::make_unique<PlayerVoting>(*PlayerInfo::PlayerData());
        // The raw pointer is taken before the move, which leaves the unique pointer empty and
        // PlayerInfo as the owner.
        voting = owned.get();
        PlayerInfo::Instance()->SetPlayerVoting(std::move(owned));
        RunUntil([&] { return login.IsAuthenticatedWithPlayFab(); });
        WaitInitialised();
    }

    void Vote(bool isPositive)
    {
        voting->PerformVote(story, episode, isPositive);
        RunSeconds(1);
    }

    // The analytics copies of the votes the backend accepted, as "isPositive/isRevote".
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> sent;
        for (const auto& event : firebase->events)
            if (event.name == "player_vote")
                sent.push_back(event.parameters.at("IsPositive") + "/" + event.parameters.at("isRevote"));
        return sent;
    }

    Story story;
    Episode episode;
    PlayerVoting* voting = nullptr;
};

TEST_F(VotingTest, ARepeatedVoteIsDroppedAndAChangedOneIsARevote)
{
    StartPlayer();
    Vote(true);
    Vote(true);
    EXPECT_TRUE(testing_support::Logged("Existing vote for episode"));
    Vote(false);
    // Three votes leave two events: the first true gives "1/0", the repeated true sends nothing,
    // and false gives "0/1".
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1/0", "0/1"}));
    EXPECT_TRUE(voting->HasVotedOnEpisode(episode));
    EXPECT_FALSE(voting->GetVote(episode));

    // The backend's vote document is what the next run starts from.
    EXPECT_NE(BackendUserData()["Votes"].find("\"IsPositive\":false"), std::string::npos);
    Restart();
    StartPlayer();
    EXPECT_TRUE(voting->HasVotedOnEpisode(episode));
    EXPECT_FALSE(voting->GetVote(episode));
}

TEST_F(VotingTest, AFailedVoteIsNotStoredAndGoesAgainAsAFirstVote)
{
    testing_support::ExpectErrorLine("Error when writing event");
    StartPlayer();
    // Only one write fails, so the second, identical vote is not taken for a repeat and goes out
    // with isRevote 0.
    Fail("WritePlayerEvent", 1);
    Vote(true);
    EXPECT_FALSE(voting->HasVotedOnEpisode(episode));
    Vote(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1/0"}));
    EXPECT_TRUE(voting->GetVote(episode));
}

TEST_F(VotingTest, AnotherPlayersVotesAreForgottenAndAnUnreadableDocumentCountsAsNone)
{
    testing_support::ExpectErrorLine("[PlayerVoting.Initialise] Votes");
    StartPlayer();
    Vote(true);
    voting->Clear();
    EXPECT_FALSE(voting->HasVotedOnEpisode(episode));

    UserDataRecords seeded;
    // This parses as JSON, but e1 holds a number where a stored vote has its IsPositive field.
    seeded.Set("Votes", UserDataRecord{.value = "{\"e1\": 3}"});
    PlayerInfo::PlayerData()->SetCachedData(seeded, {});
    PlayerInfo::Instance()->StartRoutine(voting->Initialise());
    RunUntil([&] { return voting->IsInitialised(); });
    EXPECT_TRUE(voting->Votes().empty());
}

} // namespace
} // namespace account_tests
