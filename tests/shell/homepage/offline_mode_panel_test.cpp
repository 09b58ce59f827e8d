#include "account/account_fixture.h"
#include "content/cache/cache.h"
#include "core/connectivity/internet_connection.h"
#include "engine/base/time.h"
#include "engine/io/files.h"
#include "homepage_fixture.h"
#include "shell/homepage/offline_mode_panel.h"
#include "shell/startup/splash_loader.h"
#include "support/fakes/fake_connectivity_popups.h"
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

// The reload against the local services, with the start-up documents in the content cache and the
// connection popups on screen.
class OfflineModePanelLoginTest : public account_tests::AccountTest
{
protected:
    void SetUp() override
    {
        account_tests::AccountTest::SetUp();
        text_testing::RegisterTypesOnce();
        engine::Port<ConnectivityPopups>::Connect(&popups);
        auto& config = *DataManager::Instance()->Config;
        config.RootUri = services_->ContentUrl() + "/";
        config.Index = {"data/index.json", "1", false, std::nullopt};
        config.Catalogue = {"data/catalogue.json", "1", false, std::nullopt};
        Cache::SetDataFolder(folder_ / "app");
        auto& cache = engine::GameObject::Create("Cache").AddComponent<Cache>();
        ASSERT_TRUE(cache.WriteAllText("data/index.json", std::string("1"), R"({"Stories": []})"));
        ASSERT_TRUE(cache.WriteAllText("data/catalogue.json", std::string("1"), R"({"Items": []})"));
    }
    void TearDown() override
    {
        engine::Port<ConnectivityPopups>::Disconnect(&popups);
        account_tests::AccountTest::TearDown();
    }

    testing_support::FakeConnectivityPopups popups;
};

// Online, with a backend that fails every login: the reload asks for the login again, waits for it as long
// as the start-up would, and then ends under the fatal popup with what it read saved in the cache.
TEST_F(OfflineModePanelLoginTest, AReloadWhoseLoginNeverComesEndsUnderTheFatalPopupWithTheCacheSaved)
{
    Fail("LoginWithAndroidDeviceID");
    auto& login = engine::GameObject::Create("Account").AddComponent<PlayfabFacebookAuth>();
    RunSeconds(1);
    ASSERT_FALSE(login.IsAuthenticatedWithPlayFab());
    for (const char* line : {"resetInternetConnection resetOfflineMode", "InternetConnection: False",
                             "Finished getting index.", "[SplashLoader.GetUILanguage]",
                             "[SplashLoader.Load] The login failed.", "FatalInternetConnectionPopup Show"})
        testing_support::ExpectErrorLine(line);
    // The header shows while the app is offline; the connection has come back when the reader reloads.
    InternetConnection::SetOffline();
    auto& panel = engine::GameObject::Create("OfflineHeader").AddComponent<OfflineModePanel>();
    InternetConnection::Reset();
    // Reading the documents from the cache moves their access times; only a save puts that on disk.
    const std::string manifest = *engine::Files::ReadAll(Cache::Instance()->ManifestPath());
    const double began = engine::Time::RealtimeSinceStartup();
    panel.resetOfflineMode();
    ASSERT_TRUE(RunUntil([&] { return !panel.IsLoading(); }, 60 * 40));
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - began, SplashLoader::LoginWaitSeconds);
    EXPECT_TRUE(popups.fatal);
    EXPECT_TRUE(InternetConnection::IsFatal());
    EXPECT_EQ(panel.FinishedLoads(), 0);
    EXPECT_NE(*engine::Files::ReadAll(Cache::Instance()->ManifestPath()), manifest);
    EXPECT_FALSE(testing_support::Logged("[SplashLoader.Load] Finished saving the cache."));
}

} // namespace
} // namespace shell_tests
