/*
 * Runs a story's picture commands, which show, hide, move and flash pictures, and checks what the
 * sprite dialog displays and records. A test makes commands as components, puts them in a block
 * with a mark after them, runs the block and steps frames; the mark's name in the trace tells that
 * the commands before it have finished. Results are then read from two places: the images, which
 * may still be fading, and the record from Shown(), which changes before a fade is over. Expected
 * positions are offsets from the middle of a canvas of 1080 by 1920 units.
 */
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/commands/tween_commands.h"
#include "playback/sprites/sprite_commands.h"
#include "playback/sprites/sprite_dialog.h"
#include "playback/sprites/sprite_dialog_view.h"
#include "sprite_fixture.h"
#include "support/log_watch.h"

using quillmere::SpriteDialog;
using quillmere::SpriteLayer;

namespace playback_tests
{
namespace
{

class SpriteCommandsTest : public StoryScreenTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it makes the folder that Picture writes to and connects the screen
        // that the dialog's canvas needs.
        StoryScreenTest::SetUp();
        // A height of 192 is scaled ten times to fill the 1920 units of the canvas, so "room"
        // becomes 1080 wide, "street" 2160 and "tall" 540.
        Picture("room", 108, 192, {40, 60, 120, 255}, {20, 20, 40, 255});
        Picture("street", 216, 192, {200, 120, 60, 255}, {60, 30, 20, 255});
        Picture("wide", 1000, 500, {90, 160, 90, 255}, {20, 40, 20, 255});
        Picture("tall", 54, 192, {220, 200, 160, 255}, {120, 90, 60, 255});
        dialog = &quillmere::CreateSpriteDialogCanvas();
    }
    // The command is made but not yet in a block. Leaving out the fade turns the override off,
    // while a fade of 0.0f counts as given and shows the picture at once.
    quillmere::ShowSpriteCommand& Show(const std::string& tag, SpriteLayer layer,
                                       std::optional<float> fade = {}, glm::vec2 position = {0.5f, 0.5f})
    {
        auto& show = Add<quillmere::ShowSpriteCommand>();
        // Deferred packs the bundle on its first call, so a picture made after the first Show
        // would be missing from it.
        show.Sprite = Deferred<engine::Sprite>(tag);
        show.Layer = layer;
        show.ViewportPosition = position;
        show.overrideFadeDuration = fade.has_value();
        // With the override off, seven seconds stands far enough from the setting's half second
        // for a test to notice if the command's own duration were used.
        show.fadeDuration = fade.value_or(7.0f);
        return show;
    }
    // The second background image, which carries the incoming picture during a cross-fade. It is
    // found by its object's name, so renaming that object breaks these tests.
    engine::UiImage& Twin() const
    {
        return *dialog->Owner().FindChild("BackgroundXF")->GetComponent<engine::UiImage>();
    }
    static float Alpha(const engine::UiImage* image) { return image->Colour().a; }
    // A disabled image reads as empty even if it still holds a sprite, so a name here means that
    // the picture is on show.
    static std::string Name(const engine::UiImage* image)
    {
        return image->GetSprite() && image->Enabled() ? image->GetSprite()->name : "";
    }

    SpriteDialog* dialog = nullptr;
};

TEST_F(SpriteCommandsTest, AFadeOnAnEmptyLayerRecordsFirstAndEndsOpaque)
{
    Run(MakeBlock("Start", {&Show("room", SpriteLayer::Background, 0.5f, {0.5f, 0.25f}), &M("after")}));
    ASSERT_TRUE(RunUntil([&] { return dialog->Shown().contains(SpriteLayer::Background); }));
    EXPECT_EQ(dialog->Shown().at(SpriteLayer::Background).tag, "room");
    EXPECT_EQ(dialog->Shown().at(SpriteLayer::Background).position, glm::vec2(0.5f, 0.25f));
    // One frame into a fade of 0.5 s the picture must still be almost clear. A further 0.25 s
    // brings it to about half, and the wide limits leave room for frame timing.
    RunFrames(1);
    EXPECT_LT(Alpha(dialog->BackgroundImage()), 0.2f);
    RunSeconds(0.25);
    EXPECT_GT(Alpha(dialog->BackgroundImage()), 0.3f);
    EXPECT_LT(Alpha(dialog->BackgroundImage()), 0.8f);
    EXPECT_FALSE(Done("after"));
    ASSERT_TRUE(RunUntil([&] { return Done("after"); }, 60));
    EXPECT_EQ(Alpha(dialog->BackgroundImage()), 1.0f);
    // The height 0.25 is a quarter of the canvas below the middle: (0.25 - 0.5) x 1920 = -480. The
    // x of 0.5 is the middle itself, hence 0.
    EXPECT_EQ(dialog->BackgroundImage()->Rect().AnchoredPosition(), glm::vec2(0, -480));
}

TEST_F(SpriteCommandsTest, ASecondPictureCrossFadesThroughTheTwin)
{
    // The first picture has no fade, so it is fully in place when the second one starts its
    // cross-fade.
    Run(MakeBlock("Start", {&Show("room", SpriteLayer::Background, 0.0f),
                            &Show("street", SpriteLayer::Background, 0.5f), &M("after")}));
    ASSERT_TRUE(RunUntil([&] { return Twin().Enabled(); }));
    // During the fade the new picture is in the twin and the old one stays in the main image; one
    // gains alpha while the other loses it.
    EXPECT_EQ(Name(&Twin()), "street");
    EXPECT_EQ(Name(dialog->BackgroundImage()), "room");
    RunSeconds(0.25);
    EXPECT_GT(Alpha(&Twin()), 0.3f);
    EXPECT_LT(Alpha(dialog->BackgroundImage()), 0.7f);
    ASSERT_TRUE(RunUntil([&] { return Done("after"); }, 60));
    // At the end the main image has taken over the new picture and the twin is emptied, so code
    // that reads BackgroundImage() finds the current picture there between fades.
    EXPECT_FALSE(Twin().Enabled());
    EXPECT_EQ(Twin().GetSprite(), nullptr);
    EXPECT_EQ(Name(dialog->BackgroundImage()), "street");
    EXPECT_EQ(Alpha(dialog->BackgroundImage()), 1.0f);
    EXPECT_EQ(dialog->Shown().at(SpriteLayer::Background).tag, "street");
}

TEST_F(SpriteCommandsTest, FadeDurationsFollowTheOverrideOrTheSetting)
{
    // No override: the setting's 0.5 s, not the command's own 7 s.
    Run(MakeBlock("Start", {&Show("room", SpriteLayer::Foreground), &M("after")}));
    ASSERT_TRUE(RunUntil([&] { return Done("after"); }, 60));
    // An override of zero is obeyed, not taken as unset: alpha is 1 as soon as the name can be
    // read, and the block has gone on a frame later.
    Run(MakeBlock("Now", {&Show("tall", SpriteLayer::AbsoluteForeground, 0.0f), &M("now")}));
    ASSERT_TRUE(RunUntil([&] { return Name(dialog->AbsoluteForegroundImage()) == "tall"; }));
    EXPECT_EQ(Alpha(dialog->AbsoluteForegroundImage()), 1.0f);
    RunFrames(1);
    EXPECT_TRUE(Done("now"));
}

TEST_F(SpriteCommandsTest, PicturesAreFullHeightInTheirOwnProportion)
{
    struct Case
    {
        const char* tag;
        glm::vec2 size;
    };
    for (const Case& c : {Case{"wide", {3840, 1920}}, Case{"tall", {540, 1920}}})
    {
        // Both rounds use the mark "shown". Without the clearing, the second wait would end at
        // once on the first round's mark.
        trace.clear();
        Run(MakeBlock(c.tag, {&Show(c.tag, SpriteLayer::Foreground, 0.0f), &M("shown")}));
        ASSERT_TRUE(RunUntil([&] { return Done("shown"); }));
        // The width follows from the height of 1920: "wide" gives 1920 x 1000 / 500 = 3840 and
        // "tall" gives 1920 x 54 / 192 = 540.
        EXPECT_EQ(dialog->ForegroundImage()->Rect().Size(), c.size) << c.tag;
    }
    // An image without a sprite has no proportion to work from, and FixSizing must leave its size
    // as it was.
    engine::UiImage& empty = Twin();
    const glm::vec2 before = empty.Rect().Size();
    SpriteDialog::FixSizing(empty);
    EXPECT_EQ(empty.Rect().Size(), before);
}

TEST_F(SpriteCommandsTest, HidingAllEmptiesTheRecordAtOnceAndEndsAfterTheFades)
{
    Run(MakeBlock("Start",
                  {&Show("room", SpriteLayer::Background, 0.0f), &Show("tall", SpriteLayer::Foreground, 0.0f),
                   &Show("wide", SpriteLayer::AbsoluteForeground, 0.0f), &M("shown")}));
    ASSERT_TRUE(RunUntil([&] { return Done("shown"); }));
    auto& one = Add<quillmere::HideSpriteCommand>();
    one.Layer = SpriteLayer::Foreground;
    one.overrideFadeDuration = true;
    one.fadeDuration = 0.2f;
    auto& all = Add<quillmere::HideSpriteCommand>();
    all.HideAll = true;
    all.overrideFadeDuration = true;
    all.fadeDuration = 0.5f;
    // Running the block enters the first hide at once, so the record can be checked before a frame
    // has passed. Only the foreground leaves it, and two layers remain.
    Run(MakeBlock("Hide", {&one, &M("one"), &all, &M("all")}));
    EXPECT_FALSE(dialog->Shown().contains(SpriteLayer::Foreground));
    EXPECT_EQ(dialog->Shown().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return Done("one"); }));
    EXPECT_FALSE(dialog->ForegroundImage()->Enabled());
    // One frame lets the block reach the second hide. The record is then empty although the
    // background image is still enabled and fading.
    RunFrames(1);
    EXPECT_TRUE(dialog->Shown().empty());
    EXPECT_TRUE(dialog->BackgroundImage()->Enabled());
    // This is 0.3 s into a fade of 0.5 s, so the command must still be holding the block.
    RunSeconds(0.3);
    EXPECT_FALSE(Done("all"));
    ASSERT_TRUE(RunUntil([&] { return Done("all"); }, 30));
    for (auto* image :
         {dialog->BackgroundImage(), dialog->ForegroundImage(), dialog->AbsoluteForegroundImage()})
        EXPECT_FALSE(image->Enabled());
}

TEST_F(SpriteCommandsTest, APictureAtAnyPositionHoldsThenGoes)
{
    auto& flash = Add<quillmere::ShowSpriteAtAnyPosition>();
    flash.Sprite = Deferred<engine::Sprite>("tall");
    flash.Layer = SpriteLayer::Foreground;
    flash.Position = {0.25f, 0.5f};
    flash.WaitDuration = 2;
    // The command takes the picture away itself once WaitDuration is over and goes on after that,
    // so the mark comes about two seconds after the start.
    flash.HideSprite = true;
    Run(MakeBlock("Start", {&flash, &M("after")}));
    ASSERT_TRUE(RunUntil([&] { return Name(dialog->ForegroundImage()) == "tall"; }));
    EXPECT_EQ(Alpha(dialog->ForegroundImage()), 1.0f);
    // (0.25 - 0.5) x 1080 = -270, the same reckoning from the middle as for the show command.
    EXPECT_EQ(dialog->ForegroundImage()->Rect().AnchoredPosition(), glm::vec2(-270, 0));
    RunSeconds(1.9);
    EXPECT_TRUE(dialog->ForegroundImage()->Enabled());
    ASSERT_TRUE(RunUntil([&] { return Done("after"); }, 30));
    EXPECT_FALSE(dialog->ForegroundImage()->Enabled());
    EXPECT_FALSE(dialog->Shown().contains(SpriteLayer::Foreground));
}

TEST_F(SpriteCommandsTest, MovingAPictureSlidesItSidewaysAndStopsTheBackgroundFollowingTheSpeaker)
{
    Run(MakeBlock("Start", {&Show("street", SpriteLayer::Background, 0.0f, {0.5f, 0.6f}), &M("shown")}));
    ASSERT_TRUE(RunUntil([&] { return Done("shown"); }));
    auto& move = Add<quillmere::MoveImageTo>();
    // Moving to the right brings the right part of the picture into view, so the image itself
    // slides left and x falls. "street" is 2160 wide on a canvas of 1080, which leaves 540 to
    // spare on each side and covers the final -500.
    move.MoveTowards = quillmere::MoveImageTo::MoveTo::Right;
    move.tweeneTime = 1;
    Run(MakeBlock("Move", {&move, &M("moved")}));
    // The tap hint is told of a menu as the move starts and released when it ends, so it counts as
    // in a menu for the whole slide.
    EXPECT_TRUE(hint.inMenu);
    RunSeconds(0.5);
    const float halfway = dialog->BackgroundImage()->Rect().AnchoredPosition().x;
    EXPECT_LT(halfway, -150);
    EXPECT_GT(halfway, -350);
    ASSERT_TRUE(RunUntil([&] { return Done("moved"); }, 60));
    EXPECT_EQ(dialog->BackgroundImage()->Rect().AnchoredPosition().x, -500);
    // The slide leaves the height alone: (0.6 - 0.5) x 1920 = 192, compared with a tolerance
    // because 0.6 has no exact float.
    EXPECT_NEAR(dialog->BackgroundImage()->Rect().AnchoredPosition().y, 192, 1e-3);
    EXPECT_FALSE(dialog->TweenBackGround());
    EXPECT_FALSE(hint.inMenu);

    // Any tween command, even one with nothing to tween, lets the background follow again.
    Run(MakeBlock("Tween", {&Add<verdel::MoveTween>(), &M("tweened")}));
    ASSERT_TRUE(RunUntil([&] { return Done("tweened"); }, 10));
    EXPECT_TRUE(dialog->TweenBackGround());
}

TEST_F(SpriteCommandsTest, APictureTheBundleLacksIsLoggedAndTheStoryGoesOn)
{
    testing_support::ExpectErrorLine("ghost");
    testing_support::ExpectErrorLine("Can't load sprite 'ghost'");
    // This command has no sprite set at all, a second way to fail besides a tag that the bundle
    // lacks. Both must let the block go on.
    auto& flash = Add<quillmere::ShowSpriteAtAnyPosition>();
    Run(MakeBlock("Start", {&Show("ghost", SpriteLayer::Background, 0.5f), &flash, &M("after")}));
    testing_support::ExpectErrorLine("No sprite selected");
    ASSERT_TRUE(RunUntil([&] { return Done("after"); }, 120));
    EXPECT_TRUE(dialog->Shown().empty());
    EXPECT_FALSE(dialog->BackgroundImage()->Enabled());
}

// The resume path shows the saved pictures at once through the stage, and a save reads them back by layer.
TEST_F(SpriteCommandsTest, TheStageShowsSavedPicturesAtOnceAndReportsThemByLayer)
{
    auto* stage = engine::Port<quillmere::SpriteStage>::Get();
    // The port must hand out the dialog itself, since the checks below show pictures through the
    // stage and read them from the dialog.
    ASSERT_EQ(stage, dialog);
    stage->ShowAtOnce(SpriteLayer::Foreground, Bundle()->LoadAsset<engine::Sprite>("tall"), "tall",
                      {0.25f, 0.5f});
    stage->ShowAtOnce(SpriteLayer::Background, Bundle()->LoadAsset<engine::Sprite>("room"), "room",
                      {0.5f, 0.5f});
    EXPECT_EQ(Alpha(dialog->ForegroundImage()), 1.0f);
    EXPECT_EQ(Name(dialog->BackgroundImage()), "room");
    // No frame runs between these calls and the checks, so ShowAtOnce and Hide must have taken
    // full effect when they return.
    const auto shown = stage->ShownSprites();
    ASSERT_NE(shown.Find("Foreground"), nullptr);
    EXPECT_EQ(shown.Find("Foreground")->tag, "tall");
    EXPECT_EQ(shown.Find("Foreground")->position, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(shown.Find("Background")->tag, "room");
    stage->Hide();
    EXPECT_TRUE(stage->ShownSprites().Empty());
    EXPECT_FALSE(dialog->ForegroundImage()->Enabled());
}

TEST_F(SpriteCommandsTest, PictureOfTheThreeLayers)
{
    // These must be made before the first Show, which packs the bundle.
    Picture("night", 1080, 1920, {24, 36, 84, 255}, {8, 10, 26, 255});
    Picture("lamp", 270, 1920, {250, 200, 120, 0}, {250, 170, 90, 230});
    Picture("frame", 1080, 1920, {0, 0, 0, 0}, {0, 0, 0, 160});
    quillmere::AssetBundleManager::UnloadAllAssetBundles();
    Run(MakeBlock("Start", {&Show("night", SpriteLayer::Background, 0.0f),
                            &Show("lamp", SpriteLayer::Foreground, 0.0f, {0.7f, 0.5f}),
                            &Show("frame", SpriteLayer::AbsoluteForeground, 0.0f), &M("shown")}));
    ASSERT_TRUE(RunUntil([&] { return Done("shown"); }));
    RunFrames(2);
    // The shot is 540 by 960 pixels, half the canvas, so the lamp placed at 0.7 of the width has
    // its middle at x = 378.
    const engine::Image shot = Shot("sprite_layers");
    // The lamp sits right of centre over the night sky, and the frame darkens the bottom.
    const glm::u8vec4 lamp = shot.At(int(540 * 0.7f), 480);
    const glm::u8vec4 sky = shot.At(60, 100);
    // Red tells the two apart: the lamp has 250 of it, the night sky 24 at most outside its disc.
    EXPECT_GT(lamp.r, sky.r + 60);
    // Blue falls from 84 to 26 down the night picture, and the frame lays black over it with an
    // alpha that grows from 0 at the top to 160 at the bottom.
    EXPECT_LT(shot.At(270, 950).b, shot.At(270, 10).b);
}

} // namespace
} // namespace playback_tests
