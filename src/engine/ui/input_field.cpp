/*
 * Edits text as code points in chars_ and keeps text_ as its UTF-8 copy for readers and events.
 * Update takes the frame's key events first and its typed text second; insertions and deletions
 * end in Edited, while whole-text changes go through Replace. Both refresh the display through
 * Show before they raise OnValueChanged. OnSelect starts an edit and OnDeselect ends it, with
 * focused_ deciding whether input is taken and whether the caret blinks. caret_ indexes chars_,
 * never the bytes of text_.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/clipboard.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/utf8.h"

#include <algorithm>

namespace engine
{
namespace
{
bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
} // namespace

void InputField::SetLabel(TextLabel* label)
{
    label_ = label;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    placeholder_ = placeholder;
    Show();
}

void InputField::SetCharacterLimit(int limit)
{
    // A negative limit becomes 0, which means no limit. Text that is already too long is cut at
    // once, and listeners are told.
    limit_ = std::max(0, limit);
    if (limit_ > 0 && chars_.size() > static_cast<std::size_t>(limit_))
        Replace(EncodeUtf8(chars_.substr(0, limit_)), true);
}

void InputField::SetContentType(ContentType type)
{
    // Text already held is not filtered again; Show runs because Password changes what the label
    // displays.
    contentType_ = type;
    Show();
}

void InputField::SetCaretIndex(std::size_t index)
{
    caret_ = std::min(index, chars_.size());
    PlaceCaret();
}

bool InputField::Accepts(char32_t c, std::size_t at) const
{
    // Line breaks come before the control character test below, which would refuse them.
    if (c == U'\n' || c == U'\r')
        return lineType_ != LineType::SingleLine && contentType_ == ContentType::Standard;
    if (c < 0x20 || c == 0x7F)
        return false;
    switch (contentType_)
    {
    case ContentType::Standard:
    case ContentType::Password:
        return true;
    case ContentType::Pin:
        return IsDigit(c);
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::IntegerNumber:
        // A minus is taken only at index 0 and only once: with "12" and the caret at 0 it gives
        // "-12", with the caret at 1 it is refused.
        return IsDigit(c) || (c == U'-' && at == 0 && chars_.find(U'-') == std::u32string::npos);
    case ContentType::DecimalNumber:
        return IsDigit(c) || (c == U'-' && at == 0 && chars_.find(U'-') == std::u32string::npos) ||
               (c == U'.' && chars_.find(U'.') == std::u32string::npos);
    }
    return false;
}

void InputField::Replace(const std::string& utf8, bool notify)
{
    std::u32string decoded = DecodeUtf8(utf8);
    std::u32string kept;
    for (char32_t c : decoded)
    {
        if (limit_ > 0 && kept.size() >= static_cast<std::size_t>(limit_))
            break;
        // Accepts looks at chars_, so the text kept so far takes its place during the call. For
        // DecimalNumber "1.2.3" thus becomes "1.23", as the second point finds the first. The swap
        // back restores the old text, which the comparison after the loop needs.
        std::swap(chars_, kept);
        bool ok = Accepts(c, chars_.size());
        std::swap(chars_, kept);
        if (ok)
            kept.push_back(c == U'\r' ? U'\n' : c);
    }
    if (kept == chars_)
        return;
    chars_ = std::move(kept);
    // The caret keeps its index unless the new text is shorter. text_ is updated before the event,
    // so a listener that calls Text() reads the new value.
    caret_ = std::min(caret_, chars_.size());
    text_ = EncodeUtf8(chars_);
    Show();
    if (notify)
        OnValueChanged.Raise(text_);
}

void InputField::Insert(std::u32string_view typed)
{
    bool changed = false;
    for (char32_t c : typed)
    {
        // Carriage returns are stored as '\n', the only break that Home and End search for.
        if (c == U'\r')
            c = U'\n';
        if (limit_ > 0 && chars_.size() >= static_cast<std::size_t>(limit_))
            break;
        // A refused character is skipped and the rest still go in: "1a2" typed into a Pin field
        // gives "12". Reaching the limit instead drops all that follows.
        if (!Accepts(c, caret_))
            continue;
        chars_.insert(chars_.begin() + static_cast<std::ptrdiff_t>(caret_), c);
        ++caret_;
        changed = true;
    }
    // One event covers the whole insertion, however long the paste, and none is raised if nothing
    // was accepted.
    if (changed)
        Edited();
}

void InputField::Edited()
{
    text_ = EncodeUtf8(chars_);
    Show();
    OnValueChanged.Raise(text_);
}

void InputField::MoveVertically(int lines)
{
    TextLabel* label = label_.Get();
    if (!label)
        return;
    glm::vec2 at = label->CaretPosition(caret_);
    // CaretPosition is taken as the foot of the line, with y up. At a line height of 20, down (1)
    // shifts the point by -10 and up (-1) by +30, so it lands halfway up the neighbouring line and
    // not on a border between two lines.
    at.y += label->LineHeight() * (0.5f - static_cast<float>(lines));
    caret_ = std::min(label->CharacterIndexAt(at), chars_.size());
}

void InputField::HandleKeys()
{
    for (const KeyEvent& key : Input::KeyEvents())
    {
        // Focus is checked for each event because Enter can end the edit halfway through the
        // queue; the keys after it are then ignored.
        if (!key.down || !focused_)
            continue;
        switch (key.key)
        {
        case Key::Backspace:
            if (caret_ > 0)
            {
                // The caret steps back first, so the code point before it is erased and the caret
                // stays in the gap.
                chars_.erase(--caret_, 1);
                Edited();
            }
            break;
        case Key::Delete:
            if (caret_ < chars_.size())
            {
                chars_.erase(caret_, 1);
                Edited();
            }
            break;
        case Key::Left:
            caret_ = caret_ > 0 ? caret_ - 1 : 0;
            break;
        case Key::Right:
            caret_ = std::min(caret_ + 1, chars_.size());
            break;
        case Key::Up:
        case Key::Down:
            if (lineType_ != LineType::SingleLine)
                MoveVertically(key.key == Key::Up ? -1 : 1);
            break;
        case Key::Home:
        {
            // The search starts one before the caret, so a break right at the caret, which ends
            // this line, is not taken for its start. In "ab\ncd" caret 4 finds the break at 2 and
            // moves to 3. At 0 the subtraction would wrap around, hence the separate case.
            auto start = caret_ == 0 ? std::u32string::npos : chars_.rfind(U'\n', caret_ - 1);
            caret_ = start == std::u32string::npos ? 0 : start + 1;
            break;
        }
        case Key::End:
        {
            // Stops in front of the break: in "ab\ncd" caret 0 moves to 2.
            auto end = chars_.find(U'\n', caret_);
            caret_ = end == std::u32string::npos ? chars_.size() : end;
            break;
        }
        case Key::Enter:
            if (lineType_ == LineType::MultiLineNewline)
                Insert(U"\n");
            else
            {
                // OnSubmit is raised while the field still has focus; the edit ends afterwards.
                OnSubmit.Raise(text_);
                DeactivateInputField();
            }
            break;
        case Key::V:
            if (key.modifiers.control)
            {
                std::u32string pasted = DecodeUtf8(Clipboard::Text());
                // Accepts would drop the breaks in a single line and join the words, so they
                // become spaces: "a\nb" is pasted as "a b".
                if (lineType_ == LineType::SingleLine)
                    std::replace_if(
                        pasted.begin(), pasted.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; },
                        U' ');
                Insert(pasted);
            }
            break;
        case Key::C:
            // The real text of a password must not reach the clipboard, as the label shows only
            // asterisks.
            if (key.modifiers.control && contentType_ != ContentType::Password)
                Clipboard::SetText(text_);
            break;
        default:
            break;
        }
    }
}

void InputField::Update()
{
    if (!focused_)
        return;
    std::size_t caretBefore = caret_;
    HandleKeys();
    // Focus is checked again since HandleKeys may have ended the edit; the text typed in that
    // frame is then dropped.
    if (focused_ && !Input::Text().empty())
        Insert(DecodeUtf8(Input::Text()));
    // Edits have already placed the caret through Show; this serves plain moves such as the
    // arrows.
    if (caret_ != caretBefore)
        PlaceCaret();
}

void InputField::Show()
{
    if (TextLabel* label = label_.Get())
    {
        // One asterisk per code point, not per byte, keeps caret_ valid as an index into the shown
        // text.
        std::string shown = contentType_ == ContentType::Password ? std::string(chars_.size(), '*') : text_;
        if (label->Text() != shown)
            label->SetText(shown);
    }
    if (Graphic* placeholder = placeholder_.Get())
        placeholder->SetEnabled(chars_.empty());
    PlaceCaret();
}

void InputField::PlaceCaret()
{
    UiImage* caret = caretImage_.Get();
    TextLabel* label = label_.Get();
    if (!caret || !label)
        return;
    auto& rect = static_cast<RectTransform&>(caret->GetTransform());
    float height = label->LineHeight();
    glm::vec2 at = label->CaretPosition(std::min(caret_, chars_.size()));
    glm::vec2 pivot = label->Rect().Pivot();
    // The caret image is a child of the label and CaretPosition is in the label's local space,
    // measured from its pivot. Anchoring to that pivot lets the position be used as it is.
    rect.SetAnchors(pivot, pivot);
    rect.SetSizeDelta({4, height});
    rect.SetAnchoredPosition(at + glm::vec2(0, height * 0.5f));
    // The caret is shown and its blinking restarted on each placement, so it stays visible while
    // one types or moves.
    caret->SetEnabled(true);
    if (focused_)
    {
        blink_.Stop();
        blink_ = StartRoutine(Blink());
    }
}

Routine InputField::Blink()
{
    while (true)
    {
        co_await WaitRealSeconds{0.53};
        // The handle is read anew after each wait, as the image may be gone by then. The loop has
        // no end of its own; stopping blink_ ends it.
        if (UiImage* caret = caretImage_.Get())
            caret->SetEnabled(!caret->Enabled());
    }
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    if (focused_ || !IsInteractable())
        return;
    focused_ = true;
    caret_ = chars_.size();
    // The caret image is made on the first focus that finds a label, then kept and only switched
    // on and off. It takes no raycasts, so it cannot catch taps meant for the field.
    if (TextLabel* label = label_.Get(); label && !caretImage_)
    {
        auto& object = GameObject::CreateWith<RectTransform>("Caret", &label->Owner());
        auto& image = object.AddComponent<UiImage>();
        image.SetColour(label->Colour());
        image.SetRaycastTarget(false);
        caretImage_ = &image;
    }
    if (UiImage* caret = caretImage_.Get())
        caret->Owner().SetActive(true);
    PlaceCaret();
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    // Several paths lead here, including disabling; this check keeps OnEndEdit to one call per
    // edit.
    if (!focused_)
        return;
    focused_ = false;
    blink_.Stop();
    if (UiImage* caret = caretImage_.Get())
        caret->Owner().SetActive(false);
    OnEndEdit.Raise(text_);
}

void InputField::DeactivateInputField()
{
    // When this object is the selected one, the selection itself is cleared, so that the event
    // system does not go on holding a field that has stopped editing.
    if (EventSystem::Selected() == &Owner())
        EventSystem::SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& event)
{
    // The base call comes first because a tap may give focus there, and OnSelect puts the caret at
    // the end; the tapped position must be set after that.
    Selectable::OnPointerDown(event);
    TextLabel* label = label_.Get();
    if (!focused_ || !label)
        return;
    glm::vec2 local = label->Rect().WorldToLocal(event.position);
    SetCaretIndex(label->CharacterIndexAt(local));
}

} // namespace engine
