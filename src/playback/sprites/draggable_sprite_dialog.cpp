/*
 * Lets the reader drag one picture and decides at each drop whether it reached the target. Show
 * places the picture, background and mark and stores the start, the target and the canvas's world
 * rect; the dragger's Dropped event then leads to OnSpriteDropped, which tests the picture against
 * the target in world coordinates. A hit raises SpriteDragged and leaves the dialog open, so
 * hiding it is up to the caller. The same images are reused from show to show.
 */
#include "playback/sprites/draggable_sprite_dialog.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/sprites/sprite_overlay.h"
#include "playback/sprites/ui_element_dragger.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
engine::Handle<DraggableSpriteDialog>& Instance()
{
    static engine::Handle<DraggableSpriteDialog> instance;
    return instance;
}

constexpr float TargetMarkSide = 2 * widgets::Theme::MinTarget;
} // namespace

DraggableSpriteDialog& DraggableSpriteDialog::GetInstance()
{
    if (auto* existing = Instance().Get())
        return *existing;
    engine::GameObject& root = SpriteOverlay::MakeCanvas("Draggable Sprite Dialog");
    auto& dialog = root.AddComponent<DraggableSpriteDialog>();
    // Fills in the pointers that Hide and Show dereference, so it comes first.
    dialog.Build();
    Instance() = dialog;
    root.SetActive(true);
    dialog.Hide();
    return dialog;
}

void DraggableSpriteDialog::Build()
{
    canvasGroup_ = Owner().GetComponent<engine::CanvasGroup>();
    rect_ = static_cast<engine::RectTransform*>(&Owner().GetTransform());
    auto& background = SpriteOverlay::Child("Background", Owner());
    // The background, mark and picture are all anchored to the corner (0, 0), so their anchored
    // positions share one origin.
    SetRectTransformAnchor(background, {0, 0});
    background_ = &background.Owner().AddComponent<engine::UiImage>();
    // Decoration only: neither the background nor the mark may take the pointer from the picture.
    background_->SetRaycastTarget(false);

    // Where the picture goes: a soft ring around the target point.
    auto& mark = SpriteOverlay::Child("Target", Owner());
    SetRectTransformAnchor(mark, {0, 0});
    mark.SetSizeDelta(glm::vec2(TargetMarkSide));
    targetMark_ = &mark.Owner().AddComponent<engine::UiImage>();
    // A corner radius of half the side turns the square outline into a ring.
    targetMark_->SetSprite(widgets::CurrentTheme().Outline(int(TargetMarkSide / 2), 8));
    targetMark_->SetType(engine::UiImage::Type::Sliced);
    glm::vec4 markColour = widgets::CurrentTheme().colours.accent;
    markColour.a = 0.7f;
    targetMark_->SetColour(markColour);
    targetMark_->SetRaycastTarget(false);

    auto& sprite = SpriteOverlay::Child("Sprite", Owner());
    SetRectTransformAnchor(sprite, {0, 0});
    sprite_ = &sprite.Owner().AddComponent<engine::UiImage>();
    SpriteOverlay::AddRing(sprite.Owner(), 16);
    dragger_ = &sprite.Owner().AddComponent<UIElementDragger>();
    // The position sent with the event is ignored, as the test reads the picture's rect itself.
    dropped_ = dragger_->Dropped.Subscribe([this](glm::vec3) { OnSpriteDropped(); });
}

void DraggableSpriteDialog::SetRectTransformAnchor(engine::RectTransform& rect, glm::vec2 point)
{
    rect.SetAnchors(point, point);
}

engine::UiRect DraggableSpriteDialog::GetWorldRect(const engine::RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 lie opposite each other and serve as minimum and maximum, which suits a rect
    // that is not rotated.
    return engine::UiRect::FromMinMax(glm::vec2(corners[0]), glm::vec2(corners[2]));
}

glm::vec2 DraggableSpriteDialog::CalculatePosition(const engine::RectTransform& rect,
                                                   glm::vec2 position) const
{
    return SpriteOverlay::CalculatePosition(rect, position, rect_->Size());
}

engine::Routine DraggableSpriteDialog::Show(std::shared_ptr<engine::Sprite> sprite, glm::vec2 start,
                                            std::shared_ptr<engine::Sprite> background,
                                            glm::vec2 backgroundPosition, glm::vec2 target,
                                            bool relativeBackground, bool lockHorizontal, bool lockVertical)
{
    co_await engine::EndOfFrame{};
    // Kept as given, relative or absolute, because a missed drop converts it again.
    spriteStart_ = start;
    // Measured once per show. The target derived from it stays fixed in the world until the next
    // Show.
    canvasWorldRect_ = GetWorldRect(*rect_);
    // Drops are tested in the world. A relative target is that fraction of the canvas's world size; an
    // absolute one is a world point as it stands. The mark and a background placed on the target take the
    // canvas's units.
    const glm::vec2 canvas = rect_->Size();
    const glm::vec2 targetUnits{SpriteOverlay::CalculateCoord(target.x, 0, 0, canvas.x),
                                SpriteOverlay::CalculateCoord(target.y, 0, 0, canvas.y)};
    const glm::vec2 worldSize = canvasWorldRect_.size;
    // Canvas units per world unit: a canvas of 1080 units spanning 540 in the world gives 2. An
    // empty world rect falls back to 1 to avoid dividing by zero.
    const glm::vec2 fromWorld = worldSize.x > 0 && worldSize.y > 0 ? canvas / worldSize : glm::vec2(1);
    // Each axis is judged separately, so a target may be relative in x and absolute in y. With the
    // canvas starting at world x 100 and 540 wide, a relative 0.5 becomes 100 + 270 = 370.
    for (int axis = 0; axis < 2; ++axis)
        targetPosition_[axis] = SpriteOverlay::IsRelative(target[axis])
                                    ? canvasWorldRect_.position[axis] + target[axis] * worldSize[axis]
                                    : target[axis];

    SpriteOverlay::SetPicture(*sprite_, std::move(sprite));
    sprite_->Rect().SetAnchoredPosition(CalculatePosition(sprite_->Rect(), spriteStart_));
    // Both locks are written on every show, so none carries over from the one before.
    dragger_->LockHorizontal = lockHorizontal;
    dragger_->LockVertical = lockVertical;

    // Without a background the image is disabled, or the one from an earlier show would reappear.
    background_->SetEnabled(background != nullptr);
    if (background)
    {
        SpriteOverlay::SetPicture(*background_, std::move(background));
        const glm::vec2 position = relativeBackground ? targetUnits + backgroundPosition : backgroundPosition;
        background_->Rect().SetAnchoredPosition(CalculatePosition(background_->Rect(), position));
    }
    // Turns the world target back into canvas units from the corner: in the example above, (370 -
    // 100) * 2 = 540, the middle of 1080.
    targetMark_->Rect().SetAnchoredPosition((targetPosition_ - canvasWorldRect_.position) * fromWorld);
    SpriteOverlay::Show(*canvasGroup_, true);
}

void DraggableSpriteDialog::OnSpriteDropped()
{
    const engine::UiRect rect = GetWorldRect(sprite_->Rect());
    const glm::vec2 max = rect.position + rect.size;
    // For a picture spanning x 300 to 400, a target at 300 is a hit and one at 400 is a miss; y
    // works the same way.
    if (targetPosition_.x >= rect.position.x && targetPosition_.x < max.x &&
        targetPosition_.y >= rect.position.y && targetPosition_.y < max.y)
    {
        SpriteDragged.Raise();
        // Returning here leaves the picture where it was dropped.
        return;
    }
    sprite_->Rect().SetAnchoredPosition(CalculatePosition(sprite_->Rect(), spriteStart_));
}

void DraggableSpriteDialog::Hide()
{
    SpriteOverlay::Show(*canvasGroup_, false);
}

} // namespace quillmere
