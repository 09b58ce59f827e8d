/*
 * Builds the widget tree of the gender choice and registers it as a prefab. The root carries a
 * hidden canvas group and the dialog component, and under it lie a dimming image and a card with a
 * heading, two previews and two buttons. The parts are wired to the component during the build:
 * the previews add their figure rects to its list, the buttons call its click handler, and it
 * receives a function that makes image layers. The component must therefore exist before the card
 * is put together.
 */
#include "playback/gender/gender_choice_view.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/gender/gender_choice_dialog.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <utility>

namespace quillmere
{
namespace
{
using namespace widgets;

// The characters are drawn at story size (1920 units tall) and shrunk to fit the card.
constexpr float PreviewScale = 0.36f;
// 1920 * 0.36 gives 691.2 units, used as both the minimum and the preferred height of the preview
// row.
constexpr float PreviewHeight = 1920 * PreviewScale;

// Two figures side by side, each centred in its half of the card and over its button (the buttons' row
// mirrors for right-to-left reading, and so do the figures).
Piece<engine::LayoutElement> Previews(GenderChoiceDialog& dialog)
{
    return Piece<engine::LayoutElement>(
        [&dialog](engine::RectTransform& parent) -> engine::LayoutElement&
        {
            auto& row = NewRect("Previews", parent);
            auto& element = row.Owner().AddComponent<engine::LayoutElement>();
            element.SetMinHeight(PreviewHeight);
            element.SetPreferredHeight(PreviewHeight);
            for (int preview = 0; preview < 2; ++preview)
            {
                // With right-to-left reading, preview 0 gets side 1 and so the anchors 0.5 to 1,
                // the right half. Only the placement is mirrored: imagesTransform still receives
                // the first preview before the second.
                const int side = RightToLeft() ? 1 - preview : preview;
                auto& half = NewRect(preview == 0 ? "FirstPreview" : "SecondPreview", row);
                half.SetAnchors({0.5f * float(side), 0}, {0.5f * float(side + 1), 1});
                auto& figure = NewRect("Figure", half);
                figure.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                // The figure has no size of its own. It is a centred origin whose scale shrinks
                // whatever is placed under it.
                figure.SetSizeDelta({0, 0});
                figure.SetLocalScale({PreviewScale, PreviewScale, 1});
                dialog.imagesTransform.emplace_back(&figure);
            }
            return element;
        });
}
} // namespace

GenderChoiceDialog& BuildGenderChoiceDialog(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("GenderChoiceDialog", canvas);
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    CanvasGroupExtensions::Hide(group);
    auto& scrim = NewRect("Scrim", root).Owner().AddComponent<engine::UiImage>();
    scrim.SetColour(theme.colours.scrim);
    auto& dialog = root.Owner().AddComponent<GenderChoiceDialog>();
    dialog.canvasGroup = &group;
    // Each call makes the tap handler for one button, with its own copy of the choice. The handler
    // keeps a handle instead of a reference, so a tap that arrives after the dialog is gone does
    // nothing.
    auto choose = [&dialog](std::string choice)
    {
        engine::Handle<GenderChoiceDialog> target(&dialog);
        return [target, choice = std::move(choice)]
        {
            if (auto* live = target.Get())
                live->OnButtonClicked(choice);
        };
    };
    // Layers share one centre point and keep their sprite's proportions. They are not raycast
    // targets, so a picture cannot take a tap.
    dialog.imagePrefab = [](engine::RectTransform& parent) -> engine::UiImage&
    {
        auto& layer = NewRect("Layer", parent);
        layer.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto& image = layer.Owner().AddComponent<engine::UiImage>();
        image.SetRaycastTarget(false);
        image.SetPreserveAspect(true);
        return image;
    };
    Card(root, "Card",
         Label("__WhoAreYou",
               {.size = theme.type.heading,
                .colour = theme.colours.text,
                .alignment = engine::Alignment::UpperCentre,
                .readingEdge = false},
               "Who are you in this story?"),
         Previews(dialog),
         Row(PrimaryButton("__GenderFemale", "She / her").Named("female").OnTap(choose("female")),
             PrimaryButton("__GenderMale", "He / him").Named("male").OnTap(choose("male"))));
    return dialog;
}

void RegisterGenderChoicePrefab()
{
    // The factory ignores its argument and returns the canvas object, so the canvas is the root of
    // each instance.
    engine::Prefabs::Register("GenderChoiceDialog (Vesk)",
                              [](engine::GameObject*) -> engine::GameObject&
                              {
                                  auto& canvas = MakeCanvas("GenderChoiceCanvas", 20);
                                  BuildGenderChoiceDialog(canvas);
                                  return canvas.Owner();
                              });
}

} // namespace quillmere
