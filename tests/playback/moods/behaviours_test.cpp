/*
 * Drives the popup that reports a change in how a character feels, from the command that changes
 * the score to the tap that closes it. The fixture builds one behaviour with a range of -5 to 5, a
 * dialog that knows it and a character who carries the score. Tests put commands into blocks, run
 * frames and then read the score, the popup and the trace of commands that ran. The score lives in
 * the flowchart's variables, so it carries over from one block to the next within a test.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/variable.h"
#include "playback/characters/vesk_character.h"
#include "playback/moods/behaviour_commands.h"
#include "playback/moods/behaviour_dialog.h"
#include "playback/moods/behaviour_dialog_view.h"
#include "playback/moods/character_behaviour.h"
#include "playback/moods/mood.h"
#include "playback/sprites/sprite_fixture.h"
#include "support/log_watch.h"
#include "text/engine/text_engine.h"
#include "text/engine/ui_strings.h"

using namespace quillmere;

namespace playback_tests
{
namespace
{

// The lines as a language table gives them: the label in the change's colour.
class ColouredLines : public UiStrings
{
public:
    // The doubled braces are escapes that leave single ones after formatting, so label Trust and
    // colour 00FF00 give {color=#00FF00}Trust{/color}. Any other key has no line here.
    std::optional<std::string> Get(std::string_view key) override
    {
        if (key == "__BehaviourChangePositive")
            return "{{color=#{1}}}{0}{{/color}}";
        if (key == "__BehaviourChangeNegative")
            return "{{color=#{1}}}{0}{{/color}}";
        return std::nullopt;
    }
    std::optional<FontStyle> GetFontStyle(std::string_view) override { return std::nullopt; }
};

class BehavioursTest : public StoryScreenTest
{
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        RegisterTextEngine();
        Picture("up.png", 200, 200, {120, 230, 160, 255}, {40, 160, 90, 255});
        Picture("down.png", 200, 200, {250, 150, 140, 255}, {190, 60, 60, 255});
        trust.entityTag = "trust";
        trust.EntityTagText = "characterbehaviour:trust";
        trust.safeTag = "trust";
        trust.Label = "Trust";
        trust.Minimum = -5;
        trust.Maximum = 5;
        trust.PositiveSprite = Bundle()->LoadAsset<engine::Sprite>("up.png");
        trust.NegativeSprite = Bundle()->LoadAsset<engine::Sprite>("down.png");
        auto& root = engine::GameObject::CreateWith<engine::RectTransform>("Gameplay");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        dialog = &CreateBehaviourDialog(root);
        // The dialog keeps the pointer, not a copy: lookups by tag later return the address of
        // this very object.
        dialog->RegisterBehaviours({&trust});
        mara = &engine::GameObject::Create("Mara").AddComponent<VeskCharacter>();
        mara->safeTag = "mara";
    }
    // Adds a fresh command on each call, so two calls with the same amount are two separate
    // commands.
    ChangeBehaviourCommand& Change(std::int32_t amount)
    {
        auto& change = Add<ChangeBehaviourCommand>();
        change.character = mara;
        change.behaviour = &trust;
        change.amount = amount;
        return change;
    }
    // Reads the score back through the character with the behaviour's own range, the same route a
    // story takes.
    std::int32_t Score() const { return mara->GetBehaviourValue(*flowchart, trust.Range()); }
    const engine::Sprite* Emoji() const { return dialog->emojiImageComponents[0]->GetSprite().get(); }

    CharacterBehaviour trust;
    BehaviourDialog* dialog = nullptr;
    VeskCharacter* mara = nullptr;
};

TEST_F(BehavioursTest, ChangesAreClampedShownUntilTappedAndBranchedOn)
{
    auto& negative = Add<IfBehaviour>();
    negative.behaviour = &trust;
    negative.character = mara;
    negative.comparison = IfBehaviour::BehaviourComparison::IsNegative;
    auto& end = Add<verdel::End>();
    struct Case
    {
        std::int32_t amount, score;
        bool fall;
    };
    // The score runs on through the cases: 0 + 3 = 3, then 3 - 10 = -7 is held at -5, then -5 + 0
    // stays -5. The last case shows that the picture follows the sign of the change and not of the
    // score: an amount of 0 counts as positive although the score is below zero.
    for (const Case& c : {Case{3, 3, false}, Case{-10, -5, true}, Case{0, -5, false}})
    {
        SCOPED_TRACE(c.amount);
        trace.clear();
        Run(MakeBlock("Change", {&Change(c.amount), &M("tapped")}));
        RunFrames(1);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(Score(), c.score);
        EXPECT_EQ(Emoji(), (c.fall ? trust.NegativeSprite : trust.PositiveSprite).get());
        EXPECT_EQ(dialog->accentImages[0]->Colour(), c.fall ? dialog->negativeColor : dialog->positiveColor);
        // The command holds its block while the popup is up, so the next command must not have
        // left a trace before the tap.
        EXPECT_TRUE(trace.empty());
        dialog->OnClick();
        RunFrames(1);
        EXPECT_EQ(trace, std::vector<std::string>{"tapped"});
        EXPECT_FALSE(dialog->IsShown());
    }
    trace.clear();
    Run(MakeBlock("If", {&negative, &M("negative"), &end, &M("after")}));
    RunFrames(2);
    // The score is -5 here, so the branch is entered; "after" stands past the end of the branch
    // and runs as well.
    EXPECT_EQ(trace, (std::vector<std::string>{"negative", "after"}));
    EXPECT_EQ(flowchart->GetVariable<verdel::IntegerVariable>("behaviour_mara_trust")->Value(), -5);
}

TEST_F(BehavioursTest, BehavioursAreFoundByTheirOwnTagAndTranslated)
{
    CharacterBehaviour* found = nullptr;
    EXPECT_TRUE(dialog->TryGetItemByTag("trust", found));
    EXPECT_EQ(found, &trust);
    dialog->LocalizeBehaviour("CHAR_BEHAVIOUR.trust", "Confiance");
    EXPECT_EQ(trust.Label, "Confiance");
    EXPECT_EQ(trust.GetStringId(), "CHAR_BEHAVIOUR.trust");

    // A copy has the same tag but another address, which lets the test see that the later
    // registration replaces the earlier one. The null entry is reported and does not stop the
    // call.
    CharacterBehaviour again = trust;
    testing_support::ExpectErrorLine("Registering behaviour with existing tag: 'trust'");
    testing_support::ExpectErrorLine("Behaviour is null.");
    dialog->RegisterBehaviours({&again, nullptr});
    EXPECT_EQ(dialog->GetBehaviourByTag("trust"), &again);
    testing_support::ExpectErrorLine("Can't find behaviour with tag 'love'");
    EXPECT_EQ(dialog->GetBehaviourByTag("love"), nullptr);
}

TEST_F(BehavioursTest, WithoutATranslatedLineTheLabelIsFollowedByTheColour)
{
    EXPECT_EQ(BehaviourDialog::Line(false, "Trust", {0, 1, 0, 1}), "Trust00FF00");
    // The colour is written as six hex digits: 0.5 becomes 127.5, rounded up to 128 or 80, and the
    // alpha of 0.2 is dropped.
    EXPECT_EQ(BehaviourDialog::Line(true, "Trust", {1, 0.5f, 0, 0.2f}), "TrustFF8000");
}

TEST_F(BehavioursTest, APaletteFindsTheFirstMoodOfALabel)
{
    Mood calm, first, second;
    calm.Label = "Calm";
    first.Label = "Angry";
    first.Tag = "first";
    second.Label = "Angry";
    second.Tag = "second";
    MoodPalette palette;
    // The null stands before the match, so the search has to step over it. Labels are compared
    // exactly, which is why "angry" finds nothing.
    palette.Moods = {&calm, nullptr, &first, &second};
    ASSERT_NE(palette.GetMood("Angry"), nullptr);
    EXPECT_EQ(palette.GetMood("Angry")->Tag, "first");
    EXPECT_EQ(palette.GetMood("angry"), nullptr);
}

// A save taken while the popup is up holds the changed score and the waiting command; the resumed story
// shows the popup again and the change counts once.
TEST_F(BehavioursTest, AStoryResumedWithThePopupUpCountsTheChangeOnce)
{
    auto& change = Change(2);
    auto& block = MakeBlock("Start", {&change, &M("after")});
    Run(block);
    RunFrames(1);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(flowchart->LastCommandId, change.ItemId());
    EXPECT_EQ(Score(), 2);
    flowchart->StopAllBlocks();
    dialog->Hide();
    RunFrames(1);

    // The flowchart was stopped but not rebuilt, so the score of 2 is still in its variables when
    // the block is entered again at its first command. A second count would make it 4.
    flowchart->ExecuteBlock(&block, 0, {});
    RunFrames(1);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Score(), 2);
    dialog->OnClick();
    RunFrames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"after"});

    // Entered afresh later, the same command changes the score again.
    Run(block);
    RunFrames(1);
    EXPECT_EQ(Score(), 4);
    dialog->OnClick();
}

TEST_F(BehavioursTest, PicturesOfThePopup)
{
    struct Case
    {
        const char* language;
        const char* label;
        std::int32_t amount;
    };
    ColouredLines lines;
    // The port refers to a local object, so it has to be disconnected before the test returns.
    engine::Port<UiStrings>::Connect(&lines);
    for (const Case& c : {Case{"en", "Mara trusts you more", 1}, Case{"hi", "मारा का भरोसा घटा", -1},
                          Case{"ar", "ثقة مارا بك ازدادت", 1}})
    {
        // The template shows nothing but the label, so the whole sentence is put there. The test
        // checks no values; it leaves one picture for each language, with the falling colour in
        // the Hindi one.
        trust.Label = c.label;
        Run(MakeBlock(c.language, {&Change(c.amount)}));
        RunFrames(2);
        Shot(std::string("behaviour_popup_") + c.language);
        dialog->OnClick();
        RunFrames(1);
    }
    engine::Port<UiStrings>::Disconnect(&lines);
}

} // namespace
} // namespace playback_tests
