#include "playback/dialog/say_dialog_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/writer/writer_audio.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/say_dialog_shapes_controller.h"
#include "playback/dialog/story_writer.h"
#include "playback/input/story_dialog_input.h"
#include "text/engine/progressive_i18n_text.h"
#include "text/widgets/label.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;

constexpr float BubbleBottom = 168;
constexpr float BubbleMinHeight = 264;
constexpr float TextInset = 56;

engine::UiImage& Shape(engine::RectTransform& parent, const std::string& name, int radius, glm::vec4 colour)
{
    auto& rect = NewRect(name, parent);
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    image.SetSprite(CurrentTheme().Rounded(radius));
    image.SetType(engine::UiImage::Type::Sliced);
    image.SetColour(colour);
    image.SetRaycastTarget(false);
    return image;
}

void Place(engine::RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

SayDialog::ComponentSet BuildSide(engine::RectTransform& root, bool right)
{
    const Theme& theme = CurrentTheme();
    SayDialog::ComponentSet set;
    auto& side = NewRect(right ? "Right" : "Left", root);
    set.setCanvasGroup = &side.Owner().AddComponent<engine::CanvasGroup>();

    // The bubble grows upwards from its bottom edge as the line needs room.
    auto& shadow = Shape(side, "Shadow", int(Theme::CardRadius), {0, 0, 0, 0.35f});
    Place(shadow.Rect(), {0.5f, 0}, {0.5f, 0}, {0, BubbleBottom - 12},
          {1080 - 2 * Theme::ScreenMargin, BubbleMinHeight});
    auto& bubble = Shape(side, "Bubble", int(Theme::CardRadius), theme.colours.paper);
    Place(bubble.Rect(), {0.5f, 0}, {0.5f, 0}, {0, BubbleBottom},
          {1080 - 2 * Theme::ScreenMargin, BubbleMinHeight});
    auto& shapes = side.Owner().AddComponent<SayDialogShapesController>();
    shapes.bubble = &bubble.Rect();
    shapes.padding = 2 * TextInset + 24;
    shapes.minimumHeight = BubbleMinHeight;

    auto& textRect = NewRect("Line", bubble.Rect());
    textRect.SetAnchors({0, 1}, {1, 1});
    textRect.SetPivot({0.5f, 1});
    textRect.SetOffsetMin({TextInset, -900});
    textRect.SetOffsetMax({-TextInset, -TextInset - 12});
    auto& text = textRect.Owner().AddComponent<ProgressiveI18NText>();
    text.SetRaycastTarget(false);
    text.SetFontSize(theme.type.body + 4);
    text.SetTextColour(theme.colours.onPaper);
    text.SetAlignment(engine::Alignment::UpperLeft);
    text.SetAutoAlign(true);
    text.SetLineHeightScale(1.3f);
    set.dialogueText = &text;

    // The name plate overlaps the bubble's top edge on the speaker's side.
    const float x = right ? -96 : 96;
    const glm::vec2 anchor{right ? 1.0f : 0.0f, 1};
    const glm::vec2 pivot{right ? 1.0f : 0.0f, 0.5f};
    auto& plate = NewRect("NamePlate", bubble.Rect());
    Place(plate, anchor, pivot, {x, 0}, {400, 96});
    set.nameCanvasGroup = &plate.Owner().AddComponent<engine::CanvasGroup>();
    Shape(plate, "Plate", 48, theme.colours.accent);
    LabelStyle nameStyle;
    nameStyle.size = theme.type.caption + 4;
    nameStyle.colour = theme.colours.onAccent;
    nameStyle.alignment = engine::Alignment::MiddleCentre;
    nameStyle.readingEdge = false;
    auto& name = MakeLabel(plate, "", nameStyle);
    auto& nameRect = static_cast<engine::RectTransform&>(name.Owner().GetTransform());
    nameRect.SetOffsetMin({24, 0});
    nameRect.SetOffsetMax({-24, 0});
    set.characterNameText = &name;

    // A speech tail, or the small bubbles of a thought, between the plate and the speaker's portrait.
    auto& speech = NewRect("SpeechPointer", bubble.Rect());
    Place(speech, anchor, {0.5f, 0}, {right ? -180.0f : 180.0f, 40}, {72, 72});
    set.speechPointerCanvasGroup = &speech.Owner().AddComponent<engine::CanvasGroup>();
    auto& tail = Shape(speech, "Tail", 12, theme.colours.accent);
    Place(tail.Rect(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {28, 72});

    auto& thought = NewRect("ThoughtPointer", bubble.Rect());
    Place(thought, anchor, {0.5f, 0}, {right ? -180.0f : 180.0f, 40}, {120, 120});
    set.thoughtPointerCanvasGroup = &thought.Owner().AddComponent<engine::CanvasGroup>();
    auto& big = Shape(thought, "Big", 24, theme.colours.paper);
    Place(big.Rect(), {0.5f, 0}, {0.5f, 0}, {right ? 12.0f : -12.0f, 24}, {48, 48});
    auto& small = Shape(thought, "Small", 14, theme.colours.paper);
    Place(small.Rect(), {0.5f, 0}, {0.5f, 0}, {right ? -20.0f : 20.0f, 84}, {28, 28});

    set.portraitSmallGameObject = &NewRect("PortraitSmall", side).Owner();
    set.portraitFullBodyGameObject = &NewRect("PortraitFullBody", side).Owner();
    set.backgroundController = &shapes;
    set.Hide();
    return set;
}
} // namespace

SayDialog& BuildSayDialog(engine::RectTransform& canvas)
{
    auto& root = NewRect("SayDialog", canvas);
    root.Owner().AddComponent<StoryWriter>().writingSpeed = 45;
    root.Owner().AddComponent<engine::CanvasGroup>().SetAlpha(0);
    root.Owner().AddComponent<verdel::WriterAudio>();
    root.Owner().AddComponent<StoryDialogInput>().clickMode = verdel::ClickMode::ClickAnywhere;
    SayDialog::ComponentSet left = BuildSide(root, false);
    SayDialog::ComponentSet right = BuildSide(root, true);
    auto& dialog = root.Owner().AddComponent<SayDialog>();
    dialog.leftComponents = std::move(left);
    dialog.rightComponents = std::move(right);
    return dialog;
}

} // namespace quillmere
