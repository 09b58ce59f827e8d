/*
 * Builds a partly filled ring and animates it. Create sets up the rect, image and component; Start
 * looks the first two up on its own object; Update turns the rect by elapsed time but changes the
 * fill by a fixed step per frame.
 */
#include "shell/widgets/loading_spinner.h"

#include "engine/base/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/widgets/shapes.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{

LoadingSpinner& LoadingSpinner::Create(engine::RectTransform& parent, float size)
{
    auto& rect = widgets::NewRect("Spinner", parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({size, size});
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    // The default size of 144 gives a radius of 72 and a stroke of 14, both cut to whole units.
    image.SetSprite(RingSprite(int(size / 2), int(size / 10)));
    image.SetColour(widgets::CurrentTheme().colours.accent);
    image.SetType(engine::UiImage::Type::Filled);
    image.SetFillMethod(engine::UiImage::FillMethod::Radial360, 2);
    image.SetFillAmount(0.02f);
    image.SetRaycastTarget(false);
    return rect.Owner().AddComponent<LoadingSpinner>();
}

void LoadingSpinner::Start()
{
    rect_ = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform());
    image_ = Owner().GetComponent<engine::UiImage>();
    up_ = true;
}

void LoadingSpinner::Update()
{
    if (!rect_ || !image_)
        return;
    glm::vec3 angles = rect_->LocalEulerAngles();
    angles.z -= rotateSpeed * engine::Time::DeltaTime();
    rect_->SetLocalEulerAngles(angles);
    float fill = image_->FillAmount();
    if (up_)
    {
        // The local fill follows each step, so the limit is noticed in the same frame. From 0.02
        // to 0.3 takes about 56 frames at 0.005, and the way back about 28 at 0.01.
        if (fill < 0.3f)
            image_->SetFillAmount(fill += openSpeed);
        if (fill >= 0.3f)
            up_ = false;
    }
    else
    {
        if (fill >= 0.02f)
            image_->SetFillAmount(fill -= closeSpeed);
        if (fill < 0.02f)
            up_ = true;
    }
}

} // namespace quillmere
