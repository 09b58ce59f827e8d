#pragma once

#include "app/scenes/gameplay_scene.h"
#include "core/catalogue/episode_assets.h"
#include "core/catalogue/index.h"
#include "core/core_fixture.h"
#include "core/register_core_types.h"
#include "engine/base/port.h"
#include "engine/io/asset_bundle.h"
#include "engine/media/media_assets.h"
#include "engine/reflect/json.h"
#include "engine/render/picture_assets.h"
#include "engine/runtime/display.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"
#include "flowchart/runtime/writer/writer.h"
#include "packed_sample.h"
#include "playback/characters/character_switcher_dialog.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/dialog/say_dialog.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/entities/gem_cost.h"
#include "playback/gender/gender_choice_dialog.h"
#include "playback/hud/touch_notification.h"
#include "playback/inventory/inventory_dialog.h"
#include "playback/menu/menu_dialog.h"
#include "playback/moods/behaviour_dialog.h"
#include "playback/playback_fixture.h"
#include "playback/player_input/player_input_dialog.h"
#include "playback/ports/adverts.h"
#include "playback/ports/wallet.h"
#include "playback/progress/episode_record_builder.h"
#include "playback/register_playback_types.h"
#include "playback/sprites/clickable_multi_sprite_dialog.h"
#include "playback/sprites/clickable_sprite_dialog.h"
#include "playback/sprites/draggable_sprite_dialog.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sample_tests
{

// Enough gems for every premium choice; each charge goes through and is counted.
class FullWallet : public quillmere::Wallet
{
public:
    int Gems() const override { return 100000; }
    engine::Routine ChargeGems(const quillmere::GemCost& cost, std::function<void(bool)> done) override
    {
        spent += cost.Cost;
        done(true);
        co_return;
    }
    int ReferralGemsReward() const override { return 0; }
    int spent = 0;
};

class NoAdverts : public quillmere::Adverts
{
public:
    engine::Routine ShowContentInterstitial() override { co_return; }
    void RequestBanner() override {}
    void RemoveBanner() override {}
    bool IsRewardedAdLoaded() const override { return false; }
    void ShowRewardBasedVideoWithNoReward(std::function<void()>, std::function<void()> no) override { no(); }
};

// One sample episode as the content loader hands it over: its chunks, read from the packed catalogue.
struct SampleEpisode
{
    const quillmere::Story* story = nullptr;
    const quillmere::Episode* episode = nullptr;
    std::vector<Chunk> chunks; // intro first
    std::string localisation;  // the episode's translation table
};

// An episode in one of the languages it lists, as a test case's name: "story/episode@language".
struct EpisodeLanguage
{
    std::string episode, language;
};
std::vector<std::string> EpisodeLanguageNames(const std::vector<SampleEpisode>& episodes);
EpisodeLanguage ParseEpisodeLanguage(const std::string& name);
std::string NameOf(const SampleEpisode& episode);

// What a playthrough ends with.
struct Outcome
{
    std::string variables;
    int gems = 0;
    int waits = 0; // the reader's answers: taps, choices, inputs
    bool finished = false;
};

// The packed sample catalogue played through the app's gameplay scene on the offscreen display, with the
// packer's output read as the content loader reads it, fakes for the progress store, the wallet and the
// adverts, and the reader's answers given as taps on the screen or on the buttons the scene shows.
class SamplePlaythroughTest : public core_tests::CoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static engine::Registry& AppTypes();
    // The index's episodes with their unpacked chunks, story by story in index order.
    const std::vector<SampleEpisode>& Episodes();

    // Switches the app's language (its UI strings and the story's texts of the next start).
    void UseLanguage(const std::string& tag);
    // The texts the episode's table holds for the language (the standard texts for its default language),
    // with the reader's name as the reader types it.
    std::set<std::string> TableTexts(const SampleEpisode& episode, const std::string& language) const;
    // Every text shown so far that is not one of those texts.
    std::vector<std::string> Untranslated(const SampleEpisode& episode, const std::string& language) const;
    // Runs frames until every chunk of the started episode has been handed to the controller.
    bool WaitForAllChunks();

    // A fresh gameplay scene that loads the episode from the story's saved progress and starts playing it.
    void Start(const SampleEpisode& episode, std::shared_ptr<quillmere::StoryProgress> progress);
    // Gives the reader's answers until the episode is left, `limit` of them at most (all when negative).
    // Returns the number given; false in `stuck` when the story stopped waiting for anything.
    int Answer(int limit, bool* stuck = nullptr);
    // Runs frames until the story waits for the reader (true) or is left, or waits for nothing (false).
    bool WaitForReader();
    // The reader's answer to what the story waits for: the first option, the name "Asha", "female", the
    // offered item, a tap on or a drag of the picture, or a tap on the line.
    void AnswerOnce();
    // Whether the story waits for the reader now.
    bool Waiting();
    // Whether it waits on something other than a finished line: a choice, a field, a picture, an item.
    bool WaitingOnDialog();
    // What it waits on: "line", "menu", "input", "gender", "outfit", "character", "inventory" (its button),
    // "items" (the open panel), "behaviour" or "picture".
    std::string WaitKind();
    // Where it waits: the position a save records there, and what it waits on.
    std::string WaitPlace();
    Outcome Result(int waits);
    // A store that holds the document `text`, as a later run reads it.
    void RestoreStore(const std::string& text);
    // Everything of the playthrough goes, as when the app is killed.
    void EndScene();

    // Writes build/shots/NAME.png.
    void Shot(const std::string& name);
    void Tap(glm::vec2 pixel);
    void TapOn(const engine::GameObject& target);

    std::unique_ptr<engine::Display> display;
    std::unique_ptr<text_testing::LanguageWorld> world;
    quillmere::GameplayScene scene;
    playback_tests::FakeProgressStore store;
    playback_tests::FakeLoading loading;
    FullWallet wallet;
    NoAdverts adverts;
    std::string lastError;
    // The lines, names and options shown when the reader answered, in order.
    std::vector<std::string> shown;
    // Whether every chunk has been handed over.
    bool loadedAll = false;
    // Whether answering takes pictures of the dialogs answered (build/shots/sample-*.png).
    bool takeShots = false;
    // The item slots tapped so far: a wrong item makes the reader try the next one.
    int itemTries = 0;
    glm::ivec2 windowSize{540, 960};

private:
    // Adds what the reader sees now to `shown`: the line and its speaker's name, or the options.
    void RecordShown();

    std::optional<quillmere::Index> index_;
    std::vector<SampleEpisode> episodes_;
    // The scene's roots before the gameplay scene was built.
    std::set<engine::GameObject*> before_;
    // The bundles of the chunks read so far, kept for the scene's pictures.
    std::vector<std::shared_ptr<quillmere::EpisodeAssets>> assets_;
};

} // namespace sample_tests
