#include "engine/render/render_target.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "flowchart/runtime/command.h"
#include "playback/characters/vesk_character.h"
#include "playback/dialog/character_display.h"
#include "playback/sprites/sprite_fixture.h"
#include "playback/wardrobe/outfit_item.h"

#include <glm/vec2.hpp>
#include <string>
#include <tuple>

using namespace quillmere;

namespace playback_tests
{
namespace
{

// A character in two layers of one frame: a blue body, and a face that is red at the top and fades out
// towards the bottom, so that the body shows through it there.
class CharacterDisplayTest : public StoryScreenTest
{
protected:
    void Dress(int width, int height)
    {
        Picture("body.png", width, height, {40, 60, 200, 255}, {40, 60, 200, 255});
        Picture("face.png", width, height, {220, 30, 30, 255}, {0, 0, 0, 0});
        for (auto [item, set, tag] : {std::tuple{&body, &bodies, "body"}, std::tuple{&face, &faces, "face"}})
        {
            item->Tag = tag;
            item->entityTag = std::string("outfititem:") + tag;
            item->DeferredSprite = Deferred<engine::Sprite>(std::string(tag) + ".png");
            set->entityTag = std::string("outfitset:") + tag;
            set->OutfitItems = {item};
        }
        character = &Add<VeskCharacter>();
        character->outfitSets = {&bodies, &faces};
        auto& object = engine::GameObject::CreateWith<engine::RectTransform>("Display");
        display = &object.AddComponent<CharacterDisplay>();
    }

    OutfitItem body, face;
    OutfitItemSet bodies, faces;
    VeskCharacter* character = nullptr;
    CharacterDisplay* display = nullptr;
};

// The layers are drawn in order into one texture; the pictures they came from are let go, and the texture
// goes once the display is hidden.
TEST_F(CharacterDisplayTest, TheLayersBecomeOneTextureAndTheirPicturesGo)
{
    Dress(90, 160);
    display->Show(flowchart, character, true, false);
    RunFrames(1);
    const engine::RenderTarget* texture = display->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Size(), glm::ivec2(1080, 1920));
    const engine::Image drawn = texture->ReadPixels();
    EXPECT_GT(drawn.At(540, 10).r, 200) << "the face over the body";
    EXPECT_LT(drawn.At(540, 10).b, 60);
    EXPECT_GT(drawn.At(540, 1910).b, 180) << "the body where the face is clear";
    EXPECT_FALSE(body.DeferredSprite->IsLoaded());
    EXPECT_FALSE(face.DeferredSprite->IsLoaded());

    // Another expression redraws the whole stack, its pictures loaded again for the while.
    OutfitItem blank;
    blank.DeferredSprite = Deferred<engine::Sprite>("body.png");
    display->ReplaceLayer(1, &blank);
    RunFrames(1);
    EXPECT_LT(display->Texture()->ReadPixels().At(540, 10).r, 60);

    display->Hide();
    RunFrames(1);
    EXPECT_EQ(display->Texture(), nullptr);
}

// Pictures of another shape than the story frame's keep theirs, as large as the frame allows.
TEST_F(CharacterDisplayTest, LayersOfAnotherShapeKeepIt)
{
    Dress(256, 384);
    display->Show(flowchart, character, true, false);
    RunFrames(1);
    ASSERT_NE(display->Texture(), nullptr);
    EXPECT_EQ(display->Texture()->Size(), glm::ivec2(1080, 1620));
}

} // namespace
} // namespace playback_tests
