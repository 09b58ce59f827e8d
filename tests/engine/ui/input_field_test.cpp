/*
 * Checks a text field from the user's side: focusing by a tap, typing, moving the caret, pasting,
 * submitting and leaving. The fixture builds a field with a label and gathers what its three
 * events report in lists, so tests can count the reports as well as read them. The field holds the
 * text and the label shows it, and the two can differ, as with a password.
 */
#include "engine/ui/clipboard.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "ui_fixture.h"

namespace engine::testing_ui
{
namespace
{

class InputFieldTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RectTransform& box = Make("name", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 120});
        box.Owner().AddComponent<UiImage>();
        field = &box.Owner().AddComponent<InputField>();
        RectTransform& text = Make("text", &box);
        text.Stretch();
        label = &text.Owner().AddComponent<FakeLabel>();
        // The label covers the whole box, so it is taken out of raycasts to leave taps to the box
        // that carries the field.
        label->SetRaycastTarget(false);
        field->SetLabel(label);
        subscriptions.push_back(
            field->OnValueChanged.Subscribe([this](const std::string& t) { values.push_back(t); }));
        subscriptions.push_back(
            field->OnEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); }));
        subscriptions.push_back(
            field->OnSubmit.Subscribe([this](const std::string& t) { submitted.push_back(t); }));
        RunFrames(1);
    }
    // A window pixel over the label, `column` characters from its left edge.
    glm::vec2 AtColumn(float column) const { return Pixel({540 - 400 + column * 10, 960 + 50}); }
    // A column is 10 units, so column 40 is the middle of the box, beyond the end of the short
    // texts used here.
    void Focus() { Tap(AtColumn(40)); }

    InputField* field = nullptr;
    FakeLabel* label = nullptr;
    std::vector<std::string> values, ended, submitted;
    // Declared last and so destroyed first, while the lists the callbacks write to still exist.
    std::vector<Subscription> subscriptions;
};

TEST_F(InputFieldTest, TypesAnyScriptAndEditsByCodePoint)
{
    Focus();
    ASSERT_TRUE(field->IsFocused());
    Type("नमस्ते"); // six code points, four of them with signs that join
    Type(" سلام");
    EXPECT_EQ(field->Text(), "नमस्ते سلام");
    EXPECT_EQ(label->Text(), field->Text());
    // The caret counts code points, not bytes: 6 + 1 for the space + 4 = 11.
    EXPECT_EQ(field->CaretIndex(), 11u);

    Key(engine::Key::Left);
    Key(engine::Key::Left);
    // The caret has gone from 11 to 9 in text order, also within the right-to-left word, so this
    // removes the code point at index 8.
    Key(engine::Key::Backspace);
    EXPECT_EQ(field->Text(), "नमस्ते سام");
    EXPECT_EQ(field->CaretIndex(), 8u);
    Key(engine::Key::Home);
    Key(engine::Key::Delete);
    EXPECT_EQ(field->Text(), "मस्ते سام");
    Key(engine::Key::End);
    Type("!");
    EXPECT_EQ(field->Text(), "मस्ते سام!");
    // Two Type calls, Backspace, Delete and the last Type make five: one report for each edit, not
    // for each character, and none for caret moves.
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(values.back(), field->Text());

    // A tap between characters puts the caret there.
    Tap(AtColumn(2));
    EXPECT_EQ(field->CaretIndex(), 2u);
    // Removes just the one code point before the caret; the joining sign after it stays and
    // attaches to the letter before.
    Key(engine::Key::Backspace);
    EXPECT_EQ(field->Text(), "म्ते سام!");
}

TEST_F(InputFieldTest, PastesFiltersAndLimits)
{
    field->SetCharacterLimit(8);
    Focus();
    Clipboard::SetText("one\ntwo three");
    // The line break is pasted as a space, and the limit of 8 cuts the rest: 3 + 1 + 3 + 1.
    Key(engine::Key::V, {.control = true});
    EXPECT_EQ(field->Text(), "one two ");
    Type("more");
    EXPECT_EQ(field->Text(), "one two ");

    field->SetText("");
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // Letters are dropped, and so is a minus that isn't at the front.
    Type("-12a3-");
    EXPECT_EQ(field->Text(), "-123");
    // Changing the type leaves the text alone and masks the label at once, one star for each
    // character of -123.
    field->SetContentType(InputField::ContentType::Password);
    EXPECT_EQ(label->Text(), "****");
}

TEST_F(InputFieldTest, EnterSubmitsAndEscapeOrATapElsewhereEndsTheEdit)
{
    Focus();
    Type("Ada");
    // In a single-line field Enter both submits and ends the edit, so each list gets the text.
    Key(engine::Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));
    EXPECT_FALSE(field->IsFocused());
    Type("ignored");
    EXPECT_EQ(field->Text(), "Ada");

    Focus();
    Key(engine::Key::Escape);
    EXPECT_FALSE(field->IsFocused());
    Focus();
    Tap(Pixel({100, 100}));
    EXPECT_FALSE(field->IsFocused());
    // Escape and the tap elsewhere each report an end of the edit but no submit: 1 + 2 = 3.
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(InputFieldTest, MultipleLinesTakeEnterAndMoveTheCaretBetweenLines)
{
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Focus();
    Type("first");
    // With this line type Enter adds a line break and does not submit.
    Key(engine::Key::Enter);
    Type("second line");
    EXPECT_EQ(field->Text(), "first\nsecond line");
    Key(engine::Key::Up);
    EXPECT_EQ(field->CaretIndex(), 5u); // the end of the shorter first line
    Key(engine::Key::Home);
    EXPECT_EQ(field->CaretIndex(), 0u);
    Key(engine::Key::Down);
    // The second line starts after five characters and the line break.
    EXPECT_EQ(field->CaretIndex(), 6u);
    Key(engine::Key::End);
    // The second line is 11 characters long: 6 + 11 = 17.
    EXPECT_EQ(field->CaretIndex(), 17u);
    EXPECT_TRUE(submitted.empty());
}

} // namespace
} // namespace engine::testing_ui
