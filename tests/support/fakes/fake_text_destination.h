#pragma once

#include "engine/scene/component.h"
#include "flowchart/runtime/writer/text_adapter.h"

#include <string>
#include <vector>

namespace testing_support
{

// A text display without a label: keeps what a writer or a text command wrote, each text in turn, and the
// alpha it was given. Nothing is on screen, so nothing asks for a drawing.
class FakeTextDestination : public engine::Component, public verdel::IWriterTextDestination
{
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override
    {
        text = value;
        history.push_back(value);
    }
    void ForceRichText() override {}
    void SetTextColor(glm::vec4 colour) override { alpha = colour.a; }
    void SetTextAlpha(float value) override { alpha = value; }
    bool HasTextObject() const override { return true; }
    bool SupportsRichText() const override { return rich; }

    std::string text;
    std::vector<std::string> history;
    float alpha = 0;
    bool rich = true;
};

} // namespace testing_support
