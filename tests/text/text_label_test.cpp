/*
 * Puts text labels on a rendered canvas and checks their text, fonts and line layout. The fixture
 * sets up the UI system, the text engine and a canvas of 1080 by 1920 units, and its Add and Label
 * helpers build the widgets. Layout follows changes on later frames, so most tests run a few
 * frames before they read a label's result. The language test connects FakeStrings to the
 * UiStrings port, where reactive labels find their strings and font style. The last two tests
 * cover helper components that copy or create labels.
 */
#include "engine/base/port.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "support/display_fixture.h"
#include "text/engine/i18n_text_setter.h"
#include "text/engine/progressive_i18n_text.h"
#include "text/engine/reactive_i18n_text.h"
#include "text/engine/text_engine.h"

#include <map>

using namespace quillmere;
using engine::GameObject;
using engine::RectTransform;

namespace
{
std::shared_ptr<Typeface> Noto(const char* file)
{
    return Typeface::FromFile(std::string("/usr/share/fonts/truetype/noto/") + file);
}

// The language service as labels see it: two languages with a table and a font style each.
class FakeStrings : public UiStrings
{
public:
    struct Language
    {
        std::map<std::string, std::string, std::less<>> strings;
        FontStyle style;
    };
    std::map<std::string, Language> languages;
    std::string current;

    std::optional<std::string> Get(std::string_view key) override
    {
        // operator[] makes an empty entry for a language that was not added, so the lookup then
        // ends as a miss instead of an error.
        auto& table = languages[current].strings;
        if (auto found = table.find(key); found != table.end())
            return found->second;
        ++missing;
        return std::nullopt;
    }
    std::optional<FontStyle> GetFontStyle(std::string_view tag) override
    {
        // Just the style called "default" exists here; other tags give no style.
        if (tag != "default")
            return std::nullopt;
        return languages[current].style;
    }
    void Switch(const std::string& to)
    {
        // Set before the event is raised, because the labels that hear it read their strings back
        // from this object.
        current = to;
        LanguageChanged().Raise(*this);
    }
    int missing = 0;
};

class TextLabelTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        engine::UiSystem::Connect(Screen());
        RegisterTextEngine();
        auto& root = GameObject::CreateWith<RectTransform>("Canvas");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        canvas = static_cast<RectTransform*>(&root.GetTransform());
        auto& paper = Add<engine::UiImage>("paper", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        paper.SetColour({0.96f, 0.92f, 0.84f, 1});
    }
    void TearDown() override
    {
        // Done for each test, though one alone connects it: the port must not keep the address of
        // a member of a dead fixture.
        engine::Port<UiStrings>::Disconnect(&strings);
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    // A component on a new rectangle of the canvas: anchored at its top centre, `y` units down.
    template <class T = I18NText>
    T& Add(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
    {
        auto& object = GameObject::CreateWith<RectTransform>(name, &canvas->Owner());
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        // Both anchors are the same point, so the size delta is the full size of the rectangle.
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        // Added last, so the component starts life on a rectangle that already has its size and
        // place.
        return object.AddComponent<T>();
    }
    template <class T = I18NText>
    T& Label(const std::string& text, float y, float height, float size = 44)
    {
        // `y` is the label's top edge, while the position is that of its centre. For y 40 and
        // height 200 the centre lies 140 below the top of the canvas, and the label covers 40 to
        // 240.
        auto& label = Add<T>(text.substr(0, 12), {0.5f, 1}, {0, -y - height / 2}, {1000, height});
        label.SetFontSize(size);
        label.SetText(text);
        return label;
    }

    RectTransform* canvas = nullptr;
    FakeStrings strings;
};

// The labels are stacked down the canvas without overlapping, so a single screenshot shows the
// scripts, styles, display modes and partial reveals together. The checks after it cover only what
// can be read back from the labels.
TEST_F(TextLabelTest, ScriptsWrappedStyledAlignedBlurredAndHalfShown)
{
    Label("{b}Bold{/b} words, {i}italic ones{/i} and {color=#c0392b}coloured{/color} text wrap over the "
          "lines of "
          "this label without running off it.",
          40, 200)
        .SetAlignment(engine::Alignment::UpperCentre);
    Label("क्षत्रिय राष्ट्र में श्री {b}हिन्दी{/b} कहानी पढ़ते हैं और {color=#1f6f8b}द्वार{/color} खुलता है।", 260, 200);
    Label("{i}বাংলা ভাষা{/i} ক্ষমা এবং {color=#c0392b}গল্প{/color} পড়ার আনন্দ সবার জন্য।", 480, 200)
        .SetAlignment(engine::Alignment::UpperRight);
    auto& arabic = Label("مرحبا بالعالم، هذه قصة طويلة تلتف على عدة أسطر هنا\n{b}السطر الثاني{/b}", 700, 300);
    arabic.SetAutoAlign(true);
    auto& blurred = Label("पढ़ते रहिए, चमकते अक्षर", 1020, 120, 56);
    blurred.SetDisplayMode(DisplayMode::Blur);
    blurred.SetBackgroundColour({1, 0.8f, 0.2f, 1});
    blurred.SetTextColour({0.1f, 0.1f, 0.3f, 1});
    auto& boxed = Label("On a background", 1160, 90);
    boxed.SetDisplayMode(DisplayMode::Background);
    boxed.SetBackgroundColour({0.12f, 0.16f, 0.3f, 1});
    boxed.SetTextColour({1, 1, 1, 1});
    auto& half =
        Label<ProgressiveI18NText>("Half of this line is revealed so far, like a typewriter.", 1280, 200);
    // Half is shown, but the layout still has to exist for the glyph count below to be other than
    // 0.
    half.SetProgress(0.5f);
    auto& arabicHalf = Label<ProgressiveI18NText>("نصف هذا السطر ظاهر الآن", 1500, 100);
    arabicHalf.SetAutoAlign(true);
    arabicHalf.SetProgress(0.5f);
    RunFrames(4);
    Shot("text-scripts");

    EXPECT_EQ(arabic.CurrentTypeface()->FamilyName(), "Noto Sans Arabic");
    // Read through the base label's count, not from the picture.
    EXPECT_NE(half.GlyphLength(), 0);
    EXPECT_TRUE(arabic.FormatterResult()->isRightToLeft);
    // The last line of the Arabic label is its second source line, right-aligned.
    EXPECT_FLOAT_EQ(arabic.FormatterResult()->lines.back().end, 1000);
}

TEST_F(TextLabelTest, RasterisesAtWindowPixelsAndFollowsResizes)
{
    auto& label = Label("A label that wraps when it is narrow", 100, 200);
    RunFrames(2);
    ASSERT_NE(label.FormatterResult(), nullptr);
    auto lines = label.FormatterResult()->lines.size();
    // Fits on one line at 1000 units. The rectangle is then cut to 400, which must force a wrap.
    EXPECT_EQ(lines, 1u);
    label.Rect().SetSizeDelta({400, 200});
    RunFrames(1);
    EXPECT_GT(label.FormatterResult()->lines.size(), lines)
        << "reformatted at the new width on the next frame";
    // The canvas is 1080 units over 540 pixels: the texture holds window pixels, not units.
    RunFrames(1);
    Shot("text-narrow");
    // A label with no height has nothing to show but must still be laid out.
    auto& zero = Label("nothing", 400, 0);
    RunFrames(2);
    EXPECT_NE(zero.FormatterResult(), nullptr);
}

// No frame is run between setting a text and reading the count, so the new layout has to be there
// when the call returns.
TEST_F(TextLabelTest, ForceRebuildCountsTheNewGlyphsAtOnce)
{
    auto& label = Label<ProgressiveI18NText>("abc", 100, 100);
    label.SetReactive(false);
    label.SetText("abcdef");
    EXPECT_EQ(label.GlyphLength(), 6);
    label.SetText("");
    EXPECT_EQ(label.GlyphLength(), 1) << "empty text lays out as one space";
}

TEST_F(TextLabelTest, ReactiveLabelsFollowTheLanguage)
{
    // Each language has its strings, then its font and font scale. The scales differ, 1 and 1.2,
    // so the test can see the scale change along with the text and the face.
    strings.languages["en"] = {{{"__Play", "Play now"}}, {Noto("NotoSans-Regular.ttf"), 1}};
    strings.languages["hi"] = {{{"__Play", "अभी खेलें"}}, {Noto("NotoSansDevanagari-Regular.ttf"), 1.2f}};
    strings.current = "en";
    // Connected before the label exists, so its key can be resolved from the start.
    engine::Port<UiStrings>::Connect(&strings);
    auto& label = Add<ReactiveI18NText>("play", {0.5f, 0.5f}, {0, 0}, {600, 120});
    label.SetStringsKey("__Play");
    RunFrames(1);
    EXPECT_EQ(label.Text(), "Play now");
    label.SetText("Something else");
    EXPECT_EQ(label.Text(), "Play now") << "a key that resolves wins over a written text";

    strings.Switch("hi");
    RunFrames(1);
    EXPECT_EQ(label.Text(), "अभी खेलें");
    EXPECT_EQ(label.CurrentTypeface()->FamilyName(), "Noto Sans Devanagari");
    EXPECT_FLOAT_EQ(label.FontScale(), 1.2f);

    label.SetStringsKey("__Unknown");
    // Exactly one miss: the lookups before this one all resolved, and the unknown key was asked
    // for once. The label keeps the text it had.
    EXPECT_EQ(strings.missing, 1);
    EXPECT_EQ(label.Text(), "अभी खेलें");
}

TEST_F(TextLabelTest, BadFontBytesFallBackToASystemFont)
{
    auto& label = Label("Still drawn", 100, 100);
    // A hundred equal bytes are no font. The label must fall back to a typeface that can draw and
    // not end up with none.
    std::vector<std::uint8_t> junk(100, 7);
    label.SetFont(junk);
    RunFrames(4);
    ASSERT_NE(label.CurrentTypeface(), nullptr);
    EXPECT_GT(label.GlyphLength(), 0);
}
} // namespace

TEST_F(TextLabelTest, ASetterCopiesEachValueOfItsFieldIntoTheLabel)
{
    auto& field = Add<engine::InputField>("field", {0.5f, 1}, {0, -100}, {1000, 120});
    auto& mirror = Label("", 300, 120);
    auto& holder = GameObject::Create("Setter");
    // The holder is inactive while the references are filled in, so the setter first becomes
    // active with both its field and its label in place.
    holder.SetActive(false);
    auto& setter = holder.AddComponent<I18NTextSetter>();
    setter.inputField = field;
    setter.destinationText = mirror;
    holder.SetActive(true);
    // The empty value comes last, to show that clearing the field is copied as well.
    for (const char* value : {"Meera", "Meera Rao", ""})
    {
        field.SetText(value);
        EXPECT_EQ(mirror.Text(), value);
    }
    // A value set without notice is not a change.
    field.SetTextWithoutNotify("quiet");
    // Still the empty value from the end of the loop, not "quiet".
    EXPECT_EQ(mirror.Text(), "");
}

TEST_F(TextLabelTest, TheLoadCheckMakesItsLabelsFiveHundredAFrame)
{
    auto& target = Add<engine::UiImage>("target", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    auto& holder = GameObject::Create("Check");
    holder.SetActive(false);
    auto& check = holder.AddComponent<I18NTesting>();
    // Two full batches of 500 and a rest of 201, so the last batch has to stop short.
    check.quantity = 1201;
    check.targetTransform = static_cast<RectTransform&>(target.GetTransform());
    // Makes one label under the given parent and returns it. Each counts as a child of the target,
    // which is what the loop below counts.
    check.labelTemplate = [](RectTransform& parent) -> I18NText&
    {
        auto& copy = GameObject::CreateWith<RectTransform>("Copy", &parent.Owner()).AddComponent<I18NText>();
        copy.SetText("Lanterns");
        return copy;
    };
    holder.SetActive(true);
    std::vector<std::size_t> counts;
    // The fourth frame shows that creation stops at 1201 and doesn't begin another batch.
    for (int frame = 0; frame < 4; ++frame)
    {
        RunFrames(1);
        counts.push_back(target.Owner().ChildCount());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{500, 1000, 1201, 1201}));
}
