/*
 * Implements the fake label's text measuring and the fixture that UI tests share. Input is not
 * delivered at once: Feed queues a callback, and a hook in the engine's input stage runs the queue
 * during the next frame. The gesture helpers queue one step and run one frame, so a test can check
 * results as soon as they return. SetUp must run before any helper, since it creates the canvas
 * and the hook.
 */
#include "ui_fixture.h"

#include "engine/ui/event_system.h"
#include "engine/ui/utf8.h"

#include <algorithm>
#include <cmath>

namespace engine::testing_ui
{
namespace
{
// Splits at newlines, which are dropped, and gives at least one line: empty text is one empty
// line, and a trailing newline adds another. Callers rely on this when they index the last line.
std::vector<std::u32string> Lines(const std::string& text)
{
    std::vector<std::u32string> lines(1);
    for (char32_t c : DecodeUtf8(text))
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    return lines;
}
} // namespace

void FakeLabel::SetText(std::string utf8)
{
    // Setting equal text is a no-op, so it does not cause a layout rebuild.
    if (utf8 == text_)
        return;
    text_ = std::move(utf8);
    Changed();
    MarkLayoutDirty();
}

// Indices count code points, with one for each newline. In "ab\ncd" index 2 stays at the end of
// the first line, while index 4 becomes 4 - 3 = 1 on the second, giving x 10 from the left and y
// 40 below the top, the bottom of that line. Indices past the end stop at the end of the last
// line.
glm::vec2 FakeLabel::CaretPosition(std::size_t index) const
{
    UiRect r = Rect().Rect();
    auto lines = Lines(text_);
    std::size_t line = 0;
    while (line + 1 < lines.size() && index > lines[line].size())
    {
        index -= lines[line].size() + 1;
        ++line;
    }
    index = std::min(index, lines[line].size());
    return {r.Min().x + 10.0f * static_cast<float>(index), r.Max().y - 20.0f * static_cast<float>(line + 1)};
}

// Picks the line by height and the nearest gap between characters by rounding. In "ab\ncd" a point
// 14 from the left and 25 down is on line floor(25 / 20) = 1, which starts at index 3, and rounds
// to column 1, so the result is 4. Points outside the text are clamped to the nearest line and
// column.
std::size_t FakeLabel::CharacterIndexAt(glm::vec2 local) const
{
    UiRect r = Rect().Rect();
    auto lines = Lines(text_);
    int line = std::clamp(static_cast<int>(std::floor((r.Max().y - local.y) / 20)), 0,
                          static_cast<int>(lines.size()) - 1);
    std::size_t index = 0;
    for (int i = 0; i < line; ++i)
        index += lines[i].size() + 1;
    float column = std::round((local.x - r.Min().x) / 10);
    return index + static_cast<std::size_t>(std::clamp(column, 0.0f, static_cast<float>(lines[line].size())));
}

float FakeLabel::PreferredWidth() const
{
    std::size_t widest = 0;
    for (auto& line : Lines(text_))
        widest = std::max(widest, line.size());
    return 10.0f * static_cast<float>(widest);
}

float FakeLabel::PreferredHeight() const
{
    return 20.0f * static_cast<float>(Lines(text_).size());
}

void UiTest::SetUp()
{
    EngineTest::SetUp();
    feeder_ = Engine().OnStage(FrameStage::Input,
                               [this]
                               {
                                   // The queue is taken out before it runs, so a feed that queues
                                   // another neither disturbs this loop nor runs before the next
                                   // frame. A moved-from vector has unspecified contents, hence
                                   // the clear.
                                   auto feeds = std::move(pending_);
                                   pending_.clear();
                                   for (auto& feed : feeds)
                                       feed();
                               });
    UiSystem::SetScreenSize({540, 960});
    TextLabel::SetFactory([](GameObject& owner) -> TextLabel& { return owner.AddComponent<FakeLabel>(); });
    auto& root = GameObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    canvas = static_cast<RectTransform*>(&root.GetTransform());
    // One frame lets the scaler set the canvas scale that Pixel reads.
    RunFrames(1);
}

void UiTest::TearDown()
{
    // The hook captures this fixture, so it is cancelled before the engine goes down. The label
    // factory is static and would otherwise carry over into the next test.
    feeder_.Cancel();
    TextLabel::SetFactory(nullptr);
    EngineTest::TearDown();
}

RectTransform& UiTest::Make(const std::string& name, RectTransform* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size)
{
    auto& object = GameObject::CreateWith<RectTransform>(name, &(parent ? parent : canvas)->Owner());
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    // Both anchors are the same point, so the size delta is the size itself, whatever the parent's
    // size.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

UiImage& UiTest::MakeImage(const std::string& name, RectTransform* parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size)
{
    return Make(name, parent, anchor, position, size).Owner().AddComponent<UiImage>();
}

glm::vec2 UiTest::Pixel(glm::vec2 canvasPoint) const
{
    float scale = canvas->Owner().GetComponent<Canvas>()->ScaleFactor();
    // Window y counts down from the top: canvas point (540, 960) becomes pixel (270, 960 - 480),
    // and (0, 0) becomes (0, 960).
    return {canvasPoint.x * scale, UiSystem::ScreenSize().y - canvasPoint.y * scale};
}

void UiTest::Feed(std::function<void()> feed)
{
    pending_.push_back(std::move(feed));
}

void UiTest::Press(glm::vec2 pixel)
{
    // The pixel is captured by value, because the callback runs later, inside the frame.
    Feed([pixel] { Input::FeedPointer(PointerAction::Down, pixel); });
    RunFrames(1);
}
void UiTest::MoveTo(glm::vec2 pixel)
{
    Feed([pixel] { Input::FeedPointer(PointerAction::Move, pixel); });
    RunFrames(1);
}
void UiTest::Release(glm::vec2 pixel)
{
    Feed([pixel] { Input::FeedPointer(PointerAction::Up, pixel); });
    RunFrames(1);
}
void UiTest::Tap(glm::vec2 pixel)
{
    Press(pixel);
    Release(pixel);
}

// Takes steps + 2 frames. The last move already reaches `to`, so the release adds no movement.
void UiTest::Drag(glm::vec2 from, glm::vec2 to, int steps)
{
    Press(from);
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

// Down and up arrive in the same frame. The parameter type is qualified because this method's name
// hides it inside the class.
void UiTest::Key(engine::Key key, KeyModifiers modifiers)
{
    Feed(
        [key, modifiers]
        {
            Input::FeedKey(key, true, modifiers);
            Input::FeedKey(key, false, modifiers);
        });
    RunFrames(1);
}

void UiTest::Type(const std::string& utf8)
{
    Feed([utf8] { Input::FeedText(utf8); });
    RunFrames(1);
}

} // namespace engine::testing_ui
