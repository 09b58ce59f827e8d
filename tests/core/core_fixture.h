#pragma once

#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "engine/io/preference_store.h"
#include "engine/scene/game_object.h"
#include "platform/platform.h"
#include "support/engine_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "support/fakes/fake_system_services.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace core_tests
{

// A whole engine, fake outside services, the app's preference store in a fresh folder, online, with the
// crash reporting ready.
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
        quillmere::Platform::Install(
            {.firebase = firebase, .productAnalytics = productAnalytics, .system = system});
        quillmere::InternetConnection::Reset();
        quillmere::Analytics::Reset();
        StartCrashReporting();
    }

    void TearDown() override
    {
        quillmere::Analytics::Reset();
        quillmere::InternetConnection::Reset();
        EngineTest::TearDown();
        quillmere::Platform::Clear();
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
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();

private:
    std::filesystem::path folder_;
};

} // namespace core_tests
