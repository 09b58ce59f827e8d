/*
 * Gives the writer one way to reach text on whatever display an object carries. InitFromGameObject
 * looks up three kinds of component and stores raw pointers, which this class neither owns nor
 * deletes. The other methods test those pointers on each call, label first, so a lookup has to
 * come before they have any effect.
 */
#include "flowchart/runtime/writer/text_adapter.h"

#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"
#include "text/engine/i18n_text.h"

namespace verdel
{

namespace
{
template <class T>
T* Find(engine::GameObject& object, bool includeChildren)
{
    return includeChildren ? object.GetComponentInChildren<T>(true) : object.GetComponent<T>();
}
} // namespace

void TextAdapter::InitFromGameObject(engine::GameObject* object, bool includeChildren)
{
    // Clearing first means a null object leaves the adapter empty instead of still aimed at the
    // previous display.
    textUI_ = nullptr;
    inputField_ = nullptr;
    destination_ = nullptr;
    if (!object)
        return;
    textUI_ = Find<engine::TextLabel>(*object, includeChildren);
    inputField_ = Find<engine::InputField>(*object, includeChildren);
    destination_ = Find<IWriterTextDestination>(*object, includeChildren);
}

std::string TextAdapter::Text() const
{
    if (textUI_)
        return textUI_->Text();
    if (inputField_)
        return inputField_->Text();
    if (destination_)
        return destination_->Text();
    return {};
}

void TextAdapter::SetText(const std::string& text)
{
    if (textUI_)
        textUI_->SetText(text);
    else if (inputField_)
        inputField_->SetText(text);
    else if (destination_)
        destination_->SetText(text);
}

bool TextAdapter::HasTextObject() const
{
    return textUI_ || inputField_ || destination_;
}

bool TextAdapter::SupportsRichText() const
{
    if (textUI_)
        return dynamic_cast<quillmere::I18NText*>(textUI_) != nullptr;
    // An input field on its own falls through to false; colour and alpha calls pass it by as well.
    if (destination_)
        return destination_->SupportsRichText();
    return false;
}

void TextAdapter::ForceRichText()
{
    if (auto* label = dynamic_cast<quillmere::I18NText*>(textUI_))
        label->SetRichText(true);
    else if (destination_)
        destination_->ForceRichText();
}

void TextAdapter::SetTextColor(glm::vec4 colour)
{
    if (textUI_)
        textUI_->SetColour(colour);
    else if (destination_)
        destination_->SetTextColor(colour);
}

void TextAdapter::SetTextAlpha(float alpha)
{
    if (textUI_)
    {
        // Colour is read back and rewritten whole so that red, green and blue survive the alpha
        // change.
        glm::vec4 colour = textUI_->Colour();
        colour.a = alpha;
        textUI_->SetColour(colour);
    }
    else if (destination_)
        destination_->SetTextAlpha(alpha);
}

} // namespace verdel
