#include "playback/gender/gender_choice_view.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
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

namespace quillmere
{
namespace
{
using namespace widgets;
}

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
    auto choose = [&dialog](std::string choice)
    {
        engine::Handle<GenderChoiceDialog> target(&dialog);
        return [target, choice]
        {
            if (auto* live = target.Get())
                live->OnButtonClicked(choice);
        };
    };
    Card(root, "Card",
         Label("__WhoAreYou",
               {.size = theme.type.heading,
                .colour = theme.colours.text,
                .alignment = engine::Alignment::UpperCentre,
                .readingEdge = false},
               "Who are you in this story?"),
         Row(PrimaryButton("__GenderFemale", "She / her").Named("female").OnTap(choose("female")),
             PrimaryButton("__GenderMale", "He / him").Named("male").OnTap(choose("male"))));
    return dialog;
}

void RegisterGenderChoicePrefab()
{
    engine::Prefabs::Register("GenderChoiceDialog (Vesk)",
                              [](engine::GameObject*) -> engine::GameObject&
                              {
                                  auto& canvas = MakeCanvas("GenderChoiceCanvas", 20);
                                  BuildGenderChoiceDialog(canvas);
                                  return canvas.Owner();
                              });
}

} // namespace quillmere
