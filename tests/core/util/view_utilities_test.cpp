/*
 * Checks the helpers that show and hide a canvas group and those that measure a rectangle. A show
 * or hide changes two things at different moments: the switches that let the group take taps
 * change during the call, while the alpha moves over the given duration. The tests therefore look
 * at the group both directly after a call and after running simulated time.
 */
#include "core/util/canvas_group_extensions.h"
#include "core/util/rect_transform_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace core_tests
{
namespace
{
using quillmere::CanvasGroupExtensions;

// A group that starts hidden and takes no taps.
class CanvasGroupTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        group = &engine::GameObject::Create("View").AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    // Both switches are required, so a test for "takes no taps" that must rule out either one
    // checks them separately.
    bool TakesTaps() const { return group->Interactable() && group->BlocksRaycasts(); }

    engine::CanvasGroup* group = nullptr;
};

TEST_F(CanvasGroupTest, AFadedShowTakesTapsAtOnceAndRisesOverItsDuration)
{
    CanvasGroupExtensions::Show(*group, 0.4f);
    EXPECT_TRUE(TakesTaps());
    // The fade's first step comes with a later frame, not within the call.
    EXPECT_EQ(group->Alpha(), 0);
    RunSeconds(0.2);
    // Half of 0.4 s should give an alpha near 0.5; the wide band leaves room for frame steps.
    // After 0.45 s the fade is over and the alpha is exactly 1.
    EXPECT_GT(group->Alpha(), 0.3f);
    EXPECT_LT(group->Alpha(), 0.7f);
    RunSeconds(0.25);
    EXPECT_EQ(group->Alpha(), 1);

    CanvasGroupExtensions::Hide(*group, 0.4f);
    EXPECT_FALSE(group->Interactable() || group->BlocksRaycasts()) << "taps stop at the start of the fade";
    EXPECT_EQ(group->Alpha(), 1);
    RunSeconds(0.45);
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(CanvasGroupTest, AtOnceFormsAndVisualOnlyLeavesTheSwitches)
{
    // The type of the second argument picks the overload: a bool says whether to show or hide at
    // once, a float is a duration.
    CanvasGroupExtensions::Show(*group, true, false);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(TakesTaps());
    CanvasGroupExtensions::Show(*group, false, false);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->Interactable() || group->BlocksRaycasts());

    // With a duration of 0 the alpha is set within the call. The last argument limits the change
    // to the alpha and leaves both switches as they were.
    CanvasGroupExtensions::Show(*group, 0.0f, true);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_FALSE(group->Interactable() || group->BlocksRaycasts());
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    CanvasGroupExtensions::Hide(*group, 0.0f, true);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(TakesTaps());
}

TEST_F(CanvasGroupTest, TheLastCallDecidesEvenDuringAFade)
{
    CanvasGroupExtensions::Show(*group, 0.4f);
    RunSeconds(0.1);
    CanvasGroupExtensions::Hide(*group);
    // Longer than the 0.3 s the first fade had left, so if it were still running it would have
    // raised the alpha again by now.
    RunSeconds(0.5);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(TakesTaps());

    // A fade whose group goes away ends quietly.
    CanvasGroupExtensions::Show(*group, 0.4f);
    // The group pointer must not be used after this; the frames that follow give the unfinished
    // fade a chance to touch the destroyed group.
    engine::GameObject::Destroy(group->Owner());
    RunSeconds(0.5);
}

using RectTransformExtensionsTest = testing_support::EngineTest;

TEST_F(RectTransformExtensionsTest, WorldAndScreenRectangles)
{
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("Rect");
    auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
    // With the pivot in the corner, the position is also the world rectangle's origin.
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({100, 50});
    rect.SetPosition({10, 20, 0});
    EXPECT_EQ(quillmere::RectTransformExtensions::GetWorldRect(rect), (engine::UiRect{{10, 20}, {100, 50}}));

    rect.SetLocalScale({2, 0.5f, 1});
    // The size is scaled to 100 x 2 = 200 by 50 x 0.5 = 25, and half of it is taken off the
    // position, whatever the corner pivot set above: 10 - 100 and 20 - 12.5.
    EXPECT_EQ(quillmere::RectTransformExtensions::GetScreenRect(rect),
              (engine::UiRect{{10 - 100, 20 - 12.5f}, {200, 25}}));
}

} // namespace
} // namespace core_tests
