#include "core/connectivity/internet_connection.h"
#include "homepage_fixture.h"
#include "shell/homepage/offline_mode_panel.h"
#include "support/log_watch.h"

namespace shell_tests
{
namespace
{
using namespace quillmere;

class OfflineModePanelTest : public HomepageTest
{
protected:
    OfflineModePanel& Panel()
    {
        auto& object = engine::GameObject::Create("OfflineHeader");
        return object.AddComponent<OfflineModePanel>();
    }
};

TEST_F(OfflineModePanelTest, AnOfflineReloadKeepsWhatItCannotFetchAgainAndTheHeaderShows)
{
    data->Config = std::make_shared<Config>();
    auto& index = HoldIndex({MakeCategory("c", "Shelf")}, {MakeStory("dragon", "Dragon Heart", {"c"})});
    auto catalogue = std::make_shared<Catalogue>();
    data->Catalogue = catalogue;
    auto& panel = Panel();
    EXPECT_TRUE(panel.Owner().ActiveSelf());
    // The reload writes its progress as error lines.
    for (const char* line : {"resetInternetConnection resetOfflineMode", "InternetConnection: True",
                             "Finished getting index.", "[SplashLoader.GetUILanguage]"})
        testing_support::ExpectErrorLine(line);
    panel.resetOfflineMode();
    ASSERT_TRUE(RunUntil([&] { return panel.FinishedLoads() == 1; }, 300));
    EXPECT_EQ(data->Index.get(), &index);
    EXPECT_EQ(data->Catalogue, catalogue);
    EXPECT_TRUE(panel.Owner().ActiveSelf());

    panel.resetOfflineMode();
    EXPECT_TRUE(RunUntil([&] { return panel.FinishedLoads() == 2; }, 300));
}

// Online, with a Firebase that never starts: the reload's wait for it is bounded as at start-up, and the
// reload ends with the cache saved and the header hidden.
TEST_F(OfflineModePanelTest, AnOnlineReloadDoesNotWaitForAFirebaseThatNeverStarts)
{
    data->Config = std::make_shared<Config>();
    HoldIndex({MakeCategory("c", "Shelf")}, {MakeStory("dragon", "Dragon Heart", {"c"})});
    auto& panel = Panel();
    for (const char* line : {"resetInternetConnection resetOfflineMode", "InternetConnection: False",
                             "Finished getting index.", "[SplashLoader.GetUILanguage]"})
        testing_support::ExpectErrorLine(line);
    InternetConnection::Reset();
    panel.resetOfflineMode();
    EXPECT_TRUE(panel.IsLoading());
    ASSERT_TRUE(RunUntil([&] { return panel.FinishedLoads() == 1; }, 60 * 30));
    EXPECT_FALSE(panel.IsLoading());
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_TRUE(testing_support::Logged("[SplashLoader.Load] Finished saving the cache."));
}

TEST_F(OfflineModePanelTest, TheRestartPromptClearsTheConnectivityFlagsAtOnce)
{
    InternetConnection::SetFatalOffline();
    auto& panel = Panel();
    panel.OpenResetPrompt();
    EXPECT_FALSE(InternetConnection::IsOfflineMode());
    EXPECT_FALSE(InternetConnection::IsFatal());
    // The restart itself is the fatal popup's retry, 2 s later; the test ends before it.
    engine::GameObject::Destroy(panel.Owner());
    RunFrames(1);
}

} // namespace
} // namespace shell_tests
