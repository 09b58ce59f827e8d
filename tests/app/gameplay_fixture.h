#pragma once

#include "engine/base/port.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "flowchart/runtime/dialog/dialog_views.h"
#include "flowchart/runtime/verdel_manager.h"
#include "playback/ports/adverts.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace app_tests
{

// A rewarded advert that is ready, or not, and is never watched to its end.
class StubAdverts : public quillmere::Adverts
{
public:
    explicit StubAdverts(bool loaded) : loaded_(loaded) {}
    engine::Routine ShowContentInterstitial() override { co_return; }
    void RequestBanner() override {}
    void RemoveBanner() override {}
    bool IsRewardedAdLoaded() const override { return loaded_; }
    void ShowRewardBasedVideoWithNoReward(std::function<void()>, std::function<void()> no) override { no(); }

private:
    bool loaded_;
};

// What the gameplay scene needs around it on a real window: the text engine, the runtime's dialogs and the
// app's string table in one language.
template <class Base>
class GameplayOn : public Base
{
protected:
    void StartGameplayWorld(const std::string& language)
    {
        verdel::VerdelManager::ForgetQuitting();
        engine::UiSystem::Connect(this->Screen());
        text_testing::RegisterTypesOnce();
        quillmere::RegisterTextEngine();
        verdel::RegisterDialogPrefabs();
        world = std::make_unique<text_testing::LanguageWorld>();
        // The string table the app is shipped with.
        std::ifstream strings(QM_UI_STRINGS);
        world->Init(std::string(std::istreambuf_iterator<char>(strings), {}));
        bool done = false;
        auto changed =
            world->manager->LanguageChanged.Subscribe([&](quillmere::LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(language), false));
        ASSERT_TRUE(this->RunUntil([&] { return done; }, 600));
    }
    void StopGameplayWorld()
    {
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
    }

    std::unique_ptr<text_testing::LanguageWorld> world;
};

} // namespace app_tests
