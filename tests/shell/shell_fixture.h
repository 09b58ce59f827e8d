/*
 * Gives shell tests a running engine whose outside services are fakes that a test can steer and
 * inspect. SetUp builds from the ground up: display, types, folder and stores, platform, static
 * state and last the Settings object. TearDown takes these apart so that nothing static or on disk
 * reaches the next test. A derived fixture that overrides either method has to call this one,
 * first in SetUp and last in TearDown.
 */
#pragma once

#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/settings/settings.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/platform.h"
#include "support/display_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "support/fakes/fake_store.h"
#include "support/fakes/fake_system_services.h"
#include "text/language/language_fixture.h"
#include "text/widgets/sheet.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace shell_tests
{

// An engine with an offscreen window, fake outside services, the build settings' defaults and the
// preference store in a fresh folder, online.
class ShellTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        std::random_device random;
        // The random suffix keeps test processes that run at the same time out of each other's
        // preferences.
        folder_ = std::filesystem::temp_directory_path() / ("qm-shell-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        engine::PreferenceStore::Open(folder_);
        // The packaged resources: only the build number is read.
        engine::Resources::SetRoot(folder_);
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and is complete for any later read.
        std::ofstream(folder_ / "buildNumber") << "1";
        // The fixture keeps its own shared pointers to the fakes, so a test can change or read
        // them after they are installed.
        quillmere::Platform::Install({.firebase = firebase,
                                      .productAnalytics = productAnalytics,
                                      .store = appStore,
                                      .system = system});
        quillmere::InternetConnection::Reset();
        quillmere::Analytics::Reset();
        settings = &engine::GameObject::Create("Settings").AddComponent<quillmere::Settings>();
    }

    void TearDown() override
    {
        quillmere::Analytics::Reset();
        quillmere::InternetConnection::Reset();
        // The display goes down while the platform and the preference store are still in place, so
        // anything that runs during its shutdown can use them. The folder is removed last, after
        // the store using it has closed.
        DisplayTest::TearDown();
        quillmere::Platform::Clear();
        engine::PreferenceStore::Close();
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A screen canvas of the 1080 x 1920 design.
    engine::RectTransform& Canvas(const std::string& name = "Canvas", int order = 0)
    {
        return quillmere::widgets::MakeCanvas(name, order);
    }

    // The window pixel of a canvas point (x right, y up, 1080 x 1920).
    glm::vec2 Pixel(glm::vec2 canvasPoint) const
    {
        // In a window of 540 x 960 the scale is 0.5, so the point (100, 200) becomes (50, 960 -
        // 100) = (50, 860). The scale comes from the width alone, so the height fits only if the
        // window keeps the proportions of the design.
        float scale = windowSize.x / 1080.0f;
        return {canvasPoint.x * scale, windowSize.y - canvasPoint.y * scale};
    }

    const std::filesystem::path& Folder() const { return folder_; }

    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    std::shared_ptr<testing_support::FakeProductAnalytics> productAnalytics =
        std::make_shared<testing_support::FakeProductAnalytics>();
    std::shared_ptr<testing_support::FakeStore> appStore = std::make_shared<testing_support::FakeStore>();
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();
    // Belongs to its game object; the fixture only points to it.
    quillmere::Settings* settings = nullptr;

private:
    std::filesystem::path folder_;
};

} // namespace shell_tests
