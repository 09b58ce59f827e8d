#pragma once

#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/settings/settings.h"
#include "engine/base/main_thread.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "support/engine_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "support/fakes/fake_store.h"
#include "support/fakes/fake_system_services.h"
#include "support/loopback_server.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace core_tests
{

// A whole engine, fake outside services, a settings component with its defaults, the app's preference store
// and resources in a fresh folder, online, with the crash reporting ready. The facade's lines reach the test
// log watch.
class CoreTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("qm-core-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        engine::PreferenceStore::Open(folder_);
        engine::Resources::SetRoot(folder_);
        InstallPlatform();
        quillmere::InternetConnection::Reset();
        quillmere::Analytics::Reset();
        settings = &engine::GameObject::Create("Settings").AddComponent<quillmere::Settings>();
        StartCrashReporting();
    }

    void TearDown() override
    {
        quillmere::Analytics::Reset();
        quillmere::InternetConnection::Reset();
        EngineTest::TearDown();
        quillmere::Platform::Clear();
        backend_.reset();
        backendServer_.reset();
        engine::PreferenceStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The platform start-up, up to the point where crash reporting takes lines.
    void StartCrashReporting()
    {
        firebase->tokenSucceeds = false;
        auto& object = engine::GameObject::Create("Firebase");
        object.AddComponent<quillmere::FirebaseInitialiser>();
        RunUntil([] { return quillmere::FirebaseInitialiser::IsInitialised(); });
    }
    void StopCrashReporting()
    {
        if (auto* initialiser = quillmere::FirebaseInitialiser::Instance())
            engine::GameObject::Destroy(initialiser->Owner());
    }

    // Replaces the settings component's values with the defaults changed by `change`.
    template <class Change>
    void ChangeSettings(Change change)
    {
        quillmere::SettingsValues values = settings->Values();
        change(values);
        settings->Apply(values);
    }

    // The packaged "buildNumber" resource.
    void WriteBuildNumber(const std::string& text) { std::ofstream(folder_ / "buildNumber") << text; }

    // The backend's client against a loopback server, logged in; player events are answered as `answer`
    // says (a success while it is empty).
    void ConnectBackend()
    {
        backendServer_ = std::make_unique<testing_support::LoopbackServer>();
        quillmere::RegisterBackendTypes(backendTypes_);
        backend_ = std::make_shared<quillmere::BackendClient>(
            quillmere::BackendSettings{backendServer_->Url(""), "T1", std::nullopt, 5}, backendTypes_);
        backendServer_->Handle(
            "POST", "/Client/LoginWithAndroidDeviceID",
            [](const testing_support::LoopbackRequest&)
            {
                return testing_support::LoopbackReply{
                    200,
                    R"({"code":200,"status":"OK","data":{"SessionTicket":"T1CKET-42","PlayFabId":"P1"}})",
                    "application/json"};
            });
        AnswerPlayerEvents(200, R"({"code":200,"status":"OK","data":{"EventId":"ev1"}})");
        InstallPlatform();
        bool loggedIn = false;
        backend_->LoginWithAndroidDeviceID({.androidDeviceId = "d1", .createAccount = true},
                                           [&](const quillmere::LoginResult&) { loggedIn = true; }, {});
        RunUntil([&] { return loggedIn; });
    }
    // The loopback backend that ConnectBackend started, for calls a test answers itself.
    testing_support::LoopbackServer& BackendServer() { return *backendServer_; }
    void AnswerPlayerEvents(int status, std::string body)
    {
        backendServer_->Handle("POST", "/Client/WritePlayerEvent",
                               [status, body](const testing_support::LoopbackRequest&)
                               { return testing_support::LoopbackReply{status, body, "application/json"}; });
    }
    // The bodies of the player events the backend received so far, in order.
    std::vector<engine::JsonValue> PlayerEvents() const
    {
        std::vector<engine::JsonValue> events;
        for (const auto& request : backendServer_->Requests())
            if (request.path == "/Client/WritePlayerEvent")
                events.push_back(engine::JsonValue::Parse(request.body));
        return events;
    }
    // Runs frames until every player event sent so far has been answered.
    void SettlePlayerEvents()
    {
        RunFrames(2), RunUntil([] { return engine::PendingWork::Count() == 0; });
    }

    static void SetOffline(bool offline)
    {
        if (offline)
            quillmere::InternetConnection::SetOffline();
        else
            quillmere::InternetConnection::Reset();
    }

    // As after a restart of the app: the preference store is read again from its file.
    void ReopenPreferenceStore() { engine::PreferenceStore::Open(folder_); }

    bool CrashLogHas(const std::string& fragment) const
    {
        for (const auto& line : firebase->crashLines)
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    const std::filesystem::path& Folder() const { return folder_; }

    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    std::shared_ptr<testing_support::FakeProductAnalytics> productAnalytics =
        std::make_shared<testing_support::FakeProductAnalytics>();
    std::shared_ptr<testing_support::FakeStore> appStore = std::make_shared<testing_support::FakeStore>();
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();
    quillmere::Settings* settings = nullptr;

private:
    void InstallPlatform()
    {
        quillmere::Platform::Install({.firebase = firebase,
                                      .productAnalytics = productAnalytics,
                                      .store = appStore,
                                      .system = system,
                                      .backend = backend_});
    }

    std::filesystem::path folder_;
    std::unique_ptr<testing_support::LoopbackServer> backendServer_;
    engine::Registry backendTypes_;
    std::shared_ptr<quillmere::BackendClient> backend_;
};

} // namespace core_tests
