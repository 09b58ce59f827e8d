// The end page, the outfit switcher, the wardrobe and a story's line, choice and name prompt on a real window
// in English, Hindi and Arabic, on the shortest screen the app holds (9:16) and a tall one.
#include "core/catalogue/story.h"
#include "engine/io/asset_bundle.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text/csv_support.h"
#include "playback/characters/vesk_character.h"
#include "playback/commands/menu_command.h"
#include "playback/commands/player_input_command.h"
#include "playback/commands/say_commands.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/say_dialog_view.h"
#include "playback/dialog/story_writer.h"
#include "playback/ending/end_gameplay_page.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/ending/exit_gameplay_view.h"
#include "playback/entities/gem_cost.h"
#include "playback/hud/touch_notification.h"
#include "playback/localisation/gameplay_language_manager.h"
#include "playback/localisation/story_localisation.h"
#include "playback/menu/menu_dialog.h"
#include "playback/menu/menu_dialog_view.h"
#include "playback/player_input/player_input_dialog.h"
#include "playback/player_input/player_input_view.h"
#include "playback/wardrobe/carousel_pips.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "playback/wardrobe/wardrobe_hud_button.h"
#include "playback/wardrobe/wardrobe_manager.h"
#include "playback/wardrobe/wardrobe_views.h"
#include "support/assert_value.h"
#include "support/display_fixture.h"
#include "support/log_watch.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace playback_tests
{
namespace
{
using namespace quillmere;

// One table for each language with the same keys in each. "__Home" and "Home" are separate keys
// with equal text within a language, which the end page test relies on when it counts home labels.
// The {0} in "__WardrobeOutfitSetButton" takes the name of an outfit set, and its place differs by
// language: it leads in Hindi and follows in English and Arabic.
const char* Strings = R"({
  "en": {"__UpNext": "Up next", "__CancelAutoplay": "Stay here", "__ShareStory": "Share this story with a friend",
         "__ShareButton": "Share", "__Home": "Home", "__UnlockWithAdvert": "Unlock with an advert",
         "Episode Complete": "Episode Complete", "__EndGameplayThanks": "Your choices are saved. The story goes on.",
         "__ChooseOutfit": "Choose", "__Wardrobe": "Wardrobe", "__WardrobeOutfitSetButton": "Change {0}",
         "__dress": "dress", "__hair": "hair", "Story Complete": "Story Complete", "Home": "Home",
         "__WatchAd": "Watch an ad",
         "__WhatIsYourName": "What is your name?", "__Confirm": "Confirm"},
  "hi": {"__UpNext": "आगे", "__CancelAutoplay": "यहीं रहें", "__ShareStory": "यह कहानी किसी दोस्त से साझा करें",
         "__ShareButton": "साझा करें", "__Home": "होम", "__UnlockWithAdvert": "विज्ञापन से खोलें",
         "Episode Complete": "एपिसोड पूरा हुआ", "__EndGameplayThanks": "आपके चुनाव सहेजे गए। कहानी जारी है।",
         "__ChooseOutfit": "चुनें", "__Wardrobe": "अलमारी", "__WardrobeOutfitSetButton": "{0} बदलें",
         "__dress": "पोशाक", "__hair": "बाल", "Story Complete": "कहानी पूरी हुई", "Home": "होम",
         "__WatchAd": "विज्ञापन देखें",
         "__WhatIsYourName": "आपका नाम क्या है?", "__Confirm": "पक्का करें"},
  "ar": {"__UpNext": "التالي", "__CancelAutoplay": "ابقَ هنا", "__ShareStory": "شارك هذه القصة مع صديق",
         "__ShareButton": "مشاركة", "__Home": "الرئيسية", "__UnlockWithAdvert": "افتح بمشاهدة إعلان",
         "Episode Complete": "اكتملت الحلقة", "__EndGameplayThanks": "حُفظت اختياراتك. القصة مستمرة.",
         "__ChooseOutfit": "اختر", "__Wardrobe": "خزانة الملابس", "__WardrobeOutfitSetButton": "تغيير {0}",
         "__dress": "الفستان", "__hair": "الشعر", "Story Complete": "اكتملت القصة", "Home": "الرئيسية",
         "__WatchAd": "شاهد إعلانًا",
         "__WhatIsYourName": "ما اسمك؟", "__Confirm": "تأكيد"}
})";

// A figure drawn in one colour: a filled ellipse band, the way the layers of a character stack.
engine::Image Shape(glm::u8vec4 colour, float top, float bottom, float halfWidth)
{
    // Starts fully transparent, so the pixels outside the band let the layers beneath show
    // through.
    engine::Image image = engine::Image::Filled(400, 800, {0, 0, 0, 0});
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 400; ++x)
        {
            // The row as a fraction of the height, the unit in which callers give `top` and
            // `bottom`.
            const float v = static_cast<float>(y) / 800.0f;
            if (v < top || v > bottom)
                continue;
            // Runs from -1 at the top of the band to 1 at its bottom, with 0 in the middle. `top`
            // must be less than `bottom`, since their difference is the divisor.
            const float t = (v - top) / (bottom - top) * 2 - 1;
            // The factor 0.6 keeps the ends of the band broad: the width is the full `halfWidth`
            // in the middle and sqrt(0.4), about 63 % of it, at both ends. With a half width of
            // 0.28 the middle row reaches about 56 pixels to either side of column 200.
            const float w = halfWidth * std::sqrt(std::max(0.0f, 1 - t * t * 0.6f));
            // Copies the four colour bytes at once, starting from the first component, into the
            // pixel's place in the row-by-row buffer.
            if (std::abs(static_cast<float>(x) - 200.0f) / 200.0f <= w)
                std::copy_n(&colour.x, 4, &image.pixels[std::size_t(y * 400 + x) * 4]);
        }
    return image;
}

// Every label that shows under `root`: text keeps the height of its lines, lies wholly on the screen and
// covers no other label. Answers the texts shown, in the order they are drawn. With `byText`, a label that
// starts at its top edge (the say dialog's line, whose rectangle reaches far below its bubble) is measured by
// the lines it holds.
std::vector<std::string> ExpectLabelsClear(const engine::GameObject& root, glm::vec2 screen,
                                           bool byText = false)
{
    std::vector<std::pair<std::string, engine::UiRect>> shown;
    for (const auto& item : engine::UiSystem::Survey())
    {
        // Pictures, transparent or empty labels and anything outside `root` are passed over, so a
        // faded-out label neither fails a check nor appears in the answer.
        auto* label = dynamic_cast<I18NText*>(item.graphic);
        if (!label || item.alpha <= 0 || label->Text().empty() || !item.object->IsChildOf(root))
            continue;
        // Compares the laid-out height with the label's own rectangle in local units, with one
        // unit of slack for rounding. These are EXPECT checks because the function returns a
        // value, where a fatal assertion does not compile; one run therefore reports each label
        // that fails.
        if (const auto* result = label->FormatterResult())
            EXPECT_LE(result->height, label->Rect().Size().y + 1) << "clipped: " << label->Text();
        engine::UiRect world = label->Rect().WorldRect();
        if (const auto* result = label->FormatterResult(); byText && result && label->Rect().Size().y > 0)
        {
            // The height of the lines is in local units and the rectangle in world units, so it is
            // scaled first. World y grows upwards, so the top edge stays and the lower one moves
            // up: a label 100 high drawn 200 high has a scale of 2, and 30 units of text leave the
            // top 60. The test for a positive height above keeps the division from meeting zero.
            const float scale = world.size.y / label->Rect().Size().y;
            world = engine::UiRect::FromMinMax({world.Min().x, world.Max().y - result->height * scale},
                                               world.Max());
        }
        EXPECT_TRUE(world.Min().x >= -1 && world.Min().y >= -1 && world.Max().x <= screen.x + 1 &&
                    world.Max().y <= screen.y + 1)
            << "off the screen: " << label->Text();
        // Compares the label with those already collected, so each pair is looked at once and no
        // label meets itself. Both sides of the overlap must exceed one pixel, which lets
        // neighbours touch along an edge.
        for (const auto& [text, other] : shown)
            EXPECT_FALSE(world.Intersection(other).size.x > 1 && world.Intersection(other).size.y > 1)
                << "\"" << label->Text() << "\" covers \"" << text << "\"";
        shown.emplace_back(label->Text(), world);
    }
    std::vector<std::string> texts;
    texts.reserve(shown.size());
    for (const auto& entry : shown)
        texts.push_back(entry.first);
    return texts;
}

// Each test runs once for every pair of language and window height; the width is fixed at 540.
class PicturesTest : public testing_support::DisplayTest,
                     public testing::WithParamInterface<std::tuple<const char*, int>>
{
protected:
    static const char* Language() { return std::get<0>(GetParam()); }
    void SetUp() override
    {
        // Set before the base class sets up the display, so that the window opens at the height
        // under test.
        windowSize = {540, std::get<1>(GetParam())};
        DisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        RegisterTextEngine();
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(Strings, "data/ui-languages.json");
        // Both results are dereferenced below, so a table that does not parse has to end the setup
        // here.
        ASSERT_HAS_VALUE(languages);
        ASSERT_HAS_VALUE(tables);
        LanguageManager::LanguageTables init;
        // Pairs each language with the interface strings filed under its tag.
        for (auto& language : *languages)
            init.emplace_back(language, (*tables)[language->Tag]);
        world->manager->Init(std::move(init));
        // The language is set by a routine that runs over several frames, and the event marks its
        // end. The subscription captures this local flag by reference, so both must stay within
        // this function; being declared later, the subscription goes first.
        bool done = false;
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(Language()), false));
        // The widgets are built after this point, so they find the language already in place.
        // Without the wait they could be filled before it is.
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
        canvas = &widgets::MakeCanvas("Gameplay", 10);
        // A plain coloured ground stands in for the story's scenery. Its colour differs from the
        // theme's ground, which lets a pixel tell whether a page covers it.
        auto& ground = widgets::NewRect("Story", *canvas).Owner().AddComponent<engine::UiImage>();
        ground.SetColour({0.30f, 0.22f, 0.32f, 1});
    }
    void TearDown() override
    {
        // The language world goes while the engine is still up. The label factory is static state,
        // so it is cleared to keep it from reaching the next test.
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    std::string Name(const std::string& what) const
    {
        // Keeps the pictures of the six runs apart: "end-page" in Arabic at 1260 gives
        // playback-end-page-ar-tall, while a height of 960 gets no suffix.
        return "playback-" + what + "-" + Language() + (windowSize.y > 960 ? "-tall" : "");
    }

    // A character of body, dress and face layers, each picture served from a bundle.
    void MakeCharacter()
    {
        // Teaches bundles to turn a picture's bytes into a sprite that covers the whole picture.
        // It has to be registered before a layer's picture is asked for; bytes that do not decode
        // give a null sprite.
        engine::AssetBundle::RegisterLoader<engine::Sprite>(
            [](const std::string& name, std::string bytes) -> std::shared_ptr<engine::Sprite>
            {
                auto image = engine::DecodeImage(
                    {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name);
                if (!image)
                    return nullptr;
                auto sprite = std::make_shared<engine::Sprite>();
                sprite->texture = engine::Texture::FromImage(*image);
                sprite->rect = engine::Rect::FromSize({0, 0}, {float(image->width), float(image->height)});
                return sprite;
            });
        // The folder carries the language and the screen in its name, so runs with other
        // parameters do not write into it.
        const auto dir = std::filesystem::path(testing::TempDir()) / ("figure-" + Name("figure"));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "__manifest") << "{}";
        engine::SavePng(Shape({232, 190, 160, 255}, 0.05f, 0.95f, 0.28f), dir / "body.png");
        engine::SavePng(Shape({255, 122, 99, 255}, 0.38f, 0.97f, 0.42f), dir / "red.png");
        engine::SavePng(Shape({43, 179, 168, 255}, 0.38f, 0.97f, 0.46f), dir / "teal.png");
        engine::SavePng(Shape({60, 40, 50, 255}, 0.03f, 0.16f, 0.24f), dir / "hair.png");
        // Zips from inside the folder, so the entries have bare names such as teal.png, the form
        // in which the sprites are requested below. The archive lands beside the folder, which is
        // why it is loaded from the parent path. The command needs a shell with the zip tool.
        const std::string zip = "cd '" + dir.string() + "' && rm -f ../figure.bytes && zip -q ../figure-" +
                                Name("figure") + ".bytes __manifest body.png red.png teal.png hair.png";
        ASSERT_EQ(std::system(zip.c_str()), 0);
        auto loaded =
            engine::AssetBundle::LoadFromFile(dir.parent_path() / ("figure-" + Name("figure") + ".bytes"));
        ASSERT_TRUE(loaded);
        bundle = std::make_shared<ManagedAssetBundle>(*loaded);
        // Makes an item whose tag also names its picture: "teal" is drawn from teal.png. The
        // fixture's list owns the item and the caller gets a plain pointer, which stays valid as
        // the list grows because the list holds pointers and not the items themselves.
        auto item = [&](const std::string& tag)
        {
            auto made = std::make_unique<OutfitItem>();
            made->Tag = made->safeTag = tag;
            made->entityTag = "outfititem:" + tag;
            made->DeferredSprite = std::make_shared<DeferredAsset<engine::Sprite>>(tag + ".png", bundle);
            items.push_back(std::move(made));
            return items.back().get();
        };
        // The body has no label and is not allowed in the wardrobe, unlike the dress and the hair
        // below.
        body.OutfitItems = {item("body")};
        body.safeTag = "body";
        dress.OutfitItems = {item("red"), item("teal")};
        dress.safeTag = "dress";
        dress.Label = "__dress";
        dress.AllowInWardrobe = true;
        cost.Cost = 30;
        // Of the two dresses the second alone has a price; the switcher test pages to it to see
        // the price on the button.
        dress.OutfitItems[1]->Cost = &cost;
        hair.OutfitItems = {item("hair")};
        hair.safeTag = "hair";
        hair.Label = "__hair";
        hair.AllowInWardrobe = true;
        auto& object = engine::GameObject::Create("Character: Ann");
        ann = &object.AddComponent<VeskCharacter>();
        ann->entityTag = "character:ann";
        // The character refers to the fixture's own sets, so changes that a test makes to them
        // afterwards, such as a description, reach the same objects.
        ann->outfitSets = {&body, &dress, &hair};
        flowchart = &engine::GameObject::Create("Flowchart").AddComponent<verdel::Flowchart>();
    }

    std::unique_ptr<text_testing::LanguageWorld> world;
    engine::RectTransform* canvas = nullptr;
    std::shared_ptr<ManagedAssetBundle> bundle;
    // Owns the items; the sets below hold plain pointers into it.
    std::vector<std::unique_ptr<OutfitItem>> items;
    OutfitItemSet body, dress, hair;
    GemCost cost;
    // Belongs to the scene, as does the flowchart, and is null until `MakeCharacter` has run.
    VeskCharacter* ann = nullptr;
    verdel::Flowchart* flowchart = nullptr;
};

TEST_P(PicturesTest, TheEndPage)
{
    Story story;
    story.Id = "story1";
    // One episode to finish and one to follow it: the same story serves the page with a next
    // episode and the page at the story's end.
    story.Episodes.resize(2);
    story.Episodes[0].Id = "ep1";
    story.Episodes[1].Id = "ep2";
    story.Episodes[1].Title.Set("en", "The Storm");
    story.Episodes[1].Title.Set("hi", "तूफ़ान");
    story.Episodes[1].Title.Set("ar", "العاصفة");
    // On a canvas of its own above the story, as the gameplay scene builds it; leaving keeps that canvas
    // across the scene change, and the page must still be drawn then.
    engine::RectTransform& canvas = widgets::MakeCanvas("GameplayExit", 20);
    // `canvas` here is the local one with order 20 and hides the fixture's member of that name,
    // whose order is 10.
    auto& loader = BuildExitGameplayLoader(canvas);
    RunFrames(2);
    engine::SceneManager::DontDestroyOnLoad(canvas.Owner());
    EndGameplayPage& page = *loader.endGameplayPage;
    // The first episode has ended with a reward of 15 gems, so the second is the one offered next.
    page.Show(EndGameplayPage::ContentType::Episode, GameCurrency{"gems", 15}, &story, &story.Episodes[0]);
    RunFrames(60);
    const engine::Image shot = Shot(Name("end-page"));
    const glm::vec2 screen(windowSize);
    const auto counting = ExpectLabelsClear(loader.Owner(), screen);
    // The cancel button proves that the countdown is running, and it must show once.
    EXPECT_EQ(
        std::count(counting.begin(), counting.end(), LanguageManager::Instance()->Get("__CancelAutoplay")),
        1);
    // Looks at a pixel near the corner, where the page's own ground should lie. If the page were
    // not drawn after its canvas was kept, the story's colour would be there instead. The slack of
    // 3 in 255 allows for rounding.
    const glm::vec4 ground = widgets::CurrentTheme().colours.ground;
    const glm::u8vec4 corner = shot.At(4, 4);
    EXPECT_NEAR(corner.r, ground.r * 255, 3);
    EXPECT_NEAR(corner.b, ground.b * 255, 3);
    EXPECT_TRUE(page.IsShowing());
    // The next button carries the title of the following episode in the language under test.
    EXPECT_EQ(page.nextButtonText->Text(), *story.Episodes[1].Title.Find(Language()));
    EXPECT_TRUE(page.AdPanel->ActiveSelf());

    // The story's final episode: the story is complete, next leads home and nothing counts down.
    page.Show(EndGameplayPage::ContentType::Story, std::nullopt, &story, &story.Episodes[1]);
    RunFrames(4);
    Shot(Name("end-page-story-complete"));
    // No next episode is offered, nothing counts down (no bar, no room left for its cancel button), and one
    // button leads home.
    const auto complete = ExpectLabelsClear(loader.Owner(), screen);
    // The page has a home label of its own and a next button that now reads "Home", and both texts
    // are equal in each language. A count of one therefore shows that the two are not on the
    // screen together.
    EXPECT_EQ(std::count(complete.begin(), complete.end(), LanguageManager::Instance()->Get("__Home")), 1);
    for (const char* gone : {"__UpNext", "__CancelAutoplay"})
        EXPECT_EQ(std::count(complete.begin(), complete.end(), LanguageManager::Instance()->Get(gone)), 0)
            << gone;
    // Asks about the whole chain of parents, since either part may be hidden by switching off
    // something above it.
    EXPECT_FALSE(page.autoplayImageTransform->Owner().ActiveInHierarchy());
    EXPECT_FALSE(page.cancelButtonCanvasGroup->Owner().ActiveInHierarchy());
    EXPECT_EQ(page.completeText->Text(), LanguageManager::Instance()->Get("Story Complete"));
    EXPECT_EQ(page.nextButtonText->Text(), LanguageManager::Instance()->Get("Home"));
    EXPECT_FALSE(page.IsAutoPlaying());
    // No reward was passed this time, so the one from the first call must not be left standing.
    EXPECT_FALSE(page.rewardGameObject->ActiveSelf());
    // This scene has no homepage manager, so the click can do no more than log the error. The line
    // is announced before the click that causes it.
    testing_support::ExpectErrorLine("Can't find homepage manager.");
    page.OnHomeButtonClicked();
    RunFrames(2);
}

TEST_P(PicturesTest, TheOutfitSwitcherAndTheWardrobe)
{
    // Comes first, since the sets handed to the wardrobe and the dialogs below are filled here.
    MakeCharacter();
    auto& wardrobe = engine::GameObject::Create("Wardrobe").AddComponent<WardrobeManager>();
    auto& dialog = BuildOutfitSwitcherDialog(*canvas);
    auto& hud = BuildWardrobeHUDButton(*canvas);
    auto& closet = BuildWardrobeDialog(*canvas);
    RunFrames(2);
    // Gives the wardrobe the dress and the hair with their items. The body is left out, and the
    // count of buttons below depends on that.
    wardrobe.Update(ann, dress, dress.OutfitItems);
    wardrobe.Update(ann, hair, hair.OutfitItems);
    // The episode's own strings describe the outfit in the reader's language.
    auto& strings = engine::GameObject::Create("Strings").AddComponent<GameplayLanguageManager>();
    strings.SetCurrentLanguageTag(Language());
    LanguageTexts texts;
    // A reference into `texts`; the three translations are written through it before the table is
    // handed over by `Init`.
    auto& teal = texts.Set("outfit-teal");
    teal.Set("en", "Cool cotton, good for long walks.");
    teal.Set("hi", "ठंडा सूती कपड़ा, लंबी सैर के लिए बढ़िया।");
    teal.Set("ar", "قطن بارد، مناسب للمشي الطويل.");
    const std::string description = *teal.Find(Language());
    strings.Init(texts);
    // The item holds the key of its description and not the words. The dialog has to look it up,
    // and the test then searches the screen for the translated sentence.
    dress.OutfitItems[1]->Description = "outfit-teal";
    // The set and the character are given before `Show`, which receives just the candidates and
    // the index to start from.
    dialog.SetItemSet(&dress);
    dialog.Character = ann;
    dialog.Show(flowchart, dress.OutfitItems, 0);
    // Moves from the first dress at index 0 to the second, the one that costs 30 and has a
    // description.
    dialog.OnNextButtonClicked();
    RunUntil([&] { return !dialog.IsAnimating(); }, 600);
    // Further frames after the paging has stopped, so that the picture and the label checks see a
    // settled screen.
    RunFrames(30);
    Shot(Name("outfit-switcher"));
    EXPECT_TRUE(dialog.confirmButton->ShowsPrice());
    const auto described = ExpectLabelsClear(dialog.Owner(), glm::vec2(windowSize));
    EXPECT_NE(std::find(described.begin(), described.end(), description), described.end());
    // The pips read as the arrows page: the second candidate's after the first, from the right in Arabic.
    const auto pips = dialog.carouselPipSet->Owner().GetComponentsInChildren<engine::UiImage>(false);
    // One pip for each of the two dresses. Inactive children are left out of the search, so spare
    // pips would not count.
    ASSERT_EQ(pips.size(), 2u);
    const float first = widgets::RectOf(pips[0]->Owner()).WorldRect().Centre().x;
    const float second = widgets::RectOf(pips[1]->Owner()).WorldRect().Centre().x;
    // Compares two truths: the second pip lies to the right of the first exactly when the language
    // is not Arabic.
    EXPECT_EQ(second > first, std::string(Language()) != "ar");
    dialog.Hide();
    RunFrames(2);
    // With the switcher gone, the button that opens the wardrobe must be back.
    EXPECT_TRUE(hud.IsVisible());

    closet.Show();
    RunFrames(30);
    Shot(Name("wardrobe"));
    // One button for the dress and one for the hair.
    ASSERT_EQ(closet.Buttons().size(), 2u);
    closet.OnExitButtonClicked();
    RunFrames(2);
}

// A line, a choice and the name prompt of an episode whose table has the reader's language: what shows is the
// table's text, whole and on the screen, and Arabic reads from the right.
TEST_P(PicturesTest, AStoryLineAChoiceAndTheNamePrompt)
{
    // The third column, "Standard", holds the English text. Lines that contain commas are quoted
    // so that they stay one field; the Arabic line has none and needs no quotes.
    const std::string table =
        "Key,Description,Standard,hi,ar\n"
        "CHARACTER.Tariq,Name,Tariq,तारिक़,طارق\n"
        "SAY.star.1.Tariq,Say,\"Then why is this one warm, Noor? Hold it and tell me it is a pebble.\","
        "\"तो फिर यह वाला गरम क्यों है, नूर? इसे हाथ में लेकर कहो कि यह कंकड़ है।\","
        "إذن لماذا هذه دافئة يا نور؟ أمسكيها وقولي لي إنها حصاة.\n"
        "MENU.star.2,Menu,Keep the star,तारा अपने पास रखें,احتفظي بالنجمة\n"
        "MENU.star.3,Menu,Give it back to the sky,इसे आसमान को लौटा दें,أعيديها إلى السماء\n";
    // There is no sprite dialog in this scene, so its absence is logged once; the expectation is
    // set before the dialogs are built.
    testing_support::ExpectErrorLine("Can't find SpriteDialog object.");
    auto& say = BuildSayDialog(*canvas);
    auto& menu = BuildMenuDialog(*canvas);
    auto& prompt = BuildPlayerInputDialog(*canvas);
    auto& object = engine::GameObject::Create("Flowchart (intro)");
    auto& story = object.AddComponent<verdel::Flowchart>();
    // This id is the middle part of the keys in the table, as in SAY.star.1.Tariq and MENU.star.2.
    story.SetLocalizationId("star");
    object.AddComponent<TouchNotification>();
    auto& tariq = engine::GameObject::Create("Tariq").AddComponent<VeskCharacter>();
    tariq.nameText = "Tariq";
    tariq.entityTag = "character:tariq";
    auto& line = object.AddComponent<SayCommand>();
    line.storyText = "Then why is this one warm, Noor? Hold it and tell me it is a pebble.";
    line.character = &tariq;
    auto& keep = object.AddComponent<MenuCommand>();
    keep.text = "Keep the star";
    auto& free = object.AddComponent<MenuCommand>();
    free.text = "Give it back to the sky";
    auto& ask = object.AddComponent<PlayerInputCommand>();
    ask.variableName = "player_name";
    // A key of the interface strings, not of the episode's table, so the prompt is translated by
    // another route than the line and the choices.
    ask.inputLabel = "__WhatIsYourName";
    ask.DefaultName = "Asha";
    verdel::Block& block = story.CreateBlock({0, 0});
    block.SetBlockName("Dunes");
    // The order in which they run: the line, the name prompt, then the two options. The prompt
    // runs second although its item id is 4.
    block.CommandList() = {&line, &ask, &keep, &free};
    // The ids tie the commands to the table's rows: 1 is the line, 2 and 3 are the options. They
    // are set before the localisation looks for its texts. Id 4 has no row.
    line.SetItemId(1);
    keep.SetItemId(2);
    free.SetItemId(3);
    ask.SetItemId(4);
    // Called once the list is complete, so that it covers the four commands.
    block.SetExecutionInfo();
    auto& localisation = engine::GameObject::Create("Localization").AddComponent<StoryLocalisation>();
    localisation.SetLocalizationFromString(table);
    localisation.SetActiveLanguage(Language(), "en", true);
    const auto rows = verdel::CSVSupport::Parse(table);
    // Finds the column of the expected text in the same table: 2 for English, 3 for Hindi and 4
    // for Arabic. Row 0 is the header, so row 1 is the name, row 2 the line and rows 3 and 4 the
    // options.
    const std::size_t column = std::string(Language()) == "en" ? 2 : std::string(Language()) == "hi" ? 3 : 4;
    auto textOf = [&](std::size_t row) { return rows[row][column]; };
    const glm::vec2 screen(windowSize);
    const bool rightToLeft = std::string(Language()) == "ar";

    story.ExecuteBlock(&block);
    // The wait below needs a method of the concrete writer, hence the cast, which holds as long as
    // the dialog is built with a `StoryWriter`.
    auto& writer = static_cast<StoryWriter&>(say.GetWriter());
    // The writer waits for input once the line is out, so the whole sentence is there to be
    // compared.
    ASSERT_TRUE(RunUntil([&] { return writer.IsWaitingForInput(); }, 600));
    RunFrames(30);
    Shot(Name("story-line"));
    // Measured by the lines of text, because the line's rectangle reaches below its bubble and
    // would seem to cover other labels.
    auto shown = ExpectLabelsClear(say.Owner(), screen, true);
    EXPECT_NE(std::find(shown.begin(), shown.end(), textOf(2)), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), textOf(1)), shown.end()) << "the speaker's name";
    // Takes the label of the side on which the speaker stands at the moment. The direction comes
    // from the layout itself, so it shows how the text was set and not merely which language was
    // chosen.
    const auto* layout = say.GetComponentSet(say.CurrentSide()).dialogueText->FormatterResult();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->isRightToLeft, rightToLeft);

    // The name prompt, then the options under the line.
    say.GetWriter().OnNextLineEvent();
    ASSERT_TRUE(RunUntil([&] { return prompt.IsShowing(); }, 600));
    RunFrames(30);
    Shot(Name("story-name-prompt"));
    shown = ExpectLabelsClear(prompt.Owner(), screen);
    EXPECT_NE(std::find(shown.begin(), shown.end(), LanguageManager::Instance()->Get("__WhatIsYourName")),
              shown.end());
    // Answers the prompt, which lets the block go on to the two menu commands.
    prompt.Input("Asha");
    ASSERT_TRUE(RunUntil([&] { return menu.IsShowing(); }, 600));
    RunFrames(30);
    Shot(Name("story-choice"));
    shown = ExpectLabelsClear(menu.Owner(), screen);
    for (std::size_t row : {3u, 4u})
        EXPECT_NE(std::find(shown.begin(), shown.end(), textOf(row)), shown.end()) << textOf(row);
    // Removes the localisation while the language world still exists; `TearDown` drops that world
    // afterwards.
    engine::GameObject::Destroy(localisation.Owner());
}

// Three languages by two heights make six runs of each test. 540 by 960 is the 9:16 screen and
// 1260 the tall one. The names come out as hi_1260, since test names may hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndScreens, PicturesTest,
    testing::Combine(testing::Values("en", "hi", "ar"), testing::Values(960, 1260)), [](const auto& info)
    { return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)); });

} // namespace
} // namespace playback_tests
