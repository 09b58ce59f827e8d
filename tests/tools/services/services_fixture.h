/*
 * Sets up what the service tests share: a temporary folder with content, catalogue and players,
 * running services over it, and clients that call them. Wait turns the client's callback calls
 * into blocking ones by running frames until an answer arrives, and the helpers for login, script
 * functions, balances and data are built on it. Clients take their address from the running
 * services, so the services must start before a client is made and are torn down after the
 * clients.
 */
#pragma once

#include "engine/io/http.h"
#include "engine/reflect/registry.h"
#include "platform/backend/backend_client.h"
#include "services.h"
#include "support/engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace services_tests
{

using namespace quillmere;

// What a call answered: the value after success, the error after failure. Both are empty until one
// of the callbacks has run.
template <class Result>
struct Outcome
{
    std::optional<Result> value;
    std::optional<BackendError> error;
};

// The local services on free loopback ports over a fresh data folder, a small content root, catalogue and
// seed players; clients of the app's backend client talk to them over real HTTP.
class ServicesTest : public testing_support::EngineTest
{
protected:
    // The files are written before StartServices, which hands their paths to the services. A test
    // class that overrides this must call it before making clients.
    void SetUp() override
    {
        EngineTest::SetUp();
        std::random_device random;
        // The random number keeps test runs that share the temporary directory from using the same
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("qm-services-" + std::to_string(random()));
        Write("root/data/index.json", R"({"Stories": []})");
        Write("root/content/s1/e2/intro.tar.lz4", "0123456789abcdef");
        Write("root/content/s1/e2/main.tar.lz4", "main chunk");
        Write("root/content/s1/e2/localisation.csv", "");
        Write("root/avatars/ada.png", "Ada's picture");
        Write("secret.txt", "not for readers");
        // Gives the content root an entry that leads to a file outside it. The folder for the link
        // exists because index.json was written there first.
        std::filesystem::create_symlink(folder_ / "secret.txt", folder_ / "root/data/link.txt");
        Write("catalogue.json", R"({
            "Items": [
                {"ItemId": "choice", "Price": {"GM": 10}},
                {"ItemId": "dailyreward", "Bundle": {"Currencies": {"GM": 5}}},
                {"ItemId": "referralreward", "Bundle": {"Currencies": {"GM": 20}}},
                {"ItemId": "adreward__gem", "Bundle": {"Currencies": {"GM": 3}}},
                {"ItemId": "adreward__key", "Bundle": {"Currencies": {"KY": 1}}}],
            "InitialVirtualCurrency": {"GM": 25},
            "Episodes": [
                {"Id": "e1", "StoryId": "s1", "IsFree": true},
                {"Id": "e2", "StoryId": "s1", "Price": {"Currency": "GM", "Amount": 15}},
                {"Id": "e3", "StoryId": "s1", "Price": {"Currency": "GM", "Amount": 100}}]})");
        Write("players.json", R"([
            {"PlayFabId": "ADA", "DisplayName": "Ada", "Avatar": "avatars/ada.png", "Statistics": {"GemsSpent": 50},
             "Friend": true},
            {"PlayFabId": "BEN", "DisplayName": "Ben", "Avatar": "../secret.txt", "Statistics": {"GemsSpent": 30}},
            {"PlayFabId": "CY", "DisplayName": "Cy", "Statistics": {"GemsSpent": 10}, "Friend": true}])");
        // Registers the backend types once per test, before NewClient hands the registry to a
        // client.
        RegisterBackendTypes(types_);
        StartServices();
    }

    // Undoes SetUp in reverse: clients go while the services and the engine still exist, and the
    // folder goes last, when the services no longer use it.
    void TearDown() override
    {
        clients_.clear();
        services_.reset();
        EngineTest::TearDown();
        // With an error code, remove_all does not throw, so leftovers in the temporary directory
        // cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Port 0 lets the system pick a free port, so tests need no fixed one. Other values are for
    // coming back on known ports.
    void StartServices(int port = 0, int tlsPort = 0)
    {
        services_ = std::make_unique<services::Services>(
            services::ServicesOptions{.contentRoot = folder_ / "root",
                                      .dataDir = folder_ / "data",
                                      .port = port,
                                      .tlsPort = tlsPort,
                                      .catalogueFile = folder_ / "catalogue.json",
                                      .playersFile = folder_ / "players.json"});
        services_->Start();
    }

    // On the same ports, so that clients made before go on working.
    void RestartServices()
    {
        // The ports must be read before the reset destroys the services. The old services also
        // have to be gone before new ones take over the same ports and data folder.
        const int port = services_->Port();
        const int tlsPort = services_->TlsPort();
        services_.reset();
        StartServices(port, tlsPort);
    }

    // The reference stays valid when more clients are added, because the vector holds pointers and
    // growing it does not move the clients. It ends with TearDown.
    BackendClient& NewClient(double timeoutSeconds = 30)
    {
        clients_.push_back(
            std::make_unique<BackendClient>(BackendSettings{services_->BackendUrl(), services_->TitleId(),
                                                            services_->CaFile(), timeoutSeconds},
                                            types_));
        return *clients_.back();
    }

    // Runs frames until the call has answered.
    template <class Result, class Start>
    Outcome<Result> Wait(Start start)
    {
        // The callbacks write to these locals by reference, so they must not run after Wait has
        // returned. The flag is declared before the call starts, so an answer given at once is
        // noticed too.
        Outcome<Result> outcome;
        bool answered = false;
        start([&](const Result& result) { outcome.value = result, answered = true; },
              [&](const BackendError& error) { outcome.error = error, answered = true; });
        RunUntil([&] { return answered; });
        return outcome;
    }

    // Logs a new player in with a fresh device id and answers the login.
    LoginResult LogIn(BackendClient& client, const std::string& device)
    {
        // Result has to be named at each Wait, since the generic lambda gives nothing to deduce it
        // from.
        auto login = Wait<LoginResult>(
            [&](auto done, auto failed)
            {
                client.LoginWithAndroidDeviceID(
                    {.androidDeviceId = device,
                     .createAccount = true,
                     .infoRequestParameters =
                         GetPlayerCombinedInfoRequestParams{.getPlayerProfile = true,
                                                            .getUserData = true,
                                                            .getUserInventory = true,
                                                            .getUserReadOnlyData = true}},
                    done, failed);
            });
        // A failed login is recorded but does not stop the test; the caller gets an empty
        // LoginResult. ASSERT macros cannot be used here because they return without a value.
        EXPECT_TRUE(login.value) << (login.error ? login.error->errorMessage : "");
        return login.value.value_or(LoginResult{});
    }

    // Runs a script function and leaves both kinds of failure to the caller: the outcome's error
    // when the call failed, and the value's own error when the script did.
    Outcome<ExecuteCloudScriptResult> Function(BackendClient& client, const std::string& name,
                                               engine::JsonValue parameter = engine::JsonValue::Object())
    {
        return Wait<ExecuteCloudScriptResult>(
            [&](auto done, auto failed)
            {
                client.ExecuteCloudScript(
                    {.functionName = name, .functionParameter = parameter, .specificRevision = 7}, done,
                    failed);
            });
    }

    // The parsed result text of a function that succeeded without a script error.
    engine::JsonValue FunctionResult(BackendClient& client, const std::string& name,
                                     engine::JsonValue parameter = engine::JsonValue::Object())
    {
        auto outcome = Function(client, name, std::move(parameter));
        EXPECT_TRUE(outcome.value && !outcome.value->error) << name;
        // A function that succeeds without result text also ends here. It gives an empty value but
        // does not fail the test.
        if (!outcome.value || outcome.value->error || !outcome.value->ResultText())
            return {};
        return engine::JsonValue::Parse(*outcome.value->ResultText());
    }

    // Answers -1 when the call fails and 0 when the player has no GM, so a failed call cannot pass
    // for an empty purse.
    int Gems(BackendClient& client)
    {
        auto inventory = Wait<GetUserInventoryResult>([&](auto done, auto failed)
                                                      { client.GetUserInventory(done, failed); });
        if (!inventory.value)
            return -1;
        const int* gems = inventory.value->virtualCurrency.Find("GM");
        return gems ? *gems : 0;
    }

    // Answers empty text both when the call fails and when the key is missing; a test that parses
    // it will not see which.
    std::string ReadOnly(BackendClient& client, const std::string& key)
    {
        auto data = Wait<GetUserDataResult>([&](auto done, auto failed)
                                            { client.GetUserReadOnlyData({.keys = {{key}}}, done, failed); });
        const auto* record = data.value ? data.value->data.Find(key) : nullptr;
        return record ? record->value : std::string();
    }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        auto path = folder_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the next step. Binary mode keeps line breaks as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A file that is missing or cannot be opened reads as empty text, so callers check for that
    // where it matters.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Builds a function's parameter from a braced list. A nested array goes in as an already
    // parsed value.
    static engine::JsonValue
    Object(std::initializer_list<std::pair<std::string_view, engine::JsonValue>> members)
    {
        engine::JsonValue object = engine::JsonValue::Object();
        for (const auto& [key, value] : members)
            object.Set(key, value);
        return object;
    }

    std::filesystem::path folder_;
    // Declared before the clients that are built with it. Members are destroyed in reverse order,
    // so it outlives them even where TearDown has not cleared them.
    engine::Registry types_;
    std::unique_ptr<services::Services> services_;
    std::vector<std::unique_ptr<BackendClient>> clients_;
};

} // namespace services_tests
