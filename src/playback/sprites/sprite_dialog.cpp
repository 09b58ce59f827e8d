/*
 * Keeps the story's picture layers, fading pictures in, out and across, and records what each
 * layer shows. Show settles the tag, updates the record and hands over to ShowImage, which chooses
 * between an instant change, a fade-in and a cross-fade through the layer's twin image. The Hide
 * overloads drop the record first and then empty the images. The main image holds the picture once
 * a show has ended, since the lookups and the hiding work on that image and not on the twin. Awake
 * and OnDestroy connect and disconnect the same three ports.
 */
#include "playback/sprites/sprite_dialog.h"

#include "engine/base/port.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/sprites/sprite_dialog_view.h"

#include <stdexcept>

namespace quillmere
{
namespace
{
constexpr glm::vec2 CanvasSize{1080, 1920};

void SetAlpha(engine::UiImage& image, float alpha)
{
    glm::vec4 colour = image.Colour();
    colour.a = alpha;
    image.SetColour(colour);
}

// Fades from whatever alpha the image has now, so callers set the starting colour first. The
// handle lets both callbacks cope with an image destroyed in mid-fade: the getter then gives 0 and
// the setter does nothing.
engine::Tween FadeAlpha(engine::UiImage& image, float to, float seconds)
{
    engine::Handle<engine::UiImage> target(image);
    return engine::Tweens::To<float>(
        engine::Handle<engine::Object>(target), [target] { return target ? target->Colour().a : 0.0f; },
        [target](float alpha)
        {
            if (target)
                SetAlpha(*target, alpha);
        },
        to, seconds);
}
} // namespace

SpriteDialog* SpriteDialog::GetDialog()
{
    if (auto* dialog = engine::SceneManager::FindObjectOfType<SpriteDialog>(true))
        return dialog;
    return &CreateSpriteDialogCanvas();
}

void SpriteDialog::Awake()
{
    engine::Port<SpriteStage>::Connect(this);
    engine::Port<SpriteBackgroundTween>::Connect(this);
    // The port is given the address of a member, so OnDestroy must disconnect it before the dialog
    // goes away.
    engine::Port<StoryBackground>::Connect(&background_);
}

void SpriteDialog::OnDestroy()
{
    engine::Port<SpriteStage>::Disconnect(this);
    engine::Port<SpriteBackgroundTween>::Disconnect(this);
    engine::Port<StoryBackground>::Disconnect(&background_);
}

engine::RectTransform* SpriteDialog::Background::BackgroundImage()
{
    engine::UiImage* image = dialog_.BackgroundImage();
    // HideImage disables the image, so after a hide this gives null and there is no background to
    // slide.
    return image && image->Enabled() ? &image->Rect() : nullptr;
}

engine::UiImage* SpriteDialog::LayerImage(SpriteLayer layer) const
{
    switch (layer)
    {
    case SpriteLayer::Background:
        return images_.background;
    case SpriteLayer::Foreground:
        return images_.foreground;
    case SpriteLayer::AbsoluteForeground:
        return images_.absoluteForeground;
    }
    // A value outside the enum gives null here, which MoveImageTo tests for, while Pair throws for
    // the same value.
    return nullptr;
}

std::pair<engine::UiImage*, engine::UiImage*> SpriteDialog::Pair(SpriteLayer layer) const
{
    switch (layer)
    {
    case SpriteLayer::Background:
        return {images_.background, images_.backgroundXF};
    case SpriteLayer::Foreground:
        return {images_.foreground, images_.foregroundXF};
    case SpriteLayer::AbsoluteForeground:
        return {images_.absoluteForeground, images_.absoluteForegroundXF};
    }
    throw std::out_of_range("layer");
}

glm::vec2 SpriteDialog::AnchoredPosition(glm::vec2 viewportPosition)
{
    // Viewport (0.75, 0.5) gives (0.25 * 1080, 0) = (270, 0), and (0.5, 1) gives (0, 960), the
    // middle of the top edge.
    return (viewportPosition - glm::vec2(0.5f)) * CanvasSize;
}

void SpriteDialog::Place(engine::UiImage& image, const std::shared_ptr<engine::Sprite>& sprite,
                         glm::vec2 anchored)
{
    // A fade still running on the image would overwrite the state placed here in its last step.
    engine::Tweens::CancelAll(image);
    // The sprite must be set before FixSizing, which reads the size from the image. Colour is left
    // to the caller, which sets it after Place.
    image.SetSprite(sprite);
    FixSizing(image);
    image.Rect().SetAnchoredPosition(anchored);
    image.SetEnabled(true);
}

void SpriteDialog::FixSizing(engine::UiImage& image)
{
    const engine::Sprite* sprite = image.GetSprite().get();
    if (!sprite)
        return;
    const glm::vec2 size = sprite->Size();
    auto& rect = image.Rect();
    rect.SetSizeWithCurrentAnchors(1, CanvasSize.y);
    // Axis 0 is the width and axis 1 the height. An 800 by 1600 picture gets 1920 * 0.5 = 960
    // units of width; a picture of zero height gets width 0 instead of a division by zero.
    rect.SetSizeWithCurrentAnchors(0, size.y > 0 ? CanvasSize.y * (size.x / size.y) : 0);
}

engine::Routine SpriteDialog::Show(std::shared_ptr<engine::Sprite> sprite, glm::vec2 viewportPosition,
                                   SpriteLayer layer, float duration, std::optional<std::string> tag)
{
    SpriteShowAction action;
    action.position = viewportPosition;
    if (tag)
        action.tag = *tag;
    else
    {
        auto* manager = GameplayManager::Instance();
        if (!manager)
            throw std::out_of_range("The asset has no tag: no playthrough.");
        // at() throws std::out_of_range for a sprite the map does not hold. The lookup uses the
        // raw pointer, so it has to come before the sprite is moved away below.
        action.tag = manager->Assets().AssetToId().at(sprite.get());
    }
    // Pair throws for an unknown layer, and the tag lookup above can throw as well. Both come
    // before the record is written, so a failed call leaves the old entry in place.
    auto [image, twin] = Pair(layer);
    shownSprites_[layer] = std::move(action);
    co_await StartRoutine(ShowImage(image, twin, std::move(sprite), viewportPosition, duration));
}

void SpriteDialog::StartShow(std::shared_ptr<engine::Sprite> sprite, glm::vec2 viewportPosition,
                             SpriteLayer layer, float duration, std::optional<std::string> tag)
{
    // Starts the show without waiting for it, for callers that are not routines themselves.
    StartRoutine(Show(std::move(sprite), viewportPosition, layer, duration, std::move(tag)));
}

void SpriteDialog::ShowAtOnce(SpriteLayer layer, std::shared_ptr<engine::Sprite> sprite,
                              const std::string& tag, glm::vec2 viewportPosition)
{
    StartShow(std::move(sprite), viewportPosition, layer, 0, tag);
}

engine::Routine SpriteDialog::ShowImage(engine::UiImage* image, engine::UiImage* twin,
                                        std::shared_ptr<engine::Sprite> sprite, glm::vec2 viewportPosition,
                                        float duration)
{
    const glm::vec2 anchored = AnchoredPosition(viewportPosition);
    if (duration == 0)
    {
        Place(*image, sprite, anchored);
        image->SetColour(glm::vec4(1));
        co_return;
    }
    // An empty or disabled image has nothing to fade from, so the main image fades in alone and
    // the twin is not used.
    if (!image->GetSprite() || !image->Enabled())
    {
        Place(*image, sprite, anchored);
        // Alpha 0 is set after Place has cancelled older tweens and before FadeAlpha reads its
        // starting value.
        image->SetColour({1, 1, 1, 0});
        FadeAlpha(*image, 1, duration);
        co_await engine::WaitSeconds{duration};
        co_return;
    }
    // Cross-fade: the twin brings in the new picture while the main image, still holding the old
    // one, fades out over the same time.
    Place(*twin, sprite, anchored);
    twin->SetColour({1, 1, 1, 0});
    FadeAlpha(*twin, 1, duration);
    FadeAlpha(*image, 0, duration);
    co_await engine::WaitSeconds{duration};
    // The new picture moves to the main image at the same place and size and at full alpha. There
    // is no wait between these steps, so the layer is not left empty between them. Place also
    // cancels what is left of the main image's fade-out.
    HideImage(*twin);
    Place(*image, sprite, anchored);
    image->SetColour(glm::vec4(1));
}

engine::Routine SpriteDialog::Hide(SpriteLayer layer, float duration)
{
    auto [image, twin] = Pair(layer);
    (void)twin;
    // The entry goes before the fade starts, so a save during the fade no longer lists this
    // picture. An unknown layer has already thrown in Pair.
    shownSprites_.erase(layer);
    co_await StartRoutine(HideImage(image, duration));
}

engine::Routine SpriteDialog::Hide(float duration)
{
    shownSprites_.clear();
    // The three routines are started before the first is awaited, so the fades overlap: at 0.5
    // seconds each, the whole takes about 0.5 seconds, not 1.5.
    auto background = StartRoutine(HideImage(images_.background, duration));
    auto foreground = StartRoutine(HideImage(images_.foreground, duration));
    auto absolute = StartRoutine(HideImage(images_.absoluteForeground, duration));
    co_await background;
    co_await foreground;
    co_await absolute;
}

void SpriteDialog::Hide()
{
    shownSprites_.clear();
    for (auto* image : {images_.background, images_.foreground, images_.absoluteForeground})
        HideImage(*image);
}

void SpriteDialog::HideImage(engine::UiImage& image)
{
    // ShowImage takes either a missing sprite or a disabled image as an empty layer; this sets
    // both.
    image.SetSprite(nullptr);
    image.SetEnabled(false);
}

engine::Routine SpriteDialog::HideImage(engine::UiImage* image, float duration)
{
    FadeAlpha(*image, 0, duration);
    co_await engine::WaitSeconds{duration};
    // The sprite is dropped only after the fade, since the picture must stay in place while it
    // fades. Alpha is left at 0, and ShowImage sets the colour again on the next show.
    HideImage(*image);
}

engine::OrderedMap<SerializableSpriteShownAction> SpriteDialog::ShownSprites() const
{
    engine::OrderedMap<SerializableSpriteShownAction> shown;
    // Hidden layers have no entry, so they are absent from the result. The std::map yields the
    // others in ascending order of the enum value.
    for (const auto& [layer, action] : shownSprites_)
        shown.Set(SpriteLayerName(layer), {action.position, action.tag});
    return shown;
}

} // namespace quillmere
