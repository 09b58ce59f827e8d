/*
 * Shows a set of tappable pictures on one overlay canvas and reports a tap by the picture's index.
 * GetInstance builds the dialog hidden; Show and ShowNew then wait for the end of the frame,
 * discard the earlier pictures, make one target per sprite through NewTarget and reveal the canvas
 * group. The image list and the tap subscriptions grow and are emptied together, which keeps
 * indices in step with the array passed in. Hiding touches the canvas group alone, so the pictures
 * remain until the next show.
 */
#include "playback/sprites/clickable_multi_sprite_dialog.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/sprites/sprite_overlay.h"
#include "text/widgets/theme.h"

#include <algorithm>

namespace quillmere
{
namespace
{
// Being local to the function, the handle is constructed on the first call and does not depend on
// the order in which other files set up their statics.
engine::Handle<ClickableMultiSpriteDialog>& Instance()
{
    static engine::Handle<ClickableMultiSpriteDialog> instance;
    return instance;
}

// Red, green, blue and alpha from 0 to 1. A value outside the four enumerators ends up as opaque
// white.
glm::vec4 BadgeColour(ClickableMultiSpriteDialog::Badge badge)
{
    switch (badge)
    {
    case ClickableMultiSpriteDialog::Badge::Blue:
        return {0.29f, 0.49f, 0.91f, 1};
    case ClickableMultiSpriteDialog::Badge::Red:
        return {0.91f, 0.33f, 0.36f, 1};
    case ClickableMultiSpriteDialog::Badge::Yellow:
        return {0.96f, 0.74f, 0.26f, 1};
    case ClickableMultiSpriteDialog::Badge::Green:
        return {0.25f, 0.72f, 0.49f, 1};
    }
    return glm::vec4(1);
}

// A badge a grid step wider than its picture on every side, and never smaller than a tap target.
constexpr float BadgePadding = 2 * widgets::Theme::Grid;
constexpr float BadgeMinimum = 2 * widgets::Theme::MinTarget;
} // namespace

// The count picks the layout and the index the place within it. A count of 0 is treated like 1,
// and with two pictures the first sits on the right at 0.85, the second on the left at 0.15.
ClickableMultiSpriteDialog::Place ClickableMultiSpriteDialog::BadgePlace(std::size_t count, std::size_t index)
{
    using B = Badge;
    if (count <= 1)
        return {B::Blue, {0.5f, 0.5f}};
    if (count == 2)
        return index == 0 ? Place{B::Yellow, {0.85f, 0.5f}} : Place{B::Green, {0.15f, 0.5f}};
    if (count == 3)
    {
        static const Place three[] = {
            {B::Yellow, {0.85f, 0.3f}}, {B::Green, {0.2f, 0.5f}}, {B::Blue, {0.85f, 0.7f}}};
        // The clamp keeps an index beyond the count inside the table.
        return three[std::min<std::size_t>(index, 2)];
    }
    static const Place four[] = {{B::Blue, {0.6f, 0.74f}},
                                 {B::Green, {0.15f, 0.48f}},
                                 {B::Yellow, {0.85f, 0.42f}},
                                 {B::Red, {0.4f, 0.16f}}};
    // With five pictures, index 4 becomes min(4, 3) = 3 and gets the red badge at (0.4, 0.16), the
    // same as index 3.
    return four[std::min<std::size_t>(index, 3)];
}

ClickableMultiSpriteDialog& ClickableMultiSpriteDialog::GetInstance()
{
    if (auto* existing = Instance().Get())
        return *existing;
    engine::GameObject& root = SpriteOverlay::MakeCanvas("Clickable Multi Sprite Dialog");
    auto& dialog = root.AddComponent<ClickableMultiSpriteDialog>();
    // Build has to run before Hide, which dereferences the canvas group pointer that Build sets.
    dialog.Build();
    Instance() = dialog;
    root.SetActive(true);
    dialog.Hide();
    return dialog;
}

// The canvas group is looked up, not added, so it must already be on the owner. The cast to
// RectTransform is unchecked and relies on the owner being a canvas object.
void ClickableMultiSpriteDialog::Build()
{
    canvasGroup_ = Owner().GetComponent<engine::CanvasGroup>();
    rect_ = static_cast<engine::RectTransform*>(&Owner().GetTransform());
    auto& background = SpriteOverlay::Child("Background", Owner());
    background.Stretch();
    background_ = &background.Owner().AddComponent<engine::UiImage>();
    // Alpha 0 keeps the layer invisible while it still receives taps.
    background_->SetColour({1, 1, 1, 0});
    backgroundTap_ = background.Owner().AddComponent<engine::EventTrigger>().PointerClick.Subscribe(
        [this](engine::PointerEventData&)
        {
            // The flag is read when the tap arrives, so this one subscription serves every show,
            // whatever that show allows.
            if (allowBackgroundClicks_)
                BackgroundClicked.Raise();
        });
}

// The picture's own rect goes in along with the canvas size, so both shows set up the picture
// before asking for its position.
glm::vec2 ClickableMultiSpriteDialog::CalculatePosition(const engine::RectTransform& rect,
                                                        glm::vec2 position) const
{
    return SpriteOverlay::CalculatePosition(rect, position, rect_->Size());
}

void ClickableMultiSpriteDialog::ClearImages()
{
    // Subscriptions go before the images they listen to. The image list holds plain pointers, so
    // it must be emptied once their objects are destroyed; that also makes NewTarget count from 0
    // again.
    taps_.clear();
    for (engine::UiImage* image : activeImages_)
        engine::GameObject::Destroy(image->Owner());
    activeImages_.clear();
}

engine::UiImage& ClickableMultiSpriteDialog::NewTarget(const char* name)
{
    auto& rect = SpriteOverlay::Child(name, Owner());
    // With both anchors in the corner (0, 0), anchored positions count from that corner of the
    // canvas.
    rect.SetAnchors({0, 0}, {0, 0});
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    // Taken before the image is appended, so the first target gets 0. The handler captures it by
    // value and keeps its number as the list grows.
    const auto index = std::int32_t(activeImages_.size());
    taps_.push_back(rect.Owner().AddComponent<engine::EventTrigger>().PointerClick.Subscribe(
        [this, index](engine::PointerEventData&) { SpriteClicked.Raise(index); }));
    activeImages_.push_back(&image);
    return image;
}

engine::Routine ClickableMultiSpriteDialog::Show(std::vector<std::shared_ptr<engine::Sprite>> sprites,
                                                 std::vector<glm::vec2> positions, bool allowBackgroundClicks)
{
    // The vectors are taken by value because the routine resumes after the caller has moved on;
    // references could dangle by then. Nothing suspends after this wait, so clearing, filling and
    // revealing happen in one go.
    co_await engine::EndOfFrame{};
    ClearImages();
    allowBackgroundClicks_ = allowBackgroundClicks;
    for (std::size_t i = 0; i < sprites.size(); ++i)
    {
        engine::UiImage& image = NewTarget("Sprite");
        SpriteOverlay::SetPicture(image, sprites[i]);
        SpriteOverlay::AddRing(image.Owner(), 16);
        // Sprites without a position of their own go to the relative middle; surplus positions are
        // ignored.
        const glm::vec2 position = i < positions.size() ? positions[i] : glm::vec2(0.5f);
        image.Rect().SetAnchoredPosition(CalculatePosition(image.Rect(), position));
    }
    SpriteOverlay::Show(*canvasGroup_, true);
}

engine::Routine ClickableMultiSpriteDialog::ShowNew(std::vector<std::shared_ptr<engine::Sprite>> sprites)
{
    co_await engine::EndOfFrame{};
    ClearImages();
    // Set on each call, since an earlier Show may have allowed background taps.
    allowBackgroundClicks_ = false;
    const auto& theme = widgets::CurrentTheme();
    for (std::size_t i = 0; i < sprites.size(); ++i)
    {
        const Place place = BadgePlace(sprites.size(), i);
        engine::UiImage& badge = NewTarget("Sprite-Parent");
        auto& child = SpriteOverlay::Child("child", badge.Owner());
        auto& picture = child.Owner().AddComponent<engine::UiImage>();
        // The badge holds the tap handler, so the picture, like the rim below, must not catch the
        // pointer in front of it.
        picture.SetRaycastTarget(false);
        SpriteOverlay::SetPicture(picture, sprites[i]);
        const glm::vec2 size = child.Size();
        // The badge is square and follows the longer side: a 300 by 200 picture asks for 300 plus
        // twice the padding, unless the minimum is larger.
        const float side = std::max({size.x + 2 * BadgePadding, size.y + 2 * BadgePadding, BadgeMinimum});
        badge.SetSprite(theme.Rounded(int(widgets::Theme::CardRadius)));
        badge.SetType(engine::UiImage::Type::Sliced);
        badge.SetColour(BadgeColour(place.badge));
        badge.Rect().SetSizeDelta({side, side});
        // A light rim gives the badge the look of a button.
        auto& rim = SpriteOverlay::Child("Rim", badge.Owner());
        rim.Stretch();
        auto& rimImage = rim.Owner().AddComponent<engine::UiImage>();
        rimImage.SetSprite(theme.Outline(int(widgets::Theme::CardRadius), 6));
        rimImage.SetType(engine::UiImage::Type::Sliced);
        rimImage.SetColour({1, 1, 1, 0.55f});
        rimImage.SetRaycastTarget(false);
        // Comes after the badge has its size, because the calculation is given the badge's rect.
        badge.Rect().SetAnchoredPosition(CalculatePosition(badge.Rect(), place.position));
    }
    SpriteOverlay::Show(*canvasGroup_, true);
}

void ClickableMultiSpriteDialog::Hide()
{
    SpriteOverlay::Show(*canvasGroup_, false);
}

} // namespace quillmere
