/*
 * Builds the whole gameplay scene on a test window and drives it in English, Hindi and Arabic. A
 * typical test adds commands to the fixture's flowchart object, hands them to Run, which starts
 * them as a block, and then moves the story on with frames, taps or direct calls on a dialog.
 * Stubs on the wallet and advert ports and characters painted in code supply what the scene asks
 * for. The results are read from the scene's pieces, the flowchart's variables or the pixels of a
 * shot.
 */
#include "account/wallet/not_enough_gems_modal.h"
#include "app/scenes/gameplay_scene.h"
#include "core/catalogue/episode_assets.h"
#include "core/catalogue/story.h"
#include "engine/base/port.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/zip_writer.h"
#include "engine/render/image.h"
#include "engine/render/picture_assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/ports/character_classes.h"
#include "flowchart/ports/inventory_items.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/dialog/dialog_views.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"
#include "flowchart/runtime/writer/writer.h"
#include "gameplay_fixture.h"
#include "playback/characters/story_character_classes.h"
#include "playback/commands/gender_choice_command.h"
#include "playback/commands/menu_command.h"
#include "playback/commands/player_input_command.h"
#include "playback/commands/say_commands.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/story_music_player.h"
#include "playback/dialog/character_display.h"
#include "playback/dialog/say_dialog.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/entities/gem_cost.h"
#include "playback/gender/gender_choice_dialog.h"
#include "playback/hud/hud_buttons_manager.h"
#include "playback/hud/touch_notification.h"
#include "playback/inventory/inventory_manager.h"
#include "playback/menu/menu_dialog.h"
#include "playback/moods/behaviour_dialog.h"
#include "playback/peers/behaviour_names.h"
#include "playback/peers/gameplay_exit.h"
#include "playback/peers/inventory.h"
#include "playback/peers/sprite_stage.h"
#include "playback/peers/story_background.h"
#include "playback/peers/story_music.h"
#include "playback/peers/story_say_dialog.h"
#include "playback/peers/tap_hint.h"
#include "playback/peers/wardrobe.h"
#include "playback/player_input/player_input_dialog.h"
#include "playback/ports/adverts.h"
#include "playback/ports/modals.h"
#include "playback/ports/wallet.h"
#include "playback/progress/episode_progress.h"
#include "playback/register_playback_types.h"
#include "playback/sprites/sprite_dialog.h"
#include "playback/wardrobe/outfit_item.h"
#include "playback/wardrobe/wardrobe_hud_button.h"
#include "playback/wardrobe/wardrobe_manager.h"
#include "shell/navigation/modal_manager.h"
#include "support/display_fixture.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <map>

namespace quillmere
{
namespace
{

// A balance fixed at 10, less than either price in the menu test, and a charge that is refused as
// soon as its routine runs. A test that has to get past a menu must therefore take a free option.
class TenGems : public Wallet
{
public:
    int Gems() const override { return 10; }
    engine::Routine ChargeGems(const GemCost&, std::function<void(bool)> done) override
    {
        done(false);
        co_return;
    }
    int ReferralGemsReward() const override { return 0; }
};

// A silhouette in two layers (clothes, then head and hair), drawn here so that the pictures show portraits:
// each layer is the one item of an outfit set, its picture in a bundle of the character's own.
class PaintedCharacter : public VeskCharacter
{
public:
    // Packs both layers as PNG files into a zip, loads that as an asset bundle and points each
    // outfit item at its entry. The assertions return from Paint alone, so after a failure the
    // caller carries on with a character whose outfit sets were not filled here.
    void Paint(glm::vec4 clothes, glm::vec4 hair)
    {
        engine::RegisterPictureAssets();
        // The object's address keeps two characters alive in one test from sharing a file or a
        // tag. At address 4096 the entries are painted-4096-0.png for the clothes and
        // painted-4096-1.png for the head.
        const std::string name = "painted-" + std::to_string(std::intptr_t(this));
        const auto path = std::filesystem::temp_directory_path() / (name + ".bytes");
        engine::ZipWriter::Entries entries{{"__manifest", "{}"}};
        for (int layer = 0; layer < 2; ++layer)
        {
            const std::vector<std::uint8_t> png =
                engine::EncodePng(Layer(layer == 0 ? clothes : hair, layer == 0));
            entries.emplace_back(name + "-" + std::to_string(layer) + ".png",
                                 std::string(png.begin(), png.end()));
        }
        ASSERT_TRUE(engine::ZipWriter::Write(path, entries));
        auto loaded = engine::AssetBundle::LoadFromFile(path);
        // Removed before the result is checked, so that a failed load leaves no file behind
        // either.
        std::filesystem::remove(path);
        ASSERT_TRUE(loaded);
        auto bundle = std::make_shared<ManagedAssetBundle>(*loaded);
        for (int layer = 0; layer < 2; ++layer)
        {
            // The tag must equal the entry name written above, letter for letter, since the
            // deferred sprite is looked up in the bundle by it.
            items_[layer].Tag = name + "-" + std::to_string(layer) + ".png";
            items_[layer].DeferredSprite =
                std::make_shared<DeferredAsset<engine::Sprite>>(items_[layer].Tag, bundle);
            sets_[layer].entityTag = "outfitset:" + items_[layer].Tag;
            sets_[layer].OutfitItems = {&items_[layer]};
        }
        // The clothes go before the head and hair. These are addresses of the character's own
        // members, so they hold only while the character stays where it is.
        outfitSets = {&sets_[0], &sets_[1]};
    }

private:
    // Draws one layer on a clear canvas: the shoulders when body is true, otherwise the head with
    // its hair. Pixels outside the shape keep alpha 0, so the layer beneath shows through.
    static engine::Image Layer(glm::vec4 colour, bool body)
    {
        constexpr int W = 256, H = 384;
        const glm::vec4 skin{0.86f, 0.66f, 0.52f, 1};
        engine::Image image = engine::Image::Filled(W, H, {0, 0, 0, 0});
        auto put = [&](int x, int y, glm::vec4 c)
        {
            // Components must lie between 0 and 1 to fit a byte, and fractions are cut off: 0.55
            // becomes 140. The alpha passed in is ignored, so painted pixels are opaque.
            image.Set(x, y, {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255), 255});
        };
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
                // Runs from -1 at the left edge through 0 at x = 128 to just under 1 at the right.
                const float dx = (fx - W / 2.0f) / (W / 2.0f);
                // An ellipse around row 120, about 46 pixels to each side and 92 up and down; a
                // value below 1 is inside it.
                const float head = std::hypot(dx / 0.36f, (fy - 120.0f) / 92.0f);
                // The centre, row 400, lies below the last row, 383, so only the top of this
                // ellipse is seen, beginning just under row 230.
                const float shoulders = std::hypot(dx / 0.95f, (fy - 400.0f) / 170.0f);
                if (body && shoulders < 1)
                    put(x, y, colour);
                // Hair fills the rows above 92 and the sides of the head, and the rest is face. On
                // row 120, x = 128 gives dx 0 and skin, while x = 170 gives dx 0.33, still inside
                // the head but past 0.28, so hair.
                if (!body && head < 1)
                    put(x, y, y < 92 || std::abs(dx) > 0.28f ? colour : skin);
            }
        return image;
    }

    OutfitItem items_[2];
    OutfitItemSet sets_[2];
};

// Story fills these by position, so a field added or moved here has to be added or moved in each
// language's list there.
struct Texts
{
    std::string asha, bilal, line, thought, kiss, truth, leave;
};

// Keyed by the language codes the suite runs with. SetUp uses at(), which throws for a code
// without an entry. The map is static, so the pointer a fixture keeps into it stays valid.
const std::map<std::string, Texts>& Story()
{
    static const std::map<std::string, Texts> texts = {
        {"en",
         {"Asha", "Bilal", "Where were you last night? I waited by the river until the lamps went out.",
          "She knows. She must know.", "Kiss him", "Tell her the truth", "Walk away"}},
        {"hi",
         {"आशा", "बिलाल", "कल रात तुम कहाँ थे? मैं नदी किनारे दीये बुझने तक तुम्हारा इंतज़ार करती रही।",
          "उसे पता है। उसे ज़रूर पता है।", "उसे चूम लो", "उसे सच बता दो", "चले जाओ"}},
        {"ar",
         {"آشا", "بلال", "أين كنت الليلة الماضية؟ انتظرتك عند النهر حتى انطفأت المصابيح.",
          "إنها تعرف. لا بد أنها تعرف.", "قبّله", "أخبرها بالحقيقة", "ابتعد"}},
    };
    return texts;
}

// The gameplay scene as readers see it, in one language, with a story flowchart driving its dialogs.
class GameplaySceneTest : public app_tests::GameplayOn<testing_support::DisplayTest>,
                          public testing::WithParamInterface<const char*>
{
protected:
    // The display comes first because StartGameplayWorld needs its screen and runs frames. The
    // wallet and adverts are on their ports before the scene is built, so a piece that asks for
    // them while being built finds them.
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartGameplayWorld(GetParam());
        engine::Port<Wallet>::Connect(&wallet);
        engine::Port<Adverts>::Connect(&adverts);
        scene = BuildGameplayScene();
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<verdel::Flowchart>();
        texts = &Story().at(GetParam());
    }
    // Takes things down in reverse: the ports drop the stubs, which die with the fixture, and the
    // world goes before the display it was built on.
    void TearDown() override
    {
        engine::Port<Wallet>::Disconnect(&wallet);
        engine::Port<Adverts>::Disconnect(&adverts);
        if (scene.tapHint)
            scene.tapHint->SetNotInMenuCommand();
        StopGameplayWorld();
        DisplayTest::TearDown();
    }
    // The language at the end keeps the pictures of the three runs apart: "say-left" in Hindi
    // becomes gameplay-say-left-hi.
    std::string Name(const std::string& what) const { return "gameplay-" + what + "-" + GetParam(); }
    // Makes a speaker on a game object of its own. The first colour is for the name alone; clothes
    // and hair go to Paint, so two speakers need different ones to be told apart in a picture.
    PaintedCharacter& Character(const std::string& name, glm::vec4 colour,
                                glm::vec4 clothes = {0.55f, 0.25f, 0.35f, 1},
                                glm::vec4 hair = {0.15f, 0.10f, 0.08f, 1})
    {
        auto& character = engine::GameObject::Create(name).AddComponent<PaintedCharacter>();
        character.nameText = name;
        character.entityTag = "character:" + name;
        character.nameColor.rgba = colour;
        character.Paint(clothes, hair);
        return character;
    }
    // Puts the commands in a new block, in the order given, and starts it at once. Ids come from
    // nextId, so they don't repeat between the blocks of a test: three commands take 100 to 102
    // and the next block begins at 103. The list and the ids are complete before SetExecutionInfo,
    // and anything a test wants to set on a command has to be set before this call.
    verdel::Block& Run(std::vector<verdel::Command*> commands)
    {
        verdel::Block& block = flowchart->CreateBlock({0, 0});
        block.CommandList() = std::move(commands);
        for (verdel::Command* command : block.CommandList())
            command->SetItemId(nextId++);
        block.SetExecutionInfo();
        flowchart->ExecuteBlock(&block);
        return block;
    }
    // Only adds the command; nothing is said until it is passed to Run. Waiting and fading keep
    // their defaults, which a test can change through the returned reference.
    SayCommand& Line(const std::string& text, verdel::Character* speaker)
    {
        auto& line = object->AddComponent<SayCommand>();
        line.storyText = text;
        line.character = speaker;
        return line;
    }
    // A bundle holding nothing but its manifest, for an episode that loads no pictures. Gives null
    // when the file cannot be loaded. The write is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    static std::shared_ptr<ManagedAssetBundle> EmptyBundle()
    {
        const auto path = std::filesystem::temp_directory_path() / "linked-empty.bytes";
        EXPECT_TRUE(engine::ZipWriter::Write(path, {{"__manifest", "{}"}}));
        auto loaded = engine::AssetBundle::LoadFromFile(path);
        std::filesystem::remove(path);
        return loaded ? std::make_shared<ManagedAssetBundle>(*loaded) : nullptr;
    }
    // True once the current line is written out and waits for the reader, false if the limit of
    // 900 runs out first. Tests call it before a tap, since a tap on a line still being written
    // would finish it and not pass it.
    bool Typed()
    {
        auto& writer = scene.say->GetWriter();
        return RunUntil([&] { return writer.IsWaitingForInput(); }, 900);
    }

    TenGems wallet;
    app_tests::StubAdverts adverts{true};
    GameplayScene scene;
    engine::GameObject* object = nullptr;
    verdel::Flowchart* flowchart = nullptr;
    const Texts* texts = nullptr;
    int nextId = 100;
};

TEST_P(GameplaySceneTest, SpeakersTalkFromBothSidesAndThinkInBubbles)
{
    const glm::vec4 ink{0.063f, 0.090f, 0.169f, 1};
    auto& asha = Character(texts->asha, ink);
    auto& bilal = Character(texts->bilal, ink, {0.20f, 0.42f, 0.55f, 1}, {0.05f, 0.05f, 0.06f, 1});
    // Opens the conversation ahead of both lines; the checks below then expect the first speaker
    // on the left and the second on the right.
    auto& begin = object->AddComponent<BeginConversationCommand>();
    auto& first = Line(texts->line, &asha);
    auto& second = Line(texts->thought, &bilal);
    second.mode = SayMode::Thought;
    Run({&begin, &first, &second});
    ASSERT_TRUE(Typed());
    scene.tapHint->Show();
    RunFrames(20);
    EXPECT_EQ(scene.say->CurrentSide(), verdel::FacingDirection::Left);
    Shot(Name("say-left"));
    Tap({270, 300});
    // The tap passes the first line, and these frames let the second one start. Without them Typed
    // could see the writer still waiting on the first line and return at once.
    RunFrames(2);
    ASSERT_TRUE(Typed());
    RunFrames(20);
    EXPECT_EQ(scene.say->CurrentSide(), verdel::FacingDirection::Right);
    Shot(Name("think-right"));
}

TEST_P(GameplaySceneTest, AChoiceMenuShowsPricesAndTheAdvertOptionOverTheLineItAnswers)
{
    auto& asha = Character(texts->asha, {0.063f, 0.090f, 0.169f, 1});
    auto& line = Line(texts->line, &asha);
    // The line moves on to the menu by itself, so the test only has to let frames pass.
    line.waitForClick = false;
    // A line that fades once written still stands in full while the reader chooses.
    line.fadeWhenDone = true;
    // The commands are given the addresses of these costs, so they stay in scope until the test's
    // last frame. At 25 and 15, both are more than the 10 gems in the wallet.
    GemCost kissCost, truthCost;
    kissCost.Cost = 25;
    truthCost.Cost = 15;
    // A null cost makes a free option.
    auto option = [&](const std::string& text, GemCost* cost)
    {
        auto& menu = object->AddComponent<MenuCommand>();
        menu.text = text;
        menu.cost = cost;
        return &menu;
    };
    Run({&line, option(texts->kiss, &kissCost), option(texts->truth, &truthCost),
         option(texts->leave, nullptr)});
    RunFrames(200);
    EXPECT_TRUE(scene.menu->IsShowing());
    // Checked with the menu open: the dialog must be active and fully opaque, so a fade that had
    // merely begun would fail here too.
    EXPECT_TRUE(scene.say->Owner().ActiveInHierarchy());
    EXPECT_EQ(scene.say->GetCanvasGroup().Alpha(), 1);
    Shot(Name("menu"));
    // Option 2 is the free one, walking away. The wallet refuses charges, so a priced option could
    // not be relied on to close the menu.
    scene.menu->ChooseOption(2);
    RunFrames(60);
    EXPECT_FALSE(scene.say->Owner().ActiveSelf()) << "the choice made, the line fades";
}

TEST_P(GameplaySceneTest, ThePlayerInputAsksForAName)
{
    auto& input = object->AddComponent<PlayerInputCommand>();
    input.variableName = "playerName";
    input.inputLabel = "__WhatIsYourName";
    Run({&input});
    RunFrames(4);
    ASSERT_TRUE(scene.playerInput->IsShowing());
    // The text is put straight into the field and the confirm handler is called directly, so what
    // is tested is the way from the field to the story's variable, not typing or tapping. The name
    // is in the script of the language under test.
    scene.playerInput->inputField->SetText(texts->asha);
    RunFrames(20);
    Shot(Name("player-input"));
    scene.playerInput->OnConfirmButtonClicked();
    EXPECT_EQ(flowchart->GetStringVariable("playerName"), texts->asha);
}

TEST_P(GameplaySceneTest, TheReaderChoosesWhoTheyAre)
{
    auto& choice = object->AddComponent<GenderChoiceCommand>();
    Run({&choice});
    RunFrames(20);
    ASSERT_TRUE(scene.genderChoice->IsShowing());
    Shot(Name("gender-choice"));
    // The handler's argument is also the value the story reads back. The next test reaches the
    // same variable through a real tap.
    scene.genderChoice->OnButtonClicked("male");
    EXPECT_EQ(flowchart->GetStringVariable("gender"), "male");
}

// A tap on a screen over the story is that screen's own: the reader's choice neither finishes nor passes the
// line that follows it, which is typed out and waits for a tap of its own.
TEST_P(GameplaySceneTest, ATapOnAChoiceIsNotAlsoATapOnTheNextLine)
{
    auto& asha = Character(texts->asha, {0.063f, 0.090f, 0.169f, 1});
    auto& before = Line(texts->thought, &asha);
    before.fadeWhenDone = false; // the dialog stays up under the choice
    auto& choice = object->AddComponent<GenderChoiceCommand>();
    // The choice stands between two lines: the first tap passes the line before it, and the tap on
    // the choice is the one that might leak into the line after it.
    Run({&before, &choice, &Line(texts->line, &asha)});
    ASSERT_TRUE(Typed());
    Tap({270, 300});
    RunFrames(20);
    ASSERT_TRUE(scene.genderChoice->IsShowing());
    engine::Button* female = nullptr;
    // The button is found by the name of its object, so renaming that object in the dialog breaks
    // this search and female stays null.
    for (engine::Button* button : scene.genderChoice->Owner().GetComponentsInChildren<engine::Button>())
        if (button->Owner().Name() == "female")
            female = button;
    ASSERT_NE(female, nullptr);
    // The rectangle's y is counted from the bottom of the window and a tap's from the top, hence
    // the subtraction: in a window 960 high, a centre at 300 is tapped at 660.
    const auto rect = static_cast<engine::RectTransform&>(female->GetTransform()).WorldRect();
    const glm::vec2 centre = rect.position + rect.size * 0.5f;
    Tap({centre.x, float(windowSize.y) - centre.y});
    RunFrames(2);
    ASSERT_EQ(flowchart->GetStringVariable("gender"), "female");
    auto& writer = scene.say->GetWriter();
    // Looked at only two frames after the tap, while the line cannot yet have been typed out at
    // its own pace. A writer already waiting would mean that the tap had finished the text.
    EXPECT_TRUE(writer.IsWriting() && !writer.IsWaitingForInput()) << "the choice's tap finished the line";
    ASSERT_TRUE(Typed());
    // Frames without a tap, so that a tap held over from the choice would have time to pass the
    // line and be noticed.
    RunFrames(30);
    EXPECT_TRUE(writer.IsWaitingForInput()) << "the line waits for the reader";
}

// What the controller and the deserializer ask of the story's later pieces is served, in the running scene,
// by the very pieces the scene holds.
TEST_P(GameplaySceneTest, EveryPeerIsServedByThePieceTheSceneHolds)
{
    // Gives pieces that take their port when they start a frame to do so before the ports are
    // asked.
    RunFrames(1);
    // The callers cast to the concrete class first, because an object serving several interfaces,
    // as InventoryManager does, can have a different address for each of them. An empty port or a
    // failed cast arrives as null and counts as not served.
    auto served = [](auto* port, const void* piece)
    { return port && static_cast<const void*>(port) == piece; };
    EXPECT_TRUE(served(dynamic_cast<SpriteDialog*>(engine::Port<SpriteStage>::Get()), scene.sprites));
    auto* background = engine::Port<StoryBackground>::Get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->BackgroundImage(), nullptr); // no picture yet: nothing to slide
    EXPECT_TRUE(served(dynamic_cast<SayDialog*>(engine::Port<StorySayDialog>::Get()), scene.say));
    EXPECT_TRUE(served(dynamic_cast<TouchNotification*>(engine::Port<TapHint>::Get()), scene.tapHint));
    EXPECT_TRUE(served(dynamic_cast<InventoryManager*>(engine::Port<Inventory>::Get()), scene.inventory));
    EXPECT_TRUE(
        served(dynamic_cast<InventoryManager*>(engine::Port<InventoryItems>::Get()), scene.inventory));
    EXPECT_TRUE(
        served(dynamic_cast<BehaviourDialog*>(engine::Port<BehaviourNames>::Get()), scene.behaviours));
    EXPECT_TRUE(served(dynamic_cast<WardrobeManager*>(engine::Port<Wardrobe>::Get()), scene.wardrobe));
    EXPECT_TRUE(served(dynamic_cast<ExitGameplayLoader*>(engine::Port<GameplayExit>::Get()), scene.exit));
    // For the music and the character classes only the type is checked, not which object serves
    // them.
    EXPECT_NE(dynamic_cast<StoryMusicPlayer*>(engine::Port<StoryMusic>::Get()), nullptr);
    EXPECT_NE(dynamic_cast<StoryCharacterClasses*>(engine::Port<CharacterClasses>::Get()), nullptr);
    // A premium choice or an outfit that the balance does not cover opens the scene's own modal.
    ASSERT_TRUE(served(dynamic_cast<ModalManager*>(engine::Port<Modals>::Get()), scene.modals));
    EXPECT_TRUE(engine::Port<Modals>::Get()->Open(NotEnoughGemsModal::Tag));
    EXPECT_TRUE(engine::Port<Modals>::Get()->IsShowing());
}

// A picture on the absolute foreground lies over everything the story shows, the line and its speaker
// included.
TEST_P(GameplaySceneTest, TheAbsoluteForegroundCoversTheLineAndItsSpeaker)
{
    auto& asha = Character(texts->asha, {0.063f, 0.090f, 0.169f, 1});
    Run({&Line(texts->line, &asha)});
    ASSERT_TRUE(Typed());
    // One flat, opaque colour lets the shot be compared exactly: anything drawn over the picture,
    // or a picture still partly clear, would change the value.
    const glm::u8vec4 green{20, 180, 60, 255};
    auto sprite = std::make_shared<engine::Sprite>(
        engine::Sprite::FromTexture(engine::Texture::FromImage(engine::Image::Filled(90, 160, green))));
    scene.sprites->StartShow(sprite, {0.5f, 0.5f}, SpriteLayer::AbsoluteForeground, 0, "overlay");
    RunFrames(20);
    const engine::Image shot = Shot(Name("absolute-foreground"));
    // Two heights in the same column are sampled, so that the picture is checked over more than
    // one part of the story beneath it.
    for (glm::ivec2 pixel : {glm::ivec2{270, 860}, glm::ivec2{270, 480}})
        EXPECT_EQ(shot.At(pixel.x, pixel.y), green) << pixel.x << "," << pixel.y;
}

// A story names the scene's own parts by their linked tags; each reference finds its part.
TEST_P(GameplaySceneTest, AStoryReachesTheScenesLinkedParts)
{
    // Pairs each tag with the object it has to lead to. The list both writes the commands and
    // checks the outcome, so another linked part needs one more entry and nothing else.
    const std::vector<std::pair<std::string, engine::GameObject*>> linked{
        {"say-dialog", &scene.say->Owner()},
        {"background", &scene.sprites->BackgroundImage()->Owner()},
        {"foreground", &scene.sprites->ForegroundImage()->Owner()},
        {"absolute-foreground", &scene.sprites->AbsoluteForegroundImage()->Owner()},
        {"hud", &scene.hud->Owner()}};
    std::string commands;
    int id = 10;
    // Each command switches its target off, with ids from 10 for the say dialog to 14 for the HUD.
    // The doubled braces come out of the formatter as single ones, and only the two plain pairs
    // are filled in, by the id and the tag.
    for (const auto& [tag, object] : linked)
        commands += (commands.empty() ? "" : ",") +
                    fmt::format(R"({{"Tag": "command:scripting:set_active", "itemId": {}, "activeState":
                        {{"booleanVal": false}}, "__LinkedObjects": {{"_targetGameObject": "linkedobj:{}"}}}})",
                                id++, tag);
    // Wraps the commands in a flowchart of one block, whose id 1 is also the first block's id and
    // whose name is the one executed below.
    const std::string chunk =
        R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1, "Variables": [], "Blocks":
        [{"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [)json" +
        commands + "]}]}";
    auto assets = std::make_shared<EpisodeAssets>(chunk, R"({"Version": "1", "Mapping": {}})", "[]", "",
                                                  ChunkInfo{"intro", "", {1}}, "");
    assets->AssetBundle = EmptyBundle();
    // The routine started below is given the addresses of this story and its episode, so both must
    // live until it is done and the episode list must not grow in the meantime.
    quillmere::Story story;
    story.Id = "linked";
    story.Episodes.resize(1);
    story.Episodes[0].Id = "ep1";
    story.Episodes[0].Ads = AdMode::None;
    // Shared by the three language runs when they are in one process. The lookup keeps the types
    // from being registered a second time.
    static engine::Registry types;
    if (!types.Find("Verdel.Flowchart"))
    {
        RegisterFlowchartTypes(types);
        RegisterPlaybackTypes(types);
    }
    scene.SetTypes(types);
    // Only the chunk is read here; its block is run by hand.
    scene.manager->StartRoutine(scene.manager->InitialiseIntroContent(
        &story, &story.Episodes[0], std::make_shared<StoryProgress>(), assets, {}, false, {}));
    // The chunk is read by a routine, so its flowchart appears only after some frames; it must be
    // there before its block can be run.
    ASSERT_TRUE(RunUntil([&] { return scene.manager->IntroFlowchart() != nullptr; }, 600));
    scene.manager->IntroFlowchart()->ExecuteBlock("Start");
    RunFrames(5);
    // A reference that found nothing, or the wrong object, leaves the expected one active, and the
    // tag in the message tells which.
    for (const auto& [tag, object] : linked)
        EXPECT_FALSE(object->ActiveSelf()) << tag;
}

// Before the vote the gameplay's own buttons and bars go, leaving the story's last picture under it.
TEST_P(GameplaySceneTest, TheGameplayViewsFadeBeforeTheVote)
{
    RunFrames(5);
    // Made fully visible first, so that the 0 expected below has to come from finishing the
    // gameplay and not from a HUD that was hidden all along.
    scene.hud->canvasGroup->SetAlpha(1);
    scene.exit->FinishGameplay();
    RunFrames(30);
    for (engine::CanvasGroup* group :
         {scene.progressBar->Owner().GetComponent<engine::CanvasGroup>(), scene.hud->canvasGroup.Get(),
          scene.tapHint->canvasGroup.Get(), scene.wardrobeButton->canvasGroup.Get()})
        EXPECT_EQ(group->Alpha(), 0) << group->Owner().Name();
}

// A timed menu shows its timer running down; answered before the end through an option that leads
// nowhere, the timer goes with the menu and its block never starts.
TEST_P(GameplaySceneTest, ATimedMenuAnsweredInTimeStopsItsTimer)
{
    // Set up by hand with the same steps as in Run, which would have started the block at once. It
    // takes its id from nextId too, so the ids that Run gives out next don't clash with it.
    verdel::Block& late = flowchart->CreateBlock({0, 0});
    late.SetBlockName("TooLate");
    auto& hold = object->AddComponent<MenuCommand>(); // the late block's one command: a menu of its own
    hold.text = texts->leave;
    late.CommandList() = {&hold};
    hold.SetItemId(nextId++);
    late.SetExecutionInfo();
    auto& stay = object->AddComponent<MenuCommand>();
    stay.text = texts->kiss;
    auto& timer = object->AddComponent<verdel::MenuTimer>();
    // The timer lasts 2 seconds. At 60 frames to the second, the slider is checked after half a
    // second, when it has left its full value but has not run out.
    timer._duration = verdel::FloatData{2.0f};
    timer.targetBlock = &late;
    Run({&stay, &timer});
    RunFrames(30);
    auto* slider = scene.menu->CachedSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->Owner().ActiveInHierarchy());
    EXPECT_LT(slider->Value(), 1.0f) << "the timer runs down";
    Shot(Name("timed-menu"));
    scene.menu->ChooseOption(0);
    // Four seconds, well past the timer's end, so a timer that had outlived its menu would have
    // started the late block by now and raised its count.
    RunFrames(4 * 60);
    EXPECT_EQ(late.GetExecutionCount(), 0) << "the answered menu's timer must not start its block";
    EXPECT_FALSE(scene.menu->IsShowing());
}

// Covers Latin, Devanagari and right-to-left Arabic script. A new language also needs an entry in
// Story. The code becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores, so one with a hyphen would have to be rewritten here.
INSTANTIATE_TEST_SUITE_P(Languages, GameplaySceneTest, testing::Values("en", "hi", "ar"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace quillmere
