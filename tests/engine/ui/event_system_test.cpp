/*
 * Drives the UI with simulated presses, drags, taps and keys, and checks which objects a point
 * hits, in what order, and which component then gets the event. Positions are written in canvas
 * units with y growing upwards, and Pixel turns them into window pixels. Handlers count their
 * calls, so a test can show that an event came once or not at all.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine::testing_ui
{
namespace
{

using EventSystemTest = UiTest;

// Keeps the order of the hits, topmost first, so a comparison covers the stacking as well as the
// objects.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits)
{
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (auto& hit : hits)
        names.push_back(hit.object->Name());
    return names;
}

TEST_F(EventSystemTest, RaycastsFindTheTopmostFirstThroughGroupsMasksAndLayers)
{
    auto& back = MakeImage("back", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto& front = MakeImage("front", &back.Rect(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Clipped reaches from 100 to 200 right of the centre, while front ends at 100, so the two do
    // not overlap.
    auto& clipped = MakeImage("clipped", &front.Rect(), {0.5f, 0.5f}, {150, 0}, {100, 100});
    auto& overlay = GameObject::CreateWith<RectTransform>("overlay");
    // The higher sort order puts this canvas, and popup with it, in front of the fixture's canvas.
    overlay.AddComponent<Canvas>().SetSortOrder(10);
    overlay.AddComponent<CanvasScaler>();
    MakeImage("popup", static_cast<RectTransform*>(&overlay.GetTransform()), {0.5f, 0.5f}, {0, 0},
              {100, 100});
    MakeImage("decoration", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50}).SetRaycastTarget(false);
    RunFrames(1);
    glm::vec2 centre = Pixel({540, 960});
    EXPECT_EQ(Names(EventSystem::RaycastAll(centre)), (std::vector<std::string>{"popup", "front", "back"}));
    // Right of the front square only the clipped child's rectangle is there; unmasked, it is hit.
    glm::vec2 right = Pixel({540 + 150, 960});
    EXPECT_EQ(Names(EventSystem::RaycastAll(right)), (std::vector<std::string>{"clipped", "back"}));
    // The mask cuts front's children to front's own rectangle, so the point 150 to the right now
    // goes through to back.
    front.Owner().AddComponent<RectMask>();
    EXPECT_EQ(Names(EventSystem::RaycastAll(right)), (std::vector<std::string>{"back"}));

    auto& group = front.Owner().AddComponent<CanvasGroup>();
    // This drops front but not back, which is front's parent and so outside the group.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Names(EventSystem::RaycastAll(centre)), (std::vector<std::string>{"popup", "back"}));
    group.SetBlocksRaycasts(true);

    front.Rect().SetLayer(3);
    // The mask has one bit for each layer; with bit 3 cleared, front is passed over.
    EXPECT_EQ(Names(EventSystem::RaycastAll(centre, ~(1u << 3))),
              (std::vector<std::string>{"popup", "back"}));
    overlay.SetActive(false);
    // No layer mask is given this time, so front is hit again although it is still on layer 3.
    EXPECT_EQ(Names(EventSystem::RaycastAll(centre)), (std::vector<std::string>{"front", "back"}));
    (void)clipped;
}

TEST_F(EventSystemTest, ATapClicksAndShowsThePressedState)
{
    auto& image = MakeImage("button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 120});
    auto& button = image.Owner().AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.OnClick.Subscribe([&] { ++clicks; });
    glm::vec2 at = Pixel({540, 960});
    Press(at);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(image.Tint(), Selectable::Colours{}.pressed);
    Release(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(button.CurrentState(), Selectable::State::Pressed);

    // Released elsewhere: no click.
    Press(at);
    MoveTo(Pixel({100, 100}));
    Release(Pixel({100, 100}));
    EXPECT_EQ(clicks, 1);

    // A canvas group that is not interactable disables it.
    image.Owner().AddComponent<CanvasGroup>().SetInteractable(false);
    // The state follows the group at once, before a frame runs or an event arrives.
    EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADragPastTheThresholdGoesToTheScrollViewAndMakesNoClick)
{
    RectTransform& view = Make("view", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 800});
    view.Owner().AddComponent<UiImage>();
    view.Owner().AddComponent<RectMask>();
    RectTransform& content = Make("content", &view, {0.5f, 1}, {0, 0}, {800, 3000});
    // With anchor and pivot at the top, an anchored y of 0 lines up the tops of content and view,
    // and a positive y means the content has moved up.
    content.SetPivot({0.5f, 1});
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    auto& button =
        MakeImage("item", &content, {0.5f, 1}, {0, -200}, {600, 200}).Owner().AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.OnClick.Subscribe([&] { ++clicks; });
    RunFrames(1);

    // The view's top is 400 above the middle and the button is placed 200 below that, so y is
    // 1160. The point lies on the button and inside the scrolled content.
    glm::vec2 on = Pixel({540, 960 + 400 - 200});
    // Within the threshold (10 pixels) it is still a tap.
    Drag(on, on + glm::vec2(0, -6), 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content.AnchoredPosition().y, 0);

    Drag(on, on + glm::vec2(0, -100), 5); // upwards on the window: content goes up
    EXPECT_EQ(clicks, 1);
    // At a scale of 0.5, 100 pixels are 200 canvas units. Even with the 10 pixels of the threshold
    // taken off, 180 remain.
    EXPECT_GT(content.AnchoredPosition().y, 150);
    // The button gives up its press when the drag goes to the scroll view, which is why no click
    // follows.
    EXPECT_FALSE(button.IsPressed());
}

// Counts clicks and back events. OnSelect is empty, as the test reads the selection from
// EventSystem instead.
class Recorder : public Component, public PointerClickHandler, public BackHandler, public SelectHandler
{
public:
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnBack() override { ++backs; }
    void OnSelect() override {}
    int clicks = 0, backs = 0;
};

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEscapeReachesTheSelected)
{
    RectTransform& dialog = Make("dialog", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto& recorder = dialog.Owner().AddComponent<Recorder>();
    MakeImage("picture", &dialog, {0.5f, 0.5f}, {0, 0}, {200, 200});
    int unhandled = 0;
    auto subscription = EventSystem::BackUnhandled().Subscribe([&] { ++unhandled; });
    // Nothing is selected yet, so Escape finds no handler and is reported as unhandled.
    Key(engine::Key::Escape);
    EXPECT_EQ(unhandled, 1);

    // The tap lands on picture, which has no handler of its own, so both the click and the
    // selection go up to dialog.
    Tap(Pixel({540, 960}));
    EXPECT_EQ(recorder.clicks, 1);
    EXPECT_EQ(EventSystem::Selected(), &dialog.Owner());
    Key(engine::Key::Escape);
    EXPECT_EQ(recorder.backs, 1);
    // The selected dialog took the second Escape, so the unhandled count has not moved.
    EXPECT_EQ(unhandled, 1);

    Tap(Pixel({10, 10})); // nothing there: the selection goes
    EXPECT_EQ(EventSystem::Selected(), nullptr);
}

} // namespace
} // namespace engine::testing_ui
