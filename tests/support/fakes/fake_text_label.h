/*
 * Stands in for a real label in tests: the string set last is handed back unchanged, while font
 * size, alignment and painting calls are accepted and dropped. Measurements answer constants, so
 * layout that asks for them sees a label without width, whatever its text.
 */
#pragma once

#include "engine/ui/text_label.h"

#include <string>

namespace testing_support
{

// A label that only keeps its text: for behaviour that sets texts, where no pixels or metrics matter.
class FakeTextLabel final : public engine::TextLabel
{
public:
    const std::string& Text() const override { return text_; }
    void SetText(std::string utf8) override { text_ = std::move(utf8); }
    // The setter below changes nothing: after SetFontSize(40) this still answers 20.
    float FontSize() const override { return 20; }
    void SetFontSize(float) override {}
    engine::Alignment GetAlignment() const override { return engine::Alignment::UpperLeft; }
    void SetAlignment(engine::Alignment) override {}
    glm::vec2 CaretPosition(std::size_t) const override { return {}; }
    std::size_t CharacterIndexAt(glm::vec2) const override { return 0; }
    float LineHeight() const override { return 20; }
    void Paint(engine::UiPainter&, const engine::PaintContext&) override {}
    float PreferredWidth() const override { return 0; }
    float PreferredHeight() const override { return 0; }
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

private:
    std::string text_;
};

} // namespace testing_support
