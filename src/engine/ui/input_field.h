#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

#include <string>

namespace engine
{

class Graphic;
class TextLabel;
class UiImage;

// Editable text. A tap focuses it (it becomes the selected object) and places the caret; while focused it
// takes the frame's typed text (any script: text is kept as code points), arrows, Home and End, Backspace and
// Delete (a code point each), Ctrl+V to paste and Enter; Escape or a tap elsewhere ends the edit. The label
// shows the text, the placeholder shows while it is empty.
class InputField : public Selectable, public PointerClickHandler, public BackHandler
{
public:
    enum class ContentType
    {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Pin,
        Password
    };
    enum class LineType
    {
        SingleLine,
        MultiLineSubmit, // Enter submits, text may hold pasted line breaks
        MultiLineNewline // Enter breaks the line
    };

    const std::string& Text() const { return text_; }
    void SetText(const std::string& utf8) { Replace(utf8, true); }
    void SetTextWithoutNotify(const std::string& utf8) { Replace(utf8, false); }
    void SetLabel(TextLabel* label);
    void SetPlaceholder(Graphic* placeholder);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    // Code points; 0 for no limit.
    void SetCharacterLimit(int limit);
    void SetContentType(ContentType type);
    void SetLineType(LineType type) { lineType_ = type; }
    bool IsFocused() const { return focused_; }
    // The caret as a code point index into the text.
    std::size_t CaretIndex() const { return caret_; }
    void SetCaretIndex(std::size_t index);
    void ActivateInputField() { Select(); }
    void DeactivateInputField();

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    Event<const std::string&> OnSubmit;

    void Update() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnBack() override { DeactivateInputField(); }

private:
    void Replace(const std::string& utf8, bool notify);
    void Insert(std::u32string_view typed);
    bool Accepts(char32_t c, std::size_t at) const;
    void HandleKeys();
    void Edited();
    void Show();
    void PlaceCaret();
    void MoveVertically(int lines);
    Routine Blink();

    std::u32string chars_;
    std::string text_;
    std::size_t caret_ = 0;
    Handle<TextLabel> label_;
    Handle<Graphic> placeholder_;
    Handle<UiImage> caretImage_;
    RoutineHandle blink_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool focused_ = false;
};

} // namespace engine
