/*
 * Tests several small widgets, each on its own: a sliding toggle, a sprite animator, a staged
 * activator, a bounce and the adjuster that moves a panel out of the keyboard's way. Most of them
 * work over time, so the tests set the fields right after adding the component, before the first
 * frame, and then run the virtual clock to just before or just after a moment that matters. Checks
 * made without a frame in between show effects that must be immediate.
 */
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "shell/shell_fixture.h"
#include "shell/widgets/input_keyboard_adjuster.h"
#include "shell/widgets/slide_toggle.h"
#include "shell/widgets/small_widgets.h"
#include "support/log_watch.h"

#include <string>

namespace shell_tests
{
namespace
{
TEST_F(ShellTest, ASlideToggleSetWhileHiddenChangesItsLooksWhenShownWithoutAnimation)
{
    auto& toggle = quillmere::SlideToggle::Create(Canvas(), "Off", "On");
    int ons = 0;
    auto counting = toggle.ToggledOn.Subscribe([&] { ++ons; });
    toggle.Owner().SetActive(false);
    toggle.SetIsActive(true);
    // The new state is stored but the handle has not moved, since the toggle is hidden.
    EXPECT_EQ(toggle.handleTransform->AnchoredPosition(), toggle.inactivePosition);
    toggle.Owner().SetActive(true);
    // No frame has run since the object was shown, so the handle and both texts jumped to their
    // places instead of sliding.
    EXPECT_EQ(toggle.handleTransform->AnchoredPosition(), toggle.activePosition);
    EXPECT_EQ(toggle.activeTextCanvasGroup->Alpha(), 1);
    EXPECT_EQ(toggle.inactiveTextCanvasGroup->Alpha(), 0);
    toggle.Toggle();
    // Neither SetIsActive(true) nor switching off through Toggle raises ToggledOn; only the Toggle
    // below, from off to on, does.
    EXPECT_EQ(ons, 0);
    EXPECT_FALSE(toggle.IsActive());
    // A visible toggle slides and fades, so its final look can be checked only after the animation
    // has had its time.
    RunSeconds(0.5);
    EXPECT_EQ(toggle.handleTransform->AnchoredPosition(), toggle.inactivePosition);
    EXPECT_EQ(toggle.inactiveTextCanvasGroup->Alpha(), 1);
    toggle.Toggle();
    EXPECT_EQ(ons, 1);
}

TEST_F(ShellTest, AFlipBookOfOneSpriteKeepsItAtItsNaturalSize)
{
    auto sprite = std::make_shared<const engine::Sprite>(engine::Sprite::FromTexture(
        engine::Texture::FromImage(engine::Image::Filled(40, 30, {255, 0, 0, 255}))));
    auto& image = quillmere::widgets::NewRect("Flip", Canvas()).Owner().AddComponent<engine::UiImage>();
    auto& animator = image.Owner().AddComponent<quillmere::ImageAnimator>();
    animator.imageTarget = image;
    animator.sprites = {sprite};
    // Long enough for the animator to move on many times; with a single sprite the index has to
    // stay at 0.
    RunSeconds(1);
    EXPECT_EQ(image.GetSprite(), sprite);
    EXPECT_EQ(animator.CurrentFrameIndex(), 0);
    EXPECT_EQ(image.Owner().GetComponent<engine::RectTransform>()->SizeDelta(), glm::vec2(40, 30));
}

TEST_F(ShellTest, AStagedActivatorWaitsOnlyAfterPresentObjects)
{
    auto& first = engine::GameObject::Create("First");
    auto& second = engine::GameObject::Create("Second");
    first.SetActive(false);
    second.SetActive(false);
    auto& gone = engine::GameObject::Create("Gone");
    // The handle is taken while the object still exists, so that after the Destroy it refers to
    // something that is gone.
    engine::Handle<engine::GameObject> goneHandle(gone);
    engine::GameObject::Destroy(gone);
    testing_support::ExpectErrorLine("[Staged Activator] Null object reference.");
    auto& activator = engine::GameObject::Create("Activator").AddComponent<quillmere::StagedActivator>();
    activator.objects = {goneHandle, first, second};
    activator.loadInterval = 1;
    RunFrames(1);
    // The lost object comes first in the list, yet `first` is on after a single frame: a missing
    // entry costs no interval. `second` waits a full second because `first` was really switched
    // on.
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    RunSeconds(1.1);
    EXPECT_TRUE(second.ActiveSelf());
    // An empty list has to get through its first frame without an error.
    engine::GameObject::Create("Empty").AddComponent<quillmere::StagedActivator>();
    RunFrames(1);
}

TEST_F(ShellTest, ABounceEndsWhereItBegan)
{
    auto& object = engine::GameObject::Create("Badge");
    auto& bounce = object.AddComponent<quillmere::Bounce>();
    bounce.interval = 3;
    // The punch starts after 3 seconds, so at 3.2 it is under way and the object is off its place.
    RunSeconds(3.2);
    EXPECT_TRUE(bounce.IsPunching());
    EXPECT_NE(object.GetTransform().LocalPosition(), glm::vec3(0));
    bounce.SetEnabled(false);
    // Disabling in the middle of a punch puts the object back at once, without another frame.
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(ShellTest, TheKeyboardLiftsThePanelWhileTheFieldIsEditedAndPutsItBackLater)
{
    auto& canvas = Canvas();
    auto& panel = quillmere::widgets::NewRect("Panel", canvas);
    panel.SetAnchors({0, 0}, {1, 0});
    panel.SetPivot({0.5f, 0});
    panel.SetSizeDelta({0, 600});
    auto& fieldRect = quillmere::widgets::NewRect("Field", panel);
    auto& field = fieldRect.Owner().AddComponent<engine::InputField>();
    auto& adjuster = fieldRect.Owner().AddComponent<quillmere::InputKeyboardAdjuster>();
    adjuster.panel = panel.Owner();
    int reverted = 0;
    auto counting = adjuster.Reverted.Subscribe([&] { ++reverted; });
    RunFrames(1);
    // Read before the field is activated, as the place the panel has to return to.
    glm::vec2 original = panel.OffsetMin();
    field.ActivateInputField();
    RunFrames(2);
    // 0.4 * 600 lifts the lower edge by 240 units.
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, original.y + 0.4f * 600);
    field.DeactivateInputField();
    RunSeconds(0.3);
    EXPECT_NE(panel.OffsetMin(), original) << "put back only half a second later";
    // The two waits make 0.6 seconds since editing ended, which is past the half second; after the
    // first 0.3 the panel was still up.
    RunSeconds(0.3);
    EXPECT_EQ(panel.OffsetMin(), original);
    EXPECT_EQ(reverted, 1);
}

} // namespace
} // namespace shell_tests
