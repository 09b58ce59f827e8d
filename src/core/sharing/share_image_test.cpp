/*
 * Runs the cutting step of Sharing on a whole texture and shows the result on screen, without
 * writing a file or opening the share sheet.
 */
#include "core/sharing/share_image_test.h"

#include "core/catalogue/raw_sprite.h"
#include "core/sharing/sharing.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace quillmere
{

void ShareImageTest::RunTest()
{
    auto* image = outputImage.Get();
    if (!sprite || !image)
        return;
    const ImmediateRawSprite whole(engine::Rect{{0, 0}, {1, 1}}, sprite->texture);
    auto picture = Sharing::GetSpriteTexture(whole);
    if (!picture)
        return;
    // The size is taken first because the next line moves the picture away.
    const glm::vec2 nativeSize(picture->Size());
    image->SetTexture(std::move(picture));
    image->SetUvRect({{0, 0}, {1, 1}});
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&image->Owner().GetTransform()))
        rect->SetSizeDelta(nativeSize);
}

} // namespace quillmere
