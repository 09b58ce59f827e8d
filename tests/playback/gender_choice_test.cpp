#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/characters/vesk_character.h"
#include "playback/commands/gender_choice_command.h"
#include "playback/gender/gender_choice_dialog.h"
#include "playback/gender/gender_choice_view.h"
#include "playback/sprites/sprite_fixture.h"
#include "playback/wardrobe/outfit_item.h"
#include "support/log_watch.h"
#include "text/engine/text_engine.h"
#include "text/widgets/sheet.h"

using namespace quillmere;

namespace playback_tests
{
namespace
{

// Two variants of the reader, each in a body and a hairstyle: the bodies face right, the hair left.
class GenderChoiceTest : public StoryScreenTest
{
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        RegisterTextEngine();
        Picture("body.png", 540, 960, {230, 180, 150, 255}, {120, 90, 160, 255});
        Picture("long.png", 540, 960, {60, 40, 30, 255}, {60, 40, 30, 255});
        Picture("short.png", 540, 960, {200, 120, 40, 255}, {200, 120, 40, 255});
        Item(body, "body", "Body");
        Item(longHair, "long", "Long hair");
        Item(shortHair, "short", "Short hair");
        bodies.entityTag = "outfitset:body";
        bodies.FacesRight = true;
        bodies.OutfitItems = {&body};
        hairs.entityTag = "outfitset:hair";
        hairs.OutfitItems = {&longHair, &shortHair};
        for (VeskCharacter** who : {&her, &him})
        {
            *who = &Add<VeskCharacter>();
            (*who)->outfitSets = {&bodies, &hairs};
        }
        dialog = &BuildGenderChoiceDialog(widgets::MakeCanvas("Gameplay", 0));
    }
    void Item(OutfitItem& item, const std::string& tag, const std::string& label)
    {
        item.Tag = tag;
        item.entityTag = "outfititem:" + tag;
        item.Label = label;
        item.DeferredSprite = Deferred<engine::Sprite>(tag + ".png");
    }
    static OutfitAssignmentSet Wearing(VeskCharacter* who, OutfitItemSet* set, std::string tag)
    {
        return {who, {set}, {std::move(tag)}};
    }
    // The layers of a preview, bottom first: the picture each shows (none: "") and whether it is mirrored.
    std::vector<std::pair<std::string, bool>> Preview(std::size_t index) const
    {
        std::vector<std::pair<std::string, bool>> layers;
        engine::GameObject& parent = dialog->imagesTransform[index]->Owner();
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
            if (auto* image = parent.Child(i).GetComponent<engine::UiImage>())
                layers.emplace_back(image->Enabled() && image->GetSprite() ? image->GetSprite()->name : "",
                                    image->Rect().LocalScale().x < 0);
        return layers;
    }
    static std::string Of(const OutfitItem& item) { return item.DeferredSprite->Tag(); }

    OutfitItem body, longHair, shortHair;
    OutfitItemSet bodies, hairs;
    VeskCharacter* her = nullptr;
    VeskCharacter* him = nullptr;
    GenderChoiceDialog* dialog = nullptr;
};

// The first variant faces right and the second left, whatever way their sets face; an assigned item takes
// the place of the set's item with the same label, and a set with none assigned wears its first item.
TEST_F(GenderChoiceTest, EachVariantIsShownAsItsAssignmentsDressIt)
{
    auto& choice = Add<GenderChoiceCommand>();
    choice.outfitAssignments = {Wearing(her, &hairs, "long"), Wearing(him, &hairs, "short")};
    Run(MakeBlock("Choose", {&choice, &M("chosen")}));
    ASSERT_TRUE(dialog->IsShowing());
    using Layers = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(Preview(0), (Layers{{Of(body), false}, {Of(longHair), true}}));
    EXPECT_EQ(Preview(1), (Layers{{Of(body), true}, {Of(shortHair), false}}));
    RunFrames(2);
    Shot("gender-choice-previews");

    // A second choice redraws the same layers rather than stacking new ones.
    dialog->OnButtonClicked("male");
    RunFrames(1);
    EXPECT_TRUE(Done("chosen"));
    EXPECT_EQ(Preview(0), (Layers{{"", false}, {"", true}})) << "chosen and hidden, the pictures go";
    dialog->ShowCharacter({Wearing(her, &hairs, "short")});
    EXPECT_EQ(Preview(0), (Layers{{Of(body), false}, {Of(shortHair), true}}));
}

} // namespace
} // namespace playback_tests
