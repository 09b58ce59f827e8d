#pragma once

#include "account/economy/asynchronous_sync_manager.h"
#include "account/economy/iap_manager.h"
#include "account/login/playfab_facebook_auth.h"
#include "account/player/player_info.h"
#include "account/ports/account_screens.h"
#include "core/analytics/analytics.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/io/preference_store.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "platform/social_login.h"
#include "services.h"
#include "support/display_fixture.h"
#include "support/engine_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "support/fakes/fake_system_services.h"
#include "support/log_watch.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace account_tests
{

using namespace quillmere;

// The social network: a reader who accepts (or cancels) at once, with a fixed token per person.
class FakeSocialLogin final : public SocialLogin
{
public:
    bool loggedIn = false;
    bool cancels = false;
    std::string token = "social-access-token-0123456789";
    std::string userId = "reader-1";
    int logOuts = 0;

    void Initialise(std::function<void()> done) override { done(); }
    bool IsInitialised() const override { return true; }
    bool IsLoggedIn() const override { return loggedIn; }
    void LogIn(const std::vector<std::string>&, std::function<void(SocialLoginResult)> done) override
    {
        loggedIn = !cancels;
        done({.cancelled = cancels});
    }
    void LogOut() override
    {
        loggedIn = false;
        ++logOuts;
    }
    SocialAccessToken CurrentAccessToken() const override { return {token, userId}; }
    void GraphQuery(
        const std::string& query,
        std::function<void(const std::string&, const std::map<std::string, std::string>&)> done) override
    {
        if (query.find("email") != std::string::npos)
            done("", {{"email", "robin@example.com"}});
        else
            done("", {{"first_name", "Robin"}, {"short_name", "Rob"}});
    }
};

class FakeStartup final : public StartupProgress
{
public:
    bool tested = true;
    bool InternetAvailabilityTested() const override { return tested; }
};

// The local services in-process on loopback, the app's backend client installed as the platform's, the
// preference store in a fresh folder, online, with crash reporting ready. Objects of the account are made
// by the tests; `Restart` throws them away as a new process would. On the plain engine fixture, or on the
// display fixture for what draws or makes textures.
template <class Base>
class AccountTestOn : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("qm-account-" + std::to_string(random()));
        Write("root/data/index.json", R"({"Stories": []})");
        Write("catalogue.json", R"({
            "Items": [
                {"ItemId": "choice", "Price": {"GM": 10}},
                {"ItemId": "outfit", "Price": {"KY": 1}},
                {"ItemId": "dailyreward", "Bundle": {"Currencies": {"GM": 5}}},
                {"ItemId": "loginreward", "Bundle": {"Currencies": {"GM": 8}}},
                {"ItemId": "referralreward", "Bundle": {"Currencies": {"GM": 20}}},
                {"ItemId": "adreward__gem", "Bundle": {"Currencies": {"GM": 3}}},
                {"ItemId": "adreward__key", "Bundle": {"Currencies": {"KY": 1}}}],
            "InitialVirtualCurrency": {"GM": 25},
            "Episodes": [{"Id": "e2", "StoryId": "s1", "Price": {"Currency": "GM", "Amount": 15}}]})");
        RegisterBackendTypes(types_);
        std::optional<std::filesystem::path> players;
        if (const std::string seeded = PlayersDocument(); !seeded.empty())
        {
            Write("players.json", seeded);
            players = folder_ / "players.json";
        }
        services_ = std::make_unique<services::Services>(
            services::ServicesOptions{.contentRoot = folder_ / "root",
                                      .dataDir = folder_ / "data",
                                      .catalogueFile = folder_ / "catalogue.json",
                                      .playersFile = players});
        services_->Start();
        engine::PreferenceStore::Open(folder_ / "app");
        InternetConnection::Reset();
        Analytics::Reset();
        InstallPlatform();
        engine::Port<StartupProgress>::Connect(&startup);

        firebase->tokenSucceeds = false; // no push token written into the user data
        auto& core = engine::GameObject::Create("Core");
        core.AddComponent<Settings>();
        auto& data = core.AddComponent<DataManager>();
        data.Config = std::make_shared<Config>();
        data.Config->PfScriptRevision = 7;
        core.AddComponent<FirebaseInitialiser>();
        this->RunUntil([] { return FirebaseInitialiser::IsInitialised(); });
    }

    void TearDown() override
    {
        engine::Port<StartupProgress>::Disconnect(&startup);
        InternetConnection::Reset();
        Analytics::Reset();
        Base::TearDown();
        Platform::Clear();
        backend_.reset();
        services_.reset();
        engine::PreferenceStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Other players of the backend, for the leaderboards: the services' seed document, or none.
    virtual std::string PlayersDocument() const { return {}; }

    // A new client: the session of the one before is gone, as after a restart.
    void InstallPlatform()
    {
        backend_ = std::make_shared<BackendClient>(
            BackendSettings{services_->BackendUrl(), services_->TitleId(), services_->CaFile(), 5}, types_);
        Platform::Install({.firebase = firebase,
                           .productAnalytics = productAnalytics,
                           .system = system,
                           .socialLogin = social,
                           .backend = backend_});
    }

    // The login and the player state, as the app's persistent objects make them; waits for the login.
    PlayfabFacebookAuth& StartAccount(bool waitForLogin = true)
    {
        auto& object = engine::GameObject::Create("Account");
        auto& login = object.AddComponent<PlayfabFacebookAuth>();
        login.graphHost = "http://graph.example";
        object.AddComponent<PlayerInfo>();
        object.AddComponent<IAPManager>();
        object.AddComponent<AsynchronousSyncmanager>();
        account_ = &object;
        if (waitForLogin)
            this->RunUntil([&] { return login.IsAuthenticatedWithPlayFab(); });
        return login;
    }

    void WaitInitialised()
    {
        this->RunUntil(
            []
            { return PlayerInfo::Instance()->IsInitialised() && !PlayerInfo::Instance()->IsInitialising(); });
    }

    // As a new process on the same data folder: the objects and the session are gone, the preference store
    // is read again from its file.
    void Restart()
    {
        if (account_)
            engine::GameObject::Destroy(*account_);
        account_ = nullptr;
        this->RunFrames(2);
        InternetConnection::Reset();
        engine::PreferenceStore::Open(folder_ / "app");
        InstallPlatform();
    }

    // A second client of the same player, to see what the backend holds.
    BackendClient& Observer()
    {
        observer_ = std::make_unique<BackendClient>(
            BackendSettings{services_->BackendUrl(), services_->TitleId(), services_->CaFile(), 5}, types_);
        bool done = false;
        observer_->LoginWithAndroidDeviceID(
            {.androidDeviceId = system->DeviceUniqueId(), .createAccount = false},
            [&](const LoginResult&) { done = true; }, [&](const BackendError&) { done = true; });
        this->RunUntil([&] { return done; });
        return *observer_;
    }

    std::map<std::string, std::string> BackendUserData()
    {
        auto& observer = Observer();
        std::map<std::string, std::string> values;
        bool done = false;
        observer.GetUserData(
            {},
            [&](const GetUserDataResult& result)
            {
                for (const auto& [key, record] : result.data)
                    values[key] = record.value;
                done = true;
            },
            [&](const BackendError&) { done = true; });
        this->RunUntil([&] { return done; });
        return values;
    }

    int BackendGems()
    {
        auto& observer = Observer();
        int gems = -1;
        bool done = false;
        observer.GetUserInventory(
            [&](const GetUserInventoryResult& result)
            {
                gems = result.virtualCurrency.Contains("GM") ? *result.virtualCurrency.Find("GM") : 0;
                done = true;
            },
            [&](const BackendError&) { done = true; });
        this->RunUntil([&] { return done; });
        return gems;
    }

    void Fail(const std::string& call, int times = -1, int status = 503)
    {
        services_->AddFault(
            {.target = call, .kind = services::FaultRule::Kind::Fail, .status = status, .times = times});
    }
    // The backend answers the call with a refusal (InvalidParams) rather than a failure of its own.
    void Refuse(const std::string& call, int times = -1)
    {
        services_->AddFault({.target = call,
                             .kind = services::FaultRule::Kind::Fail,
                             .status = 400,
                             .times = times,
                             .refuse = true});
    }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        auto path = folder_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Every line that left for a log: the crash log, the non-fatal reports and the engine's own lines.
    bool AnyLogHas(const std::string& fragment) const
    {
        for (const auto& line : firebase->crashLines)
            if (line.find(fragment) != std::string::npos)
                return true;
        for (const auto& line : firebase->exceptions)
            if (line.find(fragment) != std::string::npos)
                return true;
        return testing_support::Logged(fragment);
    }

    std::filesystem::path folder_;
    engine::Registry types_;
    std::unique_ptr<services::Services> services_;
    std::shared_ptr<BackendClient> backend_;
    std::unique_ptr<BackendClient> observer_;
    engine::GameObject* account_ = nullptr;
    FakeStartup startup;
    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    std::shared_ptr<testing_support::FakeProductAnalytics> productAnalytics =
        std::make_shared<testing_support::FakeProductAnalytics>();
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();
    std::shared_ptr<FakeSocialLogin> social = std::make_shared<FakeSocialLogin>();
};

using AccountTest = AccountTestOn<testing_support::EngineTest>;
using AccountDisplayTest = AccountTestOn<testing_support::DisplayTest>;

} // namespace account_tests
