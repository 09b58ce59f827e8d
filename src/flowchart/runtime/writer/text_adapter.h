#pragma once

#include <glm/vec4.hpp>
#include <string>

namespace engine
{
class GameObject;
class TextLabel;
class InputField;
} // namespace engine

namespace verdel
{

// A text display that is not a label or an input field (the app's own story text, a test's fake).
class IWriterTextDestination
{
public:
    virtual ~IWriterTextDestination() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void ForceRichText() = 0;
    virtual void SetTextColor(glm::vec4 colour) = 0;
    virtual void SetTextAlpha(float alpha) = 0;
    virtual bool HasTextObject() const = 0;
    virtual bool SupportsRichText() const = 0;
};

// Reads and writes the text of whatever display sits on an object: a text label, an input field or a
// writer text destination, first found in that order. An empty adapter reads as empty text.
class TextAdapter
{
public:
    void InitFromGameObject(engine::GameObject* object, bool includeChildren = false);
    std::string Text() const;
    void SetText(const std::string& text);
    bool HasTextObject() const;
    bool SupportsRichText() const;
    void ForceRichText();
    void SetTextColor(glm::vec4 colour);
    void SetTextAlpha(float alpha);

private:
    engine::TextLabel* textUI_ = nullptr;
    engine::InputField* inputField_ = nullptr;
    IWriterTextDestination* destination_ = nullptr;
};

} // namespace verdel
