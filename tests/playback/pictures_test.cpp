// The end page, the outfit switcher and the wardrobe on a real window in English, Hindi and Arabic, on the
// shortest screen the app holds (9:16) and a tall one.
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
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/ending/end_gameplay_page.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/ending/exit_gameplay_view.h"
#include "playback/entities/gem_cost.h"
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

const char* Strings = R"({
  "en": {"__UpNext": "Up next", "__CancelAutoplay": "Stay here", "__ShareStory": "Share this story with a friend",
         "__ShareButton": "Share", "__Home": "Home", "__UnlockWithAdvert": "Unlock with an advert",
         "Episode Complete": "Episode Complete", "__EndGameplayThanks": "Your choices are saved. The story goes on.",
         "__ChooseOutfit": "Choose", "__Wardrobe": "Wardrobe", "__WardrobeOutfitSetButton": "Change {0}",
         "__dress": "dress", "__hair": "hair", "Story Complete": "Story Complete", "Home": "Home"},
  "hi": {"__UpNext": "आगे", "__CancelAutoplay": "यहीं रहें", "__ShareStory": "यह कहानी किसी दोस्त से साझा करें",
         "__ShareButton": "साझा करें", "__Home": "होम", "__UnlockWithAdvert": "विज्ञापन से खोलें",
         "Episode Complete": "एपिसोड पूरा हुआ", "__EndGameplayThanks": "आपके चुनाव सहेजे गए। कहानी जारी है।",
         "__ChooseOutfit": "चुनें", "__Wardrobe": "अलमारी", "__WardrobeOutfitSetButton": "{0} बदलें",
         "__dress": "पोशाक", "__hair": "बाल", "Story Complete": "कहानी पूरी हुई", "Home": "होम"},
  "ar": {"__UpNext": "التالي", "__CancelAutoplay": "ابقَ هنا", "__ShareStory": "شارك هذه القصة مع صديق",
         "__ShareButton": "مشاركة", "__Home": "الرئيسية", "__UnlockWithAdvert": "افتح بمشاهدة إعلان",
         "Episode Complete": "اكتملت الحلقة", "__EndGameplayThanks": "حُفظت اختياراتك. القصة مستمرة.",
         "__ChooseOutfit": "اختر", "__Wardrobe": "خزانة الملابس", "__WardrobeOutfitSetButton": "تغيير {0}",
         "__dress": "الفستان", "__hair": "الشعر", "Story Complete": "اكتملت القصة", "Home": "الرئيسية"}
})";

// A figure drawn in one colour: a filled ellipse band, the way the layers of a character stack.
engine::Image Shape(glm::u8vec4 colour, float top, float bottom, float halfWidth)
{
    engine::Image image = engine::Image::Filled(400, 800, {0, 0, 0, 0});
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 400; ++x)
        {
            const float v = static_cast<float>(y) / 800.0f;
            if (v < top || v > bottom)
                continue;
            const float t = (v - top) / (bottom - top) * 2 - 1;
            const float w = halfWidth * std::sqrt(std::max(0.0f, 1 - t * t * 0.6f));
            if (std::abs(static_cast<float>(x) - 200.0f) / 200.0f <= w)
                std::copy_n(&colour.x, 4, &image.pixels[std::size_t(y * 400 + x) * 4]);
        }
    return image;
}

// Every label that shows under `root`: text keeps the height of its lines, lies wholly on the screen and
// covers no other label. Answers the texts shown, in the order they are drawn.
std::vector<std::string> ExpectLabelsClear(const engine::GameObject& root, glm::vec2 screen)
{
    std::vector<std::pair<std::string, engine::UiRect>> shown;
    for (const auto& item : engine::UiSystem::Survey())
    {
        auto* label = dynamic_cast<I18NText*>(item.graphic);
        if (!label || item.alpha <= 0 || label->Text().empty() || !item.object->IsChildOf(root))
            continue;
        if (const auto* result = label->FormatterResult())
            EXPECT_LE(result->height, label->Rect().Size().y + 1) << "clipped: " << label->Text();
        const engine::UiRect world = label->Rect().WorldRect();
        EXPECT_TRUE(world.Min().x >= -1 && world.Min().y >= -1 && world.Max().x <= screen.x + 1 &&
                    world.Max().y <= screen.y + 1)
            << "off the screen: " << label->Text();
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

class PicturesTest : public testing_support::DisplayTest,
                     public testing::WithParamInterface<std::tuple<const char*, int>>
{
protected:
    static const char* Language() { return std::get<0>(GetParam()); }
    void SetUp() override
    {
        windowSize = {540, std::get<1>(GetParam())};
        DisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        RegisterTextEngine();
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(Strings, "data/ui-languages.json");
        ASSERT_HAS_VALUE(languages);
        ASSERT_HAS_VALUE(tables);
        LanguageManager::LanguageTables init;
        for (auto& language : *languages)
            init.emplace_back(language, (*tables)[language->Tag]);
        world->manager->Init(std::move(init));
        bool done = false;
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(Language()), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
        canvas = &widgets::MakeCanvas("Gameplay", 10);
        auto& ground = widgets::NewRect("Story", *canvas).Owner().AddComponent<engine::UiImage>();
        ground.SetColour({0.30f, 0.22f, 0.32f, 1});
    }
    void TearDown() override
    {
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    std::string Name(const std::string& what) const
    {
        return "playback-" + what + "-" + Language() + (windowSize.y > 960 ? "-tall" : "");
    }

    // A character of body, dress and face layers, each picture served from a bundle.
    void MakeCharacter()
    {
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
        const auto dir = std::filesystem::path(testing::TempDir()) / ("figure-" + Name("figure"));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "__manifest") << "{}";
        engine::SavePng(Shape({232, 190, 160, 255}, 0.05f, 0.95f, 0.28f), dir / "body.png");
        engine::SavePng(Shape({255, 122, 99, 255}, 0.38f, 0.97f, 0.42f), dir / "red.png");
        engine::SavePng(Shape({43, 179, 168, 255}, 0.38f, 0.97f, 0.46f), dir / "teal.png");
        engine::SavePng(Shape({60, 40, 50, 255}, 0.03f, 0.16f, 0.24f), dir / "hair.png");
        const std::string zip = "cd '" + dir.string() + "' && rm -f ../figure.bytes && zip -q ../figure-" +
                                Name("figure") + ".bytes __manifest body.png red.png teal.png hair.png";
        ASSERT_EQ(std::system(zip.c_str()), 0);
        auto loaded =
            engine::AssetBundle::LoadFromFile(dir.parent_path() / ("figure-" + Name("figure") + ".bytes"));
        ASSERT_TRUE(loaded);
        bundle = std::make_shared<ManagedAssetBundle>(*loaded);
        auto item = [&](const std::string& tag)
        {
            auto made = std::make_unique<OutfitItem>();
            made->Tag = made->safeTag = tag;
            made->entityTag = "outfititem:" + tag;
            made->DeferredSprite = std::make_shared<DeferredAsset<engine::Sprite>>(tag + ".png", bundle);
            items.push_back(std::move(made));
            return items.back().get();
        };
        body.OutfitItems = {item("body")};
        body.safeTag = "body";
        dress.OutfitItems = {item("red"), item("teal")};
        dress.safeTag = "dress";
        dress.Label = "__dress";
        dress.AllowInWardrobe = true;
        cost.Cost = 30;
        dress.OutfitItems[1]->Cost = &cost;
        hair.OutfitItems = {item("hair")};
        hair.safeTag = "hair";
        hair.Label = "__hair";
        hair.AllowInWardrobe = true;
        auto& object = engine::GameObject::Create("Character: Ann");
        ann = &object.AddComponent<VeskCharacter>();
        ann->entityTag = "character:ann";
        ann->outfitSets = {&body, &dress, &hair};
        flowchart = &engine::GameObject::Create("Flowchart").AddComponent<verdel::Flowchart>();
    }

    std::unique_ptr<text_testing::LanguageWorld> world;
    engine::RectTransform* canvas = nullptr;
    std::shared_ptr<ManagedAssetBundle> bundle;
    std::vector<std::unique_ptr<OutfitItem>> items;
    OutfitItemSet body, dress, hair;
    GemCost cost;
    VeskCharacter* ann = nullptr;
    verdel::Flowchart* flowchart = nullptr;
};

TEST_P(PicturesTest, TheEndPage)
{
    Story story;
    story.Id = "story1";
    story.Episodes.resize(2);
    story.Episodes[0].Id = "ep1";
    story.Episodes[1].Id = "ep2";
    story.Episodes[1].Title.Set("en", "The Storm");
    story.Episodes[1].Title.Set("hi", "तूफ़ान");
    story.Episodes[1].Title.Set("ar", "العاصفة");
    // On a canvas of its own above the story, as the gameplay scene builds it; leaving keeps that canvas
    // across the scene change, and the page must still be drawn then.
    engine::RectTransform& canvas = widgets::MakeCanvas("GameplayExit", 20);
    auto& loader = BuildExitGameplayLoader(canvas);
    RunFrames(2);
    engine::SceneManager::DontDestroyOnLoad(canvas.Owner());
    EndGameplayPage& page = *loader.endGameplayPage;
    page.Show(EndGameplayPage::ContentType::Episode, GameCurrency{"gems", 15}, &story, &story.Episodes[0]);
    RunFrames(60);
    const engine::Image shot = Shot(Name("end-page"));
    const glm::vec2 screen(windowSize);
    const auto counting = ExpectLabelsClear(loader.Owner(), screen);
    EXPECT_EQ(
        std::count(counting.begin(), counting.end(), LanguageManager::Instance()->Get("__CancelAutoplay")),
        1);
    const glm::vec4 ground = widgets::CurrentTheme().colours.ground;
    const glm::u8vec4 corner = shot.At(4, 4);
    EXPECT_NEAR(corner.r, ground.r * 255, 3);
    EXPECT_NEAR(corner.b, ground.b * 255, 3);
    EXPECT_TRUE(page.IsShowing());
    EXPECT_EQ(page.nextButtonText->Text(), *story.Episodes[1].Title.Find(Language()));
    EXPECT_TRUE(page.AdPanel->ActiveSelf());

    // The story's final episode: the story is complete, next leads home and nothing counts down.
    page.Show(EndGameplayPage::ContentType::Story, std::nullopt, &story, &story.Episodes[1]);
    RunFrames(4);
    Shot(Name("end-page-story-complete"));
    // No next episode is offered, nothing counts down (no bar, no room left for its cancel button), and one
    // button leads home.
    const auto complete = ExpectLabelsClear(loader.Owner(), screen);
    EXPECT_EQ(std::count(complete.begin(), complete.end(), LanguageManager::Instance()->Get("__Home")), 1);
    for (const char* gone : {"__UpNext", "__CancelAutoplay"})
        EXPECT_EQ(std::count(complete.begin(), complete.end(), LanguageManager::Instance()->Get(gone)), 0)
            << gone;
    EXPECT_FALSE(page.autoplayImageTransform->Owner().ActiveInHierarchy());
    EXPECT_FALSE(page.cancelButtonCanvasGroup->Owner().ActiveInHierarchy());
    EXPECT_EQ(page.completeText->Text(), LanguageManager::Instance()->Get("Story Complete"));
    EXPECT_EQ(page.nextButtonText->Text(), LanguageManager::Instance()->Get("Home"));
    EXPECT_FALSE(page.IsAutoPlaying());
    EXPECT_FALSE(page.rewardGameObject->ActiveSelf());
    testing_support::ExpectErrorLine("Can't find homepage manager.");
    page.OnHomeButtonClicked();
    RunFrames(2);
}

TEST_P(PicturesTest, TheOutfitSwitcherAndTheWardrobe)
{
    MakeCharacter();
    auto& wardrobe = engine::GameObject::Create("Wardrobe").AddComponent<WardrobeManager>();
    auto& dialog = BuildOutfitSwitcherDialog(*canvas);
    auto& hud = BuildWardrobeHUDButton(*canvas);
    auto& closet = BuildWardrobeDialog(*canvas);
    RunFrames(2);
    wardrobe.Update(ann, dress, dress.OutfitItems);
    wardrobe.Update(ann, hair, hair.OutfitItems);
    dialog.SetItemSet(&dress);
    dialog.Character = ann;
    dialog.Show(flowchart, dress.OutfitItems, 0);
    dialog.OnNextButtonClicked();
    RunUntil([&] { return !dialog.IsAnimating(); }, 600);
    RunFrames(30);
    Shot(Name("outfit-switcher"));
    EXPECT_TRUE(dialog.confirmButton->ShowsPrice());
    dialog.Hide();
    RunFrames(2);
    EXPECT_TRUE(hud.IsVisible());

    closet.Show();
    RunFrames(30);
    Shot(Name("wardrobe"));
    ASSERT_EQ(closet.Buttons().size(), 2u);
    closet.OnExitButtonClicked();
    RunFrames(2);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndScreens, PicturesTest,
    testing::Combine(testing::Values("en", "hi", "ar"), testing::Values(960, 1260)), [](const auto& info)
    { return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)); });

} // namespace
} // namespace playback_tests
