/*
 * Builds the objects behind a SpriteDialog: a ground image first, then six picture images from
 * back to front, which are handed to the dialog as one set of pointers. The canvas variant makes a
 * root with its own canvas and scaler and runs the same builder beneath it. In both, the new
 * object is switched off while its parts are added and switched on last, so that the dialog
 * component wakes with its images in place.
 */
#include "playback/sprites/sprite_dialog_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/sprites/sprite_dialog.h"
#include "text/widgets/theme.h"

#include <string>

namespace quillmere
{
namespace
{
using engine::GameObject;
using engine::RectTransform;

// CreateWith<RectTransform> gives the object a RectTransform as its transform, which is what makes
// the static_cast valid.
RectTransform& Stretched(const std::string& name, GameObject& parent)
{
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.Stretch();
    return rect;
}

// A layer image: centred anchors and pivot, so that its anchored position is measured from the screen's
// centre; empty and disabled until a picture is shown on it.
engine::UiImage* LayerImage(const std::string& name, GameObject& parent)
{
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // Both anchors are at one point, so the size delta is the size itself and does not follow the
    // parent's.
    rect.SetSizeDelta({1080, 1920});
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    return &image;
}
} // namespace

SpriteDialog& CreateSpriteDialog(GameObject& parent, GameObject* front)
{
    auto& root = Stretched("SpriteDialog", parent);
    GameObject& object = root.Owner();
    // The flag is remembered rather than assumed, so the object ends in the state it was created
    // in.
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);

    // Before the story's first picture arrives the scene shows the app's ground, not black.
    auto& ground = Stretched("Ground", object).Owner().AddComponent<engine::UiImage>();
    ground.SetColour(widgets::CurrentTheme().colours.ground);
    ground.SetRaycastTarget(false);

    SpriteDialog::Images images;
    // Creation order is drawing order among siblings: each XF twin comes straight after its
    // partner and so lies over it.
    images.background = LayerImage("Background", object);
    images.backgroundXF = LayerImage("BackgroundXF", object);
    images.foreground = LayerImage("Foreground", object);
    images.foregroundXF = LayerImage("ForegroundXF", object);
    // With `front`, the last two images live outside `object`, so switching the dialog's object
    // off does not switch them off.
    GameObject& frontmost = front ? *front : object;
    images.absoluteForeground = LayerImage("AbsoluteForeground", frontmost);
    images.absoluteForegroundXF = LayerImage("AbsoluteForegroundXF", frontmost);
    auto& dialog = object.AddComponent<SpriteDialog>();
    dialog.SetImages(images);
    object.SetActive(wasActive);
    return dialog;
}

SpriteDialog& CreateSpriteDialogCanvas()
{
    auto& root = GameObject::CreateWith<RectTransform>("SpriteDialog (Vesk)");
    // The dialog's object restores its own active flag inside CreateSpriteDialog, but it stays
    // dormant until this root is switched on.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().SetSortOrder(-10);
    root.AddComponent<engine::CanvasScaler>();
    SpriteDialog& dialog = CreateSpriteDialog(root);
    root.SetActive(true);
    return dialog;
}

} // namespace quillmere
