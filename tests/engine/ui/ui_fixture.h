#pragma once

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing_ui
{

// A monospaced stand-in for the text engine's label: 10 units a code point, lines 20 units tall, from the
// upper-left corner of its rectangle.
class FakeLabel : public TextLabel
{
public:
    const std::string& Text() const override { return text_; }
    void SetText(std::string utf8) override;
    float FontSize() const override { return 20; }
    void SetFontSize(float) override {}
    Alignment GetAlignment() const override { return Alignment::UpperLeft; }
    void SetAlignment(Alignment) override {}
    glm::vec2 CaretPosition(std::size_t index) const override;
    std::size_t CharacterIndexAt(glm::vec2 local) const override;
    float LineHeight() const override { return 20; }
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    void Paint(UiPainter&, const PaintContext&) override {}

private:
    std::string text_;
};

// What a paint sends to the painter, for tests without pixels.
class RecordingPainter : public UiPainter
{
public:
    struct Entry
    {
        std::string kind;
        std::array<glm::vec2, 4> positions{};
        glm::vec4 colour{0};
        int clipDepth = 0;
    };
    void Quad(const Texture*, const std::array<glm::vec2, 4>& positions, const std::array<glm::vec2, 4>&,
              glm::vec4 colour, const Material*) override
    {
        entries.push_back({"quad", positions, colour, depth});
    }
    void SpriteRect(const Sprite&, UiRect rect, glm::vec4 colour, bool, float, const Material*) override
    {
        entries.push_back({"sprite", {rect.Min(), rect.Max(), rect.Max(), rect.Min()}, colour, depth});
    }
    void PushClip(UiRect, float) override { ++depth; }
    void PopClip() override { --depth; }

    std::vector<Entry> entries;
    int depth = 0;
};

// An engine with a canvas over a 540 x 960 window (a scale of 0.5 from 1080 x 1920), and input fed in the
// input stage of the next frame, as the window does.
class UiTest : public testing_support::EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A UI object under `parent` (the canvas when null) anchored at a point of its parent, with a size.
    RectTransform& Make(const std::string& name, RectTransform* parent = nullptr,
                        glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0},
                        glm::vec2 size = {100, 100});
    // The same with a plain white image (a raycast target).
    UiImage& MakeImage(const std::string& name, RectTransform* parent = nullptr,
                       glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0},
                       glm::vec2 size = {100, 100});

    // Window pixels of a canvas point (canvas units from its lower-left corner).
    glm::vec2 Pixel(glm::vec2 canvasPoint) const;
    void Feed(std::function<void()> feed);
    void Press(glm::vec2 pixel);
    void MoveTo(glm::vec2 pixel);
    void Release(glm::vec2 pixel);
    void Tap(glm::vec2 pixel);
    // Press, `steps` moves a frame apart, release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10);
    void Key(engine::Key key, KeyModifiers modifiers = {});
    void Type(const std::string& utf8);

    RectTransform* canvas = nullptr;

private:
    std::vector<std::function<void()>> pending_;
    Subscription feeder_;
};

} // namespace engine::testing_ui
