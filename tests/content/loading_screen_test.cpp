/*
 * Puts the loading screen up in a window for each listed language and size, then checks its
 * wording, that its labels fit, that its cancel button aborts a loader and that closing works.
 * SetUp builds the language world, pairs each language with its UI strings and waits until the
 * chosen language is active, since the labels are read in that language. The test feeds figures to
 * the screen, lets time pass so that the bar picks them up, and only then reads the labels back.
 * Screenshots are taken along the way under names built from the parameters.
 */
#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_bar.h"
#include "content/loader/loading_screen.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "support/assert_value.h"
#include "support/display_fixture.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/language/language_loader.h"

#include <cmath>

namespace content_tests
{
namespace
{

using namespace quillmere;

struct Screen
{
    const char* language;
    glm::ivec2 size;
};

// The outer keys must equal the languages' Tag values, because SetUp looks up each language's
// table by its Tag.
const char* Strings()
{
    return R"({
  "en": {"__PreparingEpisode": "Getting your episode ready", "__CancelLoading": "Cancel"},
  "hi": {"__PreparingEpisode": "आपका एपिसोड तैयार हो रहा है", "__CancelLoading": "रद्द करें"},
  "ar": {"__PreparingEpisode": "نجهّز حلقتك", "__CancelLoading": "إلغاء"}
})";
}

// A poster-like picture: a dusk gradient with a pale moon.
std::shared_ptr<engine::Sprite> Poster()
{
    auto image = engine::Image::Filled(270, 480, {0, 0, 0, 255});
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            // Runs from 0 at the top row towards 1 at the bottom. Row 0 gives the colour (229,
            // 122, 99); row 240 of 480 has t = 0.5 and gives (122, 72, 71) after truncation.
            const float t = float(y) / float(image.height);
            const float moon = std::hypot(float(x - 180), float(y - 120));
            // Four bytes per pixel: x = 10, y = 2 starts at byte (2 * 270 + 10) * 4 = 2200. The
            // fourth byte is left alone, so alpha stays at the 255 of the fill.
            auto* pixel = &image.pixels[std::size_t(y * image.width + x) * 4];
            if (moon < 40)
                pixel[0] = 247, pixel[1] = 237, pixel[2] = 218;
            else
                pixel[0] = std::uint8_t(255 * (1 - t) * 0.9f + 16 * t),
                pixel[1] = std::uint8_t(122 * (1 - t) + 23 * t),
                pixel[2] = std::uint8_t(99 * (1 - t) + 43 * t);
        }
    return std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(engine::Texture::FromImage(image)));
}

// The loading screen on a real window in one language, with a loader behind its cancel control.
class LoadingScreenTest : public testing_support::DisplayTest, public testing::WithParamInterface<Screen>
{
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp so that the parameter's size is already in place when that
        // runs.
        windowSize = GetParam().size;
        DisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        RegisterTextEngine();
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(Strings(), "data/ui-languages.json");
        ASSERT_HAS_VALUE(languages);
        ASSERT_HAS_VALUE(tables);
        LanguageManager::LanguageTables init;
        for (auto& language : *languages)
            init.emplace_back(language, (*tables)[language->Tag]);
        world->manager->Init(std::move(init));
        bool done = false;
        // Subscribed before the routine starts, so a change raised at once is still noticed.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(GetParam().language), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }
    void TearDown() override
    {
        // The world goes first, then the text factory is cleared. The factory is set through a
        // static call, so it would otherwise outlast this fixture and reach later tests.
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }

    glm::vec2 CentreOf(engine::Component& widget)
    {
        auto rect = static_cast<engine::RectTransform&>(widget.GetTransform()).WorldRect();
        glm::vec2 centre = rect.position + rect.size * 0.5f;
        // The rect's y and the tap's y run in opposite directions. In a window 960 high, a centre
        // at y = 100 becomes 860.
        return {centre.x, float(windowSize.y) - centre.y};
    }

    std::unique_ptr<text_testing::LanguageWorld> world;
};

TEST_P(LoadingScreenTest, ShowsPosterPercentageAndMinutesRemainingAndItsCancelAbortsTheLoad)
{
    auto& screen = LoadingScreen::Create();
    // The loader sits on the screen's own object, and its abort reason is what later shows that
    // the cancel tap arrived.
    auto& loader = screen.Owner().AddComponent<ContentLoaderManager>();
    screen.Open(0);
    screen.ShowPoster(Poster(), 0);
    screen.ShowBar();
    screen.SetProgress(0.42f);
    screen.SetPercentage(42);
    screen.SetRemainingMinutes(2.5f);
    // The bar's text first notes the time, then reads the figures every 0.2 s.
    RunSeconds(0.5);
    const std::string name = std::string("loading-screen-") + GetParam().language + "-" +
                             std::to_string(windowSize.x) + "x" + std::to_string(windowSize.y);
    Shot(name);

    std::vector<std::string> texts;
    for (auto* label : screen.Owner().GetComponentsInChildren<I18NText>())
    {
        texts.push_back(label->Text());
        // Labels with no formatter result or no text have nothing to measure. The others get one
        // unit of slack for rounding: a text 100.6 wide passes in a label 100 wide.
        if (auto* result = label->FormatterResult(); result && !label->Text().empty())
        {
            EXPECT_LE(result->width, label->Rect().Size().x + 1) << "clipped: " << label->Text();
            EXPECT_LE(result->height, label->Rect().Size().y + 1) << "clipped: " << label->Text();
        }
    }
    // Halves of a minute go to the even count.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "42% | 2 min remaining "), texts.end());

    // Half a minute is still an estimate, but it must be worded as a few seconds rather than as a
    // count of minutes.
    screen.SetRemainingMinutes(0.5f);
    screen.SetProgress(0.97f);
    screen.SetPercentage(97);
    // Longer than the 0.2 s between two readings, so at least one reading sees the new figures.
    RunSeconds(0.3);
    Shot(name + "-last-minute");
    auto* bar = screen.Bar();
    ASSERT_NE(bar, nullptr);
    // Reads the label afresh on each call, so it serves for both checks below. A bar without the
    // label gives empty text, which fails the comparison instead of dereferencing null.
    auto shown = [bar] { return bar->textComponentRemaing ? bar->textComponentRemaing->Text() : ""; };
    EXPECT_EQ(shown(), "97% | Few seconds left ");

    // With no estimate the bar follows the plain progress and says "Loading" with its dots.
    screen.SetRemainingMinutes(0);
    RunSeconds(1);
    EXPECT_TRUE(shown().starts_with("Loading")) << shown();

    engine::Button* cancel = nullptr;
    for (auto* button : screen.Owner().GetComponentsInChildren<engine::Button>())
        if (button->Owner().Name() == "CancelLoading")
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    EXPECT_GE(static_cast<engine::RectTransform&>(cancel->GetTransform()).Size().y, 120);
    Tap(CentreOf(*cancel));
    RunFrames(1);
    EXPECT_EQ(loader.AbortReason(), "Player input");

    // Closing fades everything out and stops taking taps.
    loader.StartRoutine(screen.Close());
    RunSeconds(0.5);
    EXPECT_FALSE(screen.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadingScreenTest,
                         testing::Values(Screen{"en", {540, 960}}, Screen{"hi", {540, 960}},
                                         Screen{"ar", {540, 960}}, Screen{"en", {540, 1260}}),
                         [](const auto& info)
                         {
                             // Test names must be unique, and "en" occurs twice, so the height is
                             // added: "en_960" and "en_1260".
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.size.y);
                         });

} // namespace
} // namespace content_tests
