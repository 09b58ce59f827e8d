#pragma once

#include "account/phone/phone_link_modal.h"
#include "engine/base/object.h"

namespace engine
{
class Button;
class InputField;
class RectTransform;
} // namespace engine

namespace quillmere
{

// The widgets of the phone-link modal that its behaviour shows, hides and fills.
struct PhoneLinkModal::Views
{
    engine::Handle<engine::RectTransform> numberPanel;
    engine::Handle<engine::RectTransform> codePanel;
    engine::Handle<engine::RectTransform> successPanel;
    engine::Handle<engine::InputField> number;
    engine::Handle<engine::InputField> code;
    engine::Handle<I18NText> invalidNumber;
    engine::Handle<I18NText> invalidCode;
    engine::Handle<I18NText> codeSentTo;
    engine::Handle<I18NText> countdown;
    engine::Handle<engine::Button> resend;
    engine::Handle<I18NText> linkedTo;
};

} // namespace quillmere
