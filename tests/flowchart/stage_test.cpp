/*
 * Runs portraits on a live stage and checks what reaches the screen: alpha, tint, position and the
 * stage's own list of characters. The fixture builds a stage, a flowchart and two characters
 * afresh for each test, which then either calls the stage directly or executes a block of commands
 * and steps frames. Blocks that need timing checks end in a Mark command that writes to a shared
 * trace, so an empty trace means an earlier command is still holding the block.
 */
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "flowchart/runtime/commands/conversation.h"
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/stage/stage.h"
#include "flowchart_fixture.h"
#include "support/display_fixture.h"

using namespace verdel;

namespace flowchart_tests
{
namespace
{

// The name matters as much as the colour: conversation text picks a portrait by it, as "happy"
// does in the parsing test.
std::shared_ptr<engine::Sprite> Picture(glm::u8vec4 colour, std::string name)
{
    auto sprite = std::make_shared<engine::Sprite>(
        engine::Sprite::FromTexture(engine::Texture::FromImage(engine::Image::Filled(60, 120, colour))));
    sprite->name = std::move(name);
    return sprite;
}

// A stage on screen, a flowchart and two characters with portraits.
class StageTest : public testing_support::DisplayTest
{
protected:
    // Order matters here: the stage prefab is registered before it is instantiated by path, and
    // the flowchart's object exists before commands are added to it.
    void SetUp() override
    {
        DisplayTest::SetUp();
        VerdelManager::ForgetQuitting();
        engine::UiSystem::Connect(Screen());
        RegisterStagePrefab();
        engine::Port<quillmere::BackgroundBlocks>::Connect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Connect(&progress);
        stageObject = engine::Prefabs::Instantiate("Prefabs/Stage");
        stageObject->SetActive(true);
        stage = stageObject->GetComponent<Stage>();
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<Flowchart>();
        ann = &MakeCharacter("Ann", {{230, 120, 90, 255}, "calm"}, {{240, 200, 80, 255}, "happy"});
        bob = &MakeCharacter("Bob", {{80, 140, 220, 255}, "calm"}, {{90, 200, 140, 255}, "cross"});
    }
    // The ports were given the addresses of fixture members, so they are disconnected before those
    // members are destroyed with the fixture.
    void TearDown() override
    {
        engine::Port<quillmere::BackgroundBlocks>::Disconnect(&background);
        engine::Port<quillmere::EpisodeProgressBar>::Disconnect(&progress);
        DisplayTest::TearDown();
    }
    struct Look
    {
        glm::u8vec4 colour;
        std::string name;
    };
    // The first look becomes portraits[0] and the second portraits[1]; tests rely on that order,
    // so Ann's "happy" is index 1.
    Character& MakeCharacter(const std::string& name, const Look& first, const Look& second)
    {
        auto& character = engine::GameObject::Create(name).AddComponent<Character>();
        character.nameText = name;
        character.portraitsFace = FacingDirection::Right;
        character.portraits = {Picture(first.colour, first.name), Picture(second.colour, second.name)};
        return character;
    }
    // Every block gets the same name, so tests execute it by pointer. Execution info is set only
    // after the list is filled and numbered.
    Block& MakeBlock(std::vector<Command*> commands)
    {
        Block& block = flowchart->CreateBlock({0, 0});
        block.SetBlockName("Start");
        block.CommandList() = std::move(commands);
        // The loop reads the block's own list because the parameter has just been moved from.
        for (Command* command : block.CommandList())
            command->SetItemId(nextId++);
        block.SetExecutionInfo();
        return block;
    }
    // The command is attached to the flowchart's object but takes part in a run only once it is
    // put in a block. A null position name leaves the target position null.
    Portrait& MakePortrait(DisplayType display, Character& who, const char* position, bool wait)
    {
        auto& command = object->AddComponent<Portrait>();
        command.display = display;
        command.character = &who;
        command.toPosition = position ? stage->GetPosition(position) : nullptr;
        command.waitUntilFinished = wait;
        return command;
    }
    // This is the alpha of the portrait image alone; a fade of the whole stage shows up in its
    // canvas group instead.
    float Alpha(Character& who) { return who.State().portraitImage->Colour().a; }
    glm::vec2 Place(Character& who)
    {
        return static_cast<engine::RectTransform&>(who.State().portraitImage->Owner().GetTransform())
            .WorldRect()
            .Centre();
    }

    // These pointers are borrowed: SetUp fills them for each test and nothing here deletes them.
    engine::GameObject* stageObject = nullptr;
    Stage* stage = nullptr;
    engine::GameObject* object = nullptr;
    Flowchart* flowchart = nullptr;
    Character* ann = nullptr;
    Character* bob = nullptr;
    std::vector<std::string> trace;
    FakeBackground background;
    FakeProgressBar progress;
    // Keeps counting across blocks, so item ids stay unique within a test: a first block of three
    // commands takes 100 to 102.
    int nextId = 100;
};

TEST_F(StageTest, APortraitFadesInWhereItIsSentAndTheCommandWaitsForTheFade)
{
    // Only Ann's command waits. The mark therefore follows the end of her fade, while Bob's may
    // still be running, which is why more frames pass before both alphas are compared with 1.
    Block& block = MakeBlock({&MakePortrait(DisplayType::Show, *ann, "Left", true),
                              &MakePortrait(DisplayType::Show, *bob, "Right", false),
                              &object->AddComponent<Mark>(&trace, "shown")});
    flowchart->ExecuteBlock(&block);
    RunFrames(3);
    EXPECT_TRUE(trace.empty()) << "the first portrait's fade is still running";
    EXPECT_TRUE(ann->State().onScreen);
    EXPECT_LT(Alpha(*ann), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }, 120));
    RunFrames(40);
    EXPECT_FLOAT_EQ(Alpha(*ann), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(*bob), 1.0f);
    EXPECT_LT(Place(*ann).x, 270) << "Left stands left of the middle";
    EXPECT_GT(Place(*bob).x, 270) << "Right stands right of the middle";
    EXPECT_EQ(stage->CharactersOnStage(), (std::vector<Character*>{ann, bob}));
    Shot("stage-two-portraits");
}

TEST_F(StageTest, HidingFadesOutAndAMovedPortraitSlidesToItsNewPlace)
{
    // A zero fade with the default settings switched off puts Ann in place at once, so her
    // starting point can be read without running a frame.
    stage->Show({.character = ann,
                 .toPosition = stage->GetPosition("Left"),
                 .useDefaultSettings = false,
                 .fadeDuration = 0});
    const glm::vec2 left = Place(*ann);
    bool moved = false;
    // The callback writes to a local by reference, so the test runs on until the slide has
    // reported completion.
    stage->Show({.character = ann,
                 .toPosition = stage->GetPosition("Right"),
                 .move = true,
                 .onComplete = [&] { moved = true; }});
    RunFrames(20);
    EXPECT_GT(Place(*ann).x, left.x);
    EXPECT_LT(Place(*ann).x, 405) << "half way through a one-second slide";
    ASSERT_TRUE(RunUntil([&] { return moved; }, 120));
    EXPECT_GT(Place(*ann).x, 400);

    Block& block = MakeBlock({&MakePortrait(DisplayType::Hide, *ann, nullptr, true),
                              &object->AddComponent<Mark>(&trace, "hidden")});
    flowchart->ExecuteBlock(&block);
    ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }, 120));
    EXPECT_FALSE(ann->State().onScreen);
    EXPECT_FLOAT_EQ(Alpha(*ann), 0.0f);
    EXPECT_TRUE(stage->CharactersOnStage().empty());
}

TEST_F(StageTest, WhileTheStageDimsOnlyTheSpeakerIsBright)
{
    stage->dimPortraits = true;
    stage->Show({.character = ann, .toPosition = stage->GetPosition("Left"), .useDefaultSettings = false});
    stage->Show({.character = bob, .toPosition = stage->GetPosition("Right"), .useDefaultSettings = false});
    auto& dialog = engine::GameObject::Create("SayDialog").AddComponent<SayDialog>();
    dialog.SetCharacter(bob);
    // The tint changes over several frames, so colours are read only after it has settled: red
    // ends at 0.5 for the silent Ann and stays at 1 for Bob.
    RunFrames(40);
    EXPECT_TRUE(ann->State().dimmed);
    EXPECT_FALSE(bob->State().dimmed);
    EXPECT_FLOAT_EQ(ann->State().portraitImage->Colour().r, 0.5f);
    EXPECT_FLOAT_EQ(bob->State().portraitImage->Colour().r, 1.0f);

    auto& undim = object->AddComponent<ControlStage>();
    undim.display = StageDisplayType::UndimAllPortraits;
    flowchart->ExecuteBlock(&MakeBlock({&undim}));
    RunFrames(40);
    EXPECT_FALSE(ann->State().dimmed);
    EXPECT_FLOAT_EQ(ann->State().portraitImage->Colour().r, 1.0f);
}

TEST_F(StageTest, ControlStageFadesTheWholeStageAndWaitsWhenAsked)
{
    auto& hide = object->AddComponent<ControlStage>();
    hide.display = StageDisplayType::Hide;
    hide.waitUntilFinished = true;
    flowchart->ExecuteBlock(&MakeBlock({&hide, &object->AddComponent<Mark>(&trace, "faded")}));
    RunFrames(3);
    EXPECT_TRUE(trace.empty());
    ASSERT_TRUE(RunUntil([&] { return !trace.empty(); }, 120));
    EXPECT_FLOAT_EQ(stageObject->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
}

TEST_F(StageTest, AConversationLineNamesAPositionOfTheActiveStageAndAPortrait)
{
    ConversationManager manager;
    // The first line sets speaker, position and portrait together. In the second, lower-case
    // "right" does not match "Right", so the position stays null while Ann carries over. The third
    // shows that a quoted position name is accepted and that "hide" becomes a flag.
    const auto items = manager.Parse("Ann Left happy: Hello\nright: And now here\nBob \"Middle\" hide: Bye");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Character, ann);
    EXPECT_EQ(items[0].Position, stage->GetPosition("Left"));
    EXPECT_EQ(items[0].Portrait, ann->portraits[1]);
    EXPECT_EQ(items[1].Character, ann) << "a line without a speaker keeps the previous one";
    EXPECT_EQ(items[1].Position, nullptr) << "positions are matched by their exact name";
    EXPECT_EQ(items[2].Character, bob);
    EXPECT_EQ(items[2].Position, stage->GetPosition("Middle"));
    EXPECT_TRUE(items[2].Hide);
}

TEST_F(StageTest, APortraitCommandWithoutAStageOrCharacterOnlyContinues)
{
    // With the only stage inactive there is no fade to wait for. The command still asks to wait,
    // so a mark within two frames proves that it continued instead of holding the block.
    stageObject->SetActive(false);
    auto& show = MakePortrait(DisplayType::Show, *ann, nullptr, true);
    flowchart->ExecuteBlock(&MakeBlock({&show, &object->AddComponent<Mark>(&trace, "went on")}));
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"went on"}));
    EXPECT_FALSE(ann->State().onScreen);
}

} // namespace
} // namespace flowchart_tests
