/*
 * Checks the loading bar's text and fill: first the wording made from percentage and minutes, then
 * a live bar driven through frames. With an estimate the bar holds its progress when a lower value
 * or 100 arrives; without one it follows the plain progress and cycles the dots.
 */
#include "content/loader/loading_bar.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "support/display_fixture.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/widgets/sheet.h"

#include <string>
#include <vector>

namespace content_tests
{
namespace
{
using quillmere::LoadingBar;

TEST(LoadingBarText, PercentageAndMinutesLeft)
{
    struct Case
    {
        float percentage;
        float minutes;
        std::string text;
    };
    // The percentage is cut, not rounded: 42.7 gives 42, and 0.5 leaves no digit at all. Minutes
    // round half to even, so 2.5 gives 2 and 3.5 gives 4; 1234 gets a thousands separator, and 0.4
    // turns into the few-seconds text.
    for (const Case& c : {Case{42.7f, 0.4f, "42% | Few seconds left "},
                          Case{42, 2.5f, "42% | 2 min remaining "}, Case{42, 3.5f, "42% | 4 min remaining "},
                          Case{5, 1234, "5% | 1,234 min remaining "}, Case{0.5f, 1, "% | 1 min remaining "}})
        EXPECT_EQ(LoadingBar::RemainingText(c.percentage, c.minutes), c.text)
            << c.percentage << " " << c.minutes;
}

class LoadingBarTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        quillmere::RegisterTextEngine();
        bar = &LoadingBar::Create(quillmere::widgets::MakeCanvas("Canvas", 0));
        // Short ticks, so that the half-second runs below span several of them.
        bar->tickInterval = 0.1f;
    }
    void TearDown() override
    {
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    std::string Text() const { return bar->textComponentRemaing->Text(); }
    float Fill() const { return bar->imageComponent->FillAmount(); }

    LoadingBar* bar = nullptr;
};

TEST_F(LoadingBarTest, ADownloadNeverMakesTheBarGoBack)
{
    bar->SetRemaingTime(3);
    bar->SetPercentageProgress(60);
    RunSeconds(0.5);
    EXPECT_EQ(Text(), "60% | 3 min remaining ");
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    bar->SetPercentageProgress(20); // the next chunk starts over
    RunSeconds(0.5);
    EXPECT_EQ(Text(), "60% | 3 min remaining ");
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    bar->SetPercentageProgress(100);
    bar->SetRemaingTime(0.2f);
    RunSeconds(0.5);
    EXPECT_EQ(Text(), "60% | 3 min remaining ") << "100 % leaves text and fill as they were";
}

TEST_F(LoadingBarTest, WithoutAnEstimateItFollowsThePlainProgressAndCyclesTheDots)
{
    bar->SetProgress(0.25f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    std::vector<std::string> texts;
    // Samples every 0.05 seconds, twice per tick, so that no step of the dots is missed; the 1.5
    // seconds cover about 15 ticks, more than the six texts need.
    for (int i = 0; i < 30; ++i)
    {
        RunSeconds(0.05);
        if (Text() != " " && (texts.empty() || texts.back() != Text()))
            texts.push_back(Text());
    }
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading....",
                                        "Loading"}));
}

} // namespace
} // namespace content_tests
