/*
 * Drives a toggle group, a slider and a dropdown through simulated touches and keys, then checks
 * their values together with the images, rectangles and labels they control. The tests build a
 * widget from bare objects, wire in its parts and subscribe to its change event before the first
 * touch. Positions are laid out around (540, 960), the middle of the layout, and Pixel turns them
 * into the positions the input helpers take.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::testing_ui
{
namespace
{

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, AToggleGroupKeepsOneOn)
{
    auto& group = Make("group").Owner().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i)
    {
        auto& image = MakeImage("option" + std::to_string(i), nullptr, {0.5f, 0.5f},
                                {static_cast<float>(i) * 200.0f - 200, 0}, {150, 150});
        auto& toggle = image.Owner().AddComponent<Toggle>();
        auto& mark = MakeImage("mark", &image.Rect());
        // The mark lies over its option as a child, so it is kept out of raycasts and the tap
        // lands on the toggle's own image.
        mark.SetRaycastTarget(false);
        toggle.SetMark(&mark);
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    // Counts option 2 alone: the first tap turns it on, and the second leaves it as it was and
    // must not notify.
    int changes = 0;
    auto subscription = toggles[2]->OnValueChanged.Subscribe([&](bool) { ++changes; });

    // Options are centred at -200, 0 and 200, so this is the middle of the third one.
    Tap(Pixel({540 + 200, 960}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(toggles[2]->Owner().Child(0).GetComponent<UiImage>()->Enabled());
    EXPECT_FALSE(toggles[0]->Owner().Child(0).GetComponent<UiImage>()->Enabled());
    Tap(Pixel({540 + 200, 960})); // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(changes, 1);

    group.SetAllowSwitchOff(true);
    Tap(Pixel({540 + 200, 960}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetsTest, ASliderFollowsThePressAndTheDragAtOnce)
{
    RectTransform& track = Make("slider", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 120});
    track.Owner().AddComponent<UiImage>();
    auto& slider = track.Owner().AddComponent<Slider>();
    RectTransform& fill = Make("fill", &track);
    RectTransform& handle = Make("handle", &track, {0, 0}, {0, 0}, {60, 0});
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    auto subscription = slider.OnValueChanged.Subscribe([&](float v) { values.push_back(v); });

    // The track is 1000 wide and centred on 540, so it starts at 40. A press 300 further in is 0.3
    // of the way, which the range 0 to 10 turns into 3.
    Press(Pixel({540 - 500 + 300, 960}));
    EXPECT_EQ(slider.Value(), 3);
    MoveTo(Pixel({540 - 500 + 302 + 400, 960})); // only 2 pixels past the press: no threshold for a slider
    Release(Pixel({540 - 500 + 302 + 400, 960}));
    // 702 of 1000 gives 7.02, rounded to 7. The anchors follow the rounded value, hence 0.7 and
    // not 0.702.
    EXPECT_EQ(slider.Value(), 7);
    EXPECT_EQ(fill.AnchorMax().x, 0.7f);
    EXPECT_EQ(handle.AnchorMin().x, 0.7f);
    EXPECT_EQ(values, (std::vector<float>{3, 7}));
}

TEST_F(WidgetsTest, ADropdownOpensItsOptionsAboveEverythingAndClosesOnAChoiceOrBack)
{
    RectTransform& box = Make("language", nullptr, {0.5f, 0.5f}, {0, 300}, {600, 120});
    box.Owner().AddComponent<UiImage>();
    auto& dropdown = box.Owner().AddComponent<Dropdown>();
    auto& caption = Make("caption", &box).Owner().AddComponent<FakeLabel>();
    caption.SetRaycastTarget(false);
    dropdown.SetCaption(&caption);
    dropdown.AddOptions({"English", "Español", "हिन्दी", "العربية"});
    EXPECT_EQ(caption.Text(), "English");
    int chosen = -1;
    auto subscription = dropdown.OnValueChanged.Subscribe([&](int value) { chosen = value; });

    glm::vec2 onBox = Pixel({540, 960 + 300});
    Tap(onBox);
    ASSERT_TRUE(dropdown.IsExpanded());
    RunFrames(1);
    // The list hangs below the box, one 120-unit row per option: the third row's centre.
    auto hits = EventSystem::RaycastAll(Pixel({540, 960 + 300 - 60 - 120 * 2 - 60}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Name(), "Item 2");
    // The box's lower edge is at 1200; two rows down is 960, and half a row more gives 900.
    Tap(Pixel({540, 960 + 300 - 60 - 120 * 2 - 60}));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption.Text(), "हिन्दी");

    Tap(onBox);
    ASSERT_TRUE(dropdown.IsExpanded());
    Key(engine::Key::Escape);
    EXPECT_FALSE(dropdown.IsExpanded());
    Tap(onBox);
    Tap(Pixel({10, 10})); // outside the list
    EXPECT_FALSE(dropdown.IsExpanded());
    // Closing by Escape or by a tap outside is not a choice, so the value stays as it was.
    EXPECT_EQ(dropdown.Value(), 2);
}

} // namespace
} // namespace engine::testing_ui
