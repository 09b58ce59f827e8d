/*
 * Tests the language manager and the loader that starts it, using the fake cache and preferences
 * of LanguageWorld. The fixture builds a new world for each test and counts the LanguageChanged
 * events; Switch starts a change of language and runs the engine until that count rises. The tests
 * follow strings, fonts and labels through such changes, including documents and fonts that are
 * broken, and then the choice and loading of the language at start-up. Those that provoke an error
 * line announce it first, since the log watch would otherwise fail them.
 */
#include "core/core_fixture.h"
#include "engine/ui/rect_transform.h"
#include "support/assert_value.h"
#include "support/log_watch.h"
#include "text/engine/reactive_i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/engine/typeface.h"
#include "text/language/language_fixture.h"
#include "text/language/language_loader.h"

using namespace quillmere;
using text_testing::LanguageWorld;

namespace
{
class LanguageManagerTest : public core_tests::CoreTest
{
protected:
    void SetUp() override
    {
        // The core set-up goes first because the world creates a game object and connects ports.
        CoreTest::SetUp();
        world = std::make_unique<LanguageWorld>();
        changes = world->manager->LanguageChanged.Subscribe([this](LanguageManager&) { ++changed; });
    }
    void TearDown() override
    {
        // Taken down in reverse order: the subscription captures this fixture, so it ends before
        // the world goes, and the core goes last.
        changes.Cancel();
        world.reset();
        CoreTest::TearDown();
    }
    // The tag must belong to a language already given to Init. The assertion leaves only this
    // helper when it fails, so the calling test still runs on.
    void Switch(const std::string& tag, bool save = false)
    {
        // Read before the routine starts, so that an event raised at any moment after this counts
        // as the end of the switch.
        int before = changed;
        world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage(tag), save));
        ASSERT_TRUE(RunUntil([&] { return changed > before; }, 600))
            << "the switch to " << tag << " never ended";
    }
    LanguageManager& Manager() { return *world->manager; }
    // Wraps a routine so that a test can see its end. The flag must outlive the routine, which
    // writes through the pointer after its last wait.
    static engine::Routine Finish(engine::Routine work, bool* done)
    {
        co_await std::move(work);
        *done = true;
    }
    // Lines of the crash log and non-fatal reports that contain the text.
    int Reported(const std::string& text) const
    {
        // A line adds one however often it contains the text, and the same text in both lists adds
        // two.
        int count = 0;
        for (const auto* lines : {&firebase->crashLines, &firebase->exceptions})
            for (const auto& line : *lines)
                count += line.find(text) != std::string::npos;
        return count;
    }

    std::unique_ptr<LanguageWorld> world;
    engine::Subscription changes;
    int changed = 0;
};

TEST_F(LanguageManagerTest, StringsComeFromTheCurrentTableAndFallBackToTheDefault)
{
    testing_support::ExpectErrorLine("Couldn't find localised string for key '__Missing'");
    // Before Init, and before any language is current: the default, silently.
    EXPECT_EQ(Manager().Get("__Collect", "Take"), "Take");
    // With no default given, the key itself comes back.
    EXPECT_EQ(Manager().Get("__Collect"), "__Collect");
    EXPECT_EQ(Manager().LanguageTag(), "");
    world->Init();
    // Init alone makes no language current, so "Take" is still returned although each of the three
    // tables has this key.
    EXPECT_EQ(Manager().Get("__Collect", "Take"), "Take");
    EXPECT_EQ(Reported("Couldn't find"), 0) << "no table is current yet";
    EXPECT_EQ(Manager().AvailableTags(), (std::vector<std::string>{"en", "hi", "ar"}));

    Switch("hi");
    EXPECT_EQ(Manager().LanguageTag(), "hi");
    EXPECT_EQ(Manager().Culture().Name(), "hi-IN");
    EXPECT_EQ(Manager().Get("__Collect"), "लीजिए");
    EXPECT_EQ(Manager().Get("__Missing", "fallback"), "fallback");
    // The Strings view reports a missing key as an empty optional instead of a default, but it
    // logs the miss too. Together with the Get above that makes the two reports expected next.
    EXPECT_EQ(Manager().Strings().Get("__Missing"), std::nullopt);
    EXPECT_EQ(Reported("Couldn't find localised string for key '__Missing'"), 2) << "once per lookup";
    EXPECT_EQ(engine::Port<CurrentLanguage>::Get()->LanguageTag(), "hi");
}

TEST_F(LanguageManagerTest, ALanguageWithoutATableFallsBackForEveryKey)
{
    testing_support::ExpectErrorLine("Couldn't find localised string for key '__Collect'");
    auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
    ASSERT_HAS_VALUE(languages);
    LanguageManager::LanguageTables init;
    for (auto& language : *languages)
        init.emplace_back(language, StringTable{});
    // An empty table is still a current table. The pointer is therefore not null after the switch,
    // and the lookup is reported as missing, unlike a lookup before any language is current.
    Manager().Init(std::move(init));
    Switch("ar");
    EXPECT_EQ(Manager().Get("__Collect", "Collect"), "Collect");
    ASSERT_NE(Manager().CurrentStrings(), nullptr);
    EXPECT_TRUE(Manager().CurrentStrings()->empty());
}

TEST_F(LanguageManagerTest, ASwitchLoadsEveryStyleStoresTheChoiceAndReusesLoadedFonts)
{
    world->Init();
    Switch("ar", true);
    auto ar = Manager().GetLanguage("ar");
    for (const auto& style : ar->Styles)
        EXPECT_NE(style.TypefaceObject, nullptr) << style.Tag;
    EXPECT_EQ(world->player.preferences.GetPref<std::string>("languageTag"), "ar");
    EXPECT_EQ(Manager().Culture().IsRightToLeft(), true);

    Switch("en");
    EXPECT_EQ(Manager().GetFontStyle("default")->TypefaceObject->FamilyName(), "Noto Sans");
    // Emptied after both languages have loaded, so a key found later could only come from the
    // second switch to Arabic.
    world->cache.fetchedKeys.clear();
    int before = changed;
    // Started without Switch, because the test has to look at the count between the start and the
    // first frame. Even with all fonts loaded the event must not come from inside the call.
    Manager().StartRoutine(Manager().SetLanguage(ar, false));
    EXPECT_EQ(changed, before) << "the event waits for the next step";
    RunFrames(1);
    EXPECT_EQ(changed, before + 1);
    EXPECT_TRUE(world->cache.fetchedKeys.empty()) << "fonts are fetched once per process and style";
}

TEST_F(LanguageManagerTest, FontsThatCannotBeHadStillFinishTheSwitch)
{
    // One fragment covers all three cases, as it excuses any number of lines.
    testing_support::ExpectErrorLine("[LanguageManager.LoadSKTypeFace]");
    struct Case
    {
        const char* name;
        const char* style;
    };
    const Case cases[] = {
        {"download fails",
         R"({"Type": "Remote", "Uri": "http://content/fonts/missing.ttf", "Tag": "default"})"},
        {"bytes are no font",
         R"({"Type": "Remote", "Uri": "http://content/fonts/junk.ttf", "Tag": "default"})"},
        {"packaged font missing", R"({"Type": "Resource", "Uri": "fonts/none.ttf", "Tag": "default"})"},
    };
    // This address is in the cache, so the download succeeds and the failure comes from reading
    // the font. The missing.ttf address is left out, so there the download itself fails.
    world->cache.bytesByAddress["http://content/fonts/junk.ttf"] = {'n', 'o', 't', ' ', 'a',
                                                                    ' ', 'f', 'o', 'n', 't'};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto languages =
            ReadLanguages(std::string(R"([{"Tag": "xx", "CultureTag": "en", "Styles": [)") + c.style + "]}]",
                          "data/languages.json");
        ASSERT_HAS_VALUE(languages);
        // Each case brings a new language object with the same tag "xx", so Init must replace the
        // earlier one or the case would see an old result.
        Manager().Init({{languages->front(), StringTable{{"__Hello", "Hello"}}}});
        Switch("xx");
        EXPECT_EQ(Manager().GetFontStyle("default")->TypefaceObject, nullptr);
        // Loaded says that the attempt is over, not that there is a typeface. That is what lets a
        // switch finish without its font.
        EXPECT_TRUE(Manager().GetFontStyle("default")->Loaded);
        auto style = Manager().Strings().GetFontStyle("default");
        ASSERT_HAS_VALUE(style);
        EXPECT_EQ(style->typeface, nullptr) << "labels use their fallback font";
    }
}

TEST_F(LanguageManagerTest, UnknownStylesGiveTheDefaultOrNone)
{
    testing_support::ExpectErrorLine("[Language.GetFontStyle] Can't get default font style");
    world->Init();
    Switch("ar");
    EXPECT_EQ(Manager().GetFontStyle("title")->Tag, "title");
    // Arabic has no "caption" style, so its "default" style is given instead.
    EXPECT_EQ(Manager().GetFontStyle("caption")->Tag, "default");
    // This language has only a "title" style, so there is no default to fall back on and the
    // answer is null, with an error logged.
    auto languages =
        ReadLanguages(R"([{"Tag": "xx", "Styles": [{"Tag": "title", "Type": "Resource"}]}])", "l.json");
    ASSERT_HAS_VALUE(languages);
    EXPECT_EQ((*languages)[0]->GetFontStyle("caption"), nullptr);
}

TEST_F(LanguageManagerTest, DocumentsWithTwoStylesOfOneTagAreRefused)
{
    testing_support::ExpectErrorLine("same tag");
    EXPECT_FALSE(ReadLanguages(R"([{"Tag": "en", "Styles": [{"Tag": "default"}, {"Tag": "default"}]}])",
                               "data/languages.json"));
    testing_support::ExpectErrorLine("broken.json");
    // The text stops after the first key, so it is not valid JSON; the logged error names the
    // document.
    EXPECT_FALSE(ReadUiStrings("{\"en\": ", "broken.json"));
}

TEST_F(LanguageManagerTest, LanguageChangedReReadsEveryReactiveLabel)
{
    // Must come before the labels are added, since it sets up the engine they draw their text
    // with.
    RegisterTextEngine();
    world->Init();
    Switch("en");
    auto& canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    std::vector<ReactiveI18NText*> labels;
    for (const char* key : {"__Collect", "__Later", "__DailyReward"})
    {
        auto& object = engine::GameObject::CreateWith<engine::RectTransform>(key, &canvas);
        auto& label = object.AddComponent<ReactiveI18NText>();
        label.SetStringsKey(key);
        labels.push_back(&label);
    }
    RunFrames(1);
    EXPECT_EQ(labels[0]->Text(), "Collect");
    // No further frame is run after this, so the labels must have read their new strings by the
    // time the switch is over.
    Switch("hi");
    EXPECT_EQ(labels[0]->Text(), "लीजिए");
    EXPECT_EQ(labels[1]->Text(), "बाद में");
    EXPECT_EQ(labels[2]->Text(), "आज का इनाम");
    EXPECT_EQ(labels[2]->CurrentTypeface(), Manager().GetFontStyle("default")->TypefaceObject);
    // The factory is static and would otherwise carry over into later tests.
    engine::TextLabel::SetFactory(nullptr);
}

TEST_F(LanguageManagerTest, StartUpTakesTheStoredTheConfiguredOrTheFirstLanguage)
{
    struct Case
    {
        std::optional<std::string> stored;
        std::string configured;
        std::string chosen;
    };
    const std::vector<std::string> offered{"en", "hi", "ar"};
    // A stored tag wins if it is offered, then the configured one, then the first offered. With
    // "fr" stored and "de" configured neither is offered, so "en" is chosen.
    for (const auto& c : std::vector<Case>{{"ar", "hi", "ar"},
                                           {"fr", "hi", "hi"},
                                           {std::nullopt, "hi", "hi"},
                                           {"fr", "de", "en"},
                                           {std::nullopt, "", "en"}})
        EXPECT_EQ(LanguageLoader::ChooseTag(offered, c.stored, c.configured), c.chosen)
            << c.stored.value_or("(none)") << " / " << c.configured;
    // With nothing offered the result is empty, even though both the stored and the configured tag
    // say "en".
    EXPECT_EQ(LanguageLoader::ChooseTag({}, std::string("en"), "en"), "");
}

TEST_F(LanguageManagerTest, StartUpFetchesBothDocumentsAndSwitchesToTheStoredLanguage)
{
    // Stored as Arabic while StartLanguage is given "hi" below, so the test shows that the stored
    // choice wins.
    world->player.preferences.SetPref("languageTag", "ar", false);
    Config config;
    config.RootUri = "http://content/";
    // The fake cache finds texts by key, and these relative paths are the keys under which
    // LanguageWorld entered the documents.
    config.UiLanguage.Uri = "data/ui-languages.json";
    config.Languages.Uri = "data/languages.json";
    bool fetched = false;
    auto& runner = *world->manager;
    runner.StartRoutine(LanguageLoader::FetchLanguages(
        config,
        [&](LanguageManager::LanguageTables tables)
        {
            fetched = true;
            Manager().Init(std::move(tables));
        },
        [](const std::string& error) { ADD_FAILURE() << error; }));
    ASSERT_TRUE(RunUntil([&] { return fetched; }, 60));
    // Started only after the tables have reached Init, because the choice is made among the
    // languages the manager knows.
    runner.StartRoutine(LanguageLoader::StartLanguage(Manager(), "hi"));
    ASSERT_TRUE(RunUntil([&] { return changed > 0; }, 600));
    EXPECT_EQ(Manager().LanguageTag(), "ar");
    EXPECT_EQ(Manager().Get("__Later"), "لاحقًا");
}

TEST_F(LanguageManagerTest, TheIconsOfEveryLanguageAreFetchedSideBySide)
{
    // None of the icon addresses is in the cache, so all four fetches fail.
    testing_support::ExpectErrorLine("Couldn't get the icon");
    Config config;
    config.RootUri = "http://content/";
    std::vector<std::shared_ptr<Language>> languages;
    for (const char* tag : {"en", "hi"})
    {
        auto& language = *languages.emplace_back(std::make_shared<Language>());
        language.Tag = tag;
        language.Icon.Uri = std::string("ui/") + tag + ".png";
        language.IconHighlighted.Uri = std::string("ui/") + tag + "-on.png";
    }
    world->cache.fetchedKeys.clear();
    bool done = false;
    auto& runner = *world->manager;
    runner.StartRoutine(Finish(LanguageLoader::FetchIcons(runner, config, languages), &done));
    // Each fetch takes a frame: all four are under way before the first has ended.
    EXPECT_EQ(world->cache.fetchedKeys, (std::vector<std::string>{"ui/en.png", "ui/en-highlighted.png",
                                                                  "ui/hi.png", "ui/hi-highlighted.png"}));
    EXPECT_FALSE(done);
    // The routine must end although every fetch failed, and the language is then left without a
    // sprite.
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    EXPECT_FALSE(languages[0]->IconSprite);
}

} // namespace
