/*
 * Builds the say dialog's object tree in code and hands its parts to SayDialog as handles.
 * BuildSayDialog makes the root with its writer, audio and input, lets BuildSide lay out the left
 * and the right, then adds the dialog component and moves both sets into it. Within a side, the
 * text, name plate, pointers and small portrait are children of the bubble and anchored to its top
 * edge, so they ride up with it as SayDialogShapesController changes its height. The two sides
 * mirror each other through the sign of their horizontal offsets.
 */
#include "playback/dialog/say_dialog_view.h"

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/writer/writer_audio.h"
#include "playback/dialog/character_display.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/say_dialog_shapes_controller.h"
#include "playback/dialog/story_writer.h"
#include "playback/input/story_dialog_input.h"
#include "text/engine/progressive_i18n_text.h"
#include "text/widgets/label.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace quillmere
{
namespace
{
using namespace widgets;

constexpr float BubbleBottom = 168;
constexpr float BubbleMinHeight = 264;
constexpr float TextInset = 56;

// A white triangle pointing up, its base along the bottom edge, edges smoothed over one pixel.
std::shared_ptr<const engine::Sprite> TailSprite()
{
    // Held weakly: both sides share one sprite while something keeps it alive, and a later build
    // draws it again once it has gone.
    static std::weak_ptr<const engine::Sprite> shared;
    if (auto alive = shared.lock())
        return alive;
    constexpr int Side = 64;
    engine::Image image = engine::Image::Filled(Side, Side, {255, 255, 255, 0});
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
        {
            // Row 0 is the top: the apex. The half-width grows towards the base.
            const float halfWidth = (static_cast<float>(y) + 0.5f) * 0.5f;
            // Horizontal distance from the slanted edge, negative inside. In row 0 the half-width
            // is 0.25, so pixel 31 lies 0.5 from the centre and 0.25 outside; its coverage is 0.25
            // and its alpha 63. In row 63 the half-width is 31.75, nearly the whole image.
            const float distance = std::abs(static_cast<float>(x) + 0.5f - Side / 2.0f) - halfWidth;
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255)});
        }
    auto sprite = std::make_shared<const engine::Sprite>(
        engine::Sprite::FromTexture(engine::Texture::FromImage(image)));
    shared = sprite;
    return sprite;
}

// A radius of half the side gives a circle, as the thought dots (52 wide, radius 26) and the
// portrait panel (264 wide, radius 132) rely on.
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
    // Both anchors are the same point, so the size delta is the rect's full size and the position
    // runs from that point to the pivot.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

// A character display filling `frame`; its panel, when given, fades with it.
CharacterDisplay& Display(engine::RectTransform& frame, engine::UiImage* panel, bool right)
{
    auto& root = NewRect("Display", frame);
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    // Invisible until the dialog shows this display.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    // The panel moves under the display's root, whose group then fades both, and goes in ahead of
    // the layers.
    if (panel)
        panel->Rect().SetParent(&root.Owner(), 0);
    auto& layers = NewRect("Layers", root);
    if (panel)
    {
        // The inset leaves a rim of the panel around the picture: a frame of 264 leaves 240 for
        // the layers.
        layers.SetOffsetMin({12, 12});
        layers.SetOffsetMax({-12, -12});
    }
    (void)right;
    auto& display = root.Owner().AddComponent<CharacterDisplay>();
    display.canvasGroup = &group;
    display.imageComponent = &layers;
    return display;
}

SayDialog::ComponentSet BuildSide(engine::RectTransform& root, bool right)
{
    const Theme& theme = CurrentTheme();
    SayDialog::ComponentSet set;
    auto& side = NewRect(right ? "Right" : "Left", root);
    set.setCanvasGroup = &side.Owner().AddComponent<engine::CanvasGroup>();

    // The full-body picture stands behind the bubble, towards the speaker's side.
    auto& full = NewRect("PortraitFullBody", side);
    // Equal horizontal offsets at both edges shift the picture by 180 without changing its width.
    full.SetOffsetMin({right ? 180.0f : -180.0f, 120});
    full.SetOffsetMax({right ? 180.0f : -180.0f, -240});
    set.fullCharacterDisplay = &Display(full, nullptr, right);

    // The bubble grows upwards from its bottom edge as the line needs room.
    auto& shadow = Shape(side, "Shadow", int(Theme::CardRadius), {0, 0, 0, 0.35f});
    Place(shadow.Rect(), {0.5f, 0}, {0.5f, 0}, {0, BubbleBottom - 12},
          {1080 - 2 * Theme::ScreenMargin, BubbleMinHeight});
    auto& bubble = Shape(side, "Bubble", int(Theme::CardRadius), theme.colours.paper);
    Place(bubble.Rect(), {0.5f, 0}, {0.5f, 0}, {0, BubbleBottom},
          {1080 - 2 * Theme::ScreenMargin, BubbleMinHeight});
    auto& shapes = side.Owner().AddComponent<SayDialogShapesController>();
    shapes.bubble = &bubble.Rect();
    // The sum is 136, so with the minimum of 264 a text height of up to 128 leaves the bubble at
    // its smallest; 200 makes it 336.
    shapes.padding = 2 * TextInset + 24;
    shapes.minimumHeight = BubbleMinHeight;

    auto& textRect = NewRect("Line", bubble.Rect());
    // Hangs from the bubble's top edge and stretches with its width. The offsets below fix its
    // height at 900 - 68 = 832, whatever the bubble's height, so easing the bubble does not change
    // the room the text is laid out in.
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

    // The name plate overlaps the bubble's top edge on the speaker's side: ink, so that the speaker's own
    // name colour reads on it.
    const float x = right ? -96 : 96;
    const glm::vec2 anchor{right ? 1.0f : 0.0f, 1};
    // The pivot's 0.5 centres the plate on the bubble's top edge: 48 units of its 96 stand above
    // and 48 below.
    const glm::vec2 pivot{right ? 1.0f : 0.0f, 0.5f};
    auto& plate = NewRect("NamePlate", bubble.Rect());
    Place(plate, anchor, pivot, {x, 0}, {400, 96});
    set.nameCanvasGroup = &plate.Owner().AddComponent<engine::CanvasGroup>();
    Shape(plate, "Plate", 48, theme.colours.raised);
    LabelStyle nameStyle;
    nameStyle.size = theme.type.caption + 4;
    nameStyle.colour = theme.colours.text;
    nameStyle.alignment = engine::Alignment::MiddleCentre;
    nameStyle.readingEdge = false;
    auto& name = MakeLabel(plate, "", nameStyle);
    auto& nameRect = static_cast<engine::RectTransform&>(name.Owner().GetTransform());
    nameRect.SetOffsetMin({24, 0});
    nameRect.SetOffsetMax({-24, 0});
    set.characterNameText = &name;

    // A speech tail, or the small bubbles of a thought, rising from the bubble's top edge towards the
    // speaker, past the name plate.
    const float pointerX = right ? -600.0f : 600.0f;
    auto& speech = NewRect("SpeechPointer", bubble.Rect());
    // Sunk 2 units into the bubble, so that no gap shows between the tail and the edge it grows
    // from.
    Place(speech, anchor, {0.5f, 0}, {pointerX, -2}, {64, 56});
    set.speechPointerCanvasGroup = &speech.Owner().AddComponent<engine::CanvasGroup>();
    auto& tail = NewRect("Tail", speech).Owner().AddComponent<engine::UiImage>();
    tail.SetSprite(TailSprite());
    tail.SetColour(theme.colours.paper);
    tail.SetRaycastTarget(false);

    auto& thought = NewRect("ThoughtPointer", bubble.Rect());
    Place(thought, anchor, {0.5f, 0}, {pointerX, 12}, {120, 132});
    set.thoughtPointerCanvasGroup = &thought.Owner().AddComponent<engine::CanvasGroup>();
    auto& bigDot = Shape(thought, "Big", 26, theme.colours.paper);
    // Counting the pointer's own offset of 12, the big dot spans 24 to 76 above the bubble and the
    // small one 96 to 128.
    Place(bigDot.Rect(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {52, 52});
    auto& smallDot = Shape(thought, "Small", 16, theme.colours.paper);
    Place(smallDot.Rect(), {0.5f, 0}, {0.5f, 0}, {right ? -28.0f : 28.0f, 84}, {32, 32});

    // The small portrait floats above the name plate, on the speaker's side.
    auto& small = NewRect("PortraitSmall", bubble.Rect());
    // The plate reaches 48 above the bubble's edge, so starting at 72 leaves a gap of 24 below the
    // portrait.
    Place(small, anchor, {right ? 1.0f : 0.0f, 0}, {right ? -48.0f : 48.0f, 72}, {264, 264});
    auto& panel = Shape(small, "Panel", 132, glm::vec4(1));
    set.portraitBackground = &panel;
    set.smallCharacterDisplay = &Display(small, &panel, right);
    set.portraitSmallGameObject = &small.Owner();
    set.portraitFullBodyGameObject = &full.Owner();
    set.backgroundController = &shapes;
    // Comes after the handles are filled in, since it acts through them. Both sides begin hidden.
    set.Hide();
    return set;
}
} // namespace

SayDialog& BuildSayDialog(engine::RectTransform& canvas)
{
    auto& root = NewRect("SayDialog", canvas);
    // Glyphs a second: a line of 90 glyphs takes about two seconds to appear.
    root.Owner().AddComponent<StoryWriter>().writingSpeed = 45;
    root.Owner().AddComponent<engine::CanvasGroup>().SetAlpha(0);
    root.Owner().AddComponent<verdel::WriterAudio>();
    root.Owner().AddComponent<StoryDialogInput>().clickMode = verdel::ClickMode::ClickAnywhere;
    SayDialog::ComponentSet left = BuildSide(root, false);
    SayDialog::ComponentSet right = BuildSide(root, true);
    auto& dialog = root.Owner().AddComponent<SayDialog>();
    dialog.portraitColour = CurrentTheme().colours.paper;
    // Moving a set passes on handles alone; the objects stay where they are in the canvas's tree.
    dialog.leftComponents = std::move(left);
    dialog.rightComponents = std::move(right);
    return dialog;
}

} // namespace quillmere
