/*
 * Builds the screens of the download demo as cards in one scrolling column and binds them to their
 * components. Build makes the canvas and the column, then calls one builder per screen. Each
 * builder adds the component to its card first, because the pieces built after it write their
 * handles into that component's fields through Into. A handle is therefore read back only after
 * its piece has been built. The cards share the address and data folder of the settings but start
 * out with different file locations. List rows come later, from a factory that BuildList leaves on
 * its screen.
 */
#include "content/demo/download_demo_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

namespace
{

// A bar of the kit's look: a well with a coral fill, 0 to 100.
Piece<engine::Slider> Bar(glm::vec4 fillColour)
{
    // The piece holds a recipe, not a bar: the lambda runs once a parent is given, and the theme
    // is read then. The fill colour is captured by value because the caller's theme lookup is over
    // by that time.
    return Piece<engine::Slider>(
        [fillColour](engine::RectTransform& parent) -> engine::Slider&
        {
            const Theme& theme = CurrentTheme();
            auto& track = NewRect("Bar", parent);
            auto& element = track.Owner().AddComponent<engine::LayoutElement>();
            element.SetMinHeight(Theme::Grid);
            element.SetPreferredHeight(Theme::Grid);
            element.SetFlexibleWidth(1);
            auto& well = track.Owner().AddComponent<engine::UiImage>();
            well.SetSprite(theme.Rounded(12));
            well.SetType(engine::UiImage::Type::Sliced);
            well.SetColour(theme.colours.raisedHigh);
            // BuildResumable finds this rect by the name "Fill" to reach its image, so the two
            // names must change together.
            auto& fill = NewRect("Fill", track);
            auto& ink = fill.Owner().AddComponent<engine::UiImage>();
            ink.SetSprite(theme.Rounded(12));
            ink.SetType(engine::UiImage::Type::Sliced);
            ink.SetColour(fillColour);
            auto& slider = track.Owner().AddComponent<engine::Slider>();
            slider.SetFillRect(&fill);
            // The range matches a percentage, so a progress of 42 is set as 42 with no scaling.
            // The slider only displays a value, so it takes no input from the user.
            slider.SetRange(0, 100);
            slider.SetInteractable(false);
            return slider;
        });
}

// A one-line text field on a well.
Piece<engine::InputField> Field(std::string text)
{
    // The text moves into the lambda, so the piece keeps its own copy until it is built, whatever
    // becomes of the caller's string.
    return Piece<engine::InputField>(
        [text = std::move(text)](engine::RectTransform& parent) -> engine::InputField&
        {
            const Theme& theme = CurrentTheme();
            auto& rect = NewRect("Field", parent);
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            element.SetMinHeight(Theme::MinTarget);
            element.SetPreferredHeight(Theme::MinTarget);
            element.SetFlexibleWidth(1);
            auto& well = rect.Owner().AddComponent<engine::UiImage>();
            well.SetSprite(theme.Rounded(24));
            well.SetType(engine::UiImage::Type::Sliced);
            well.SetColour(theme.colours.raisedHigh);
            auto& label = MakeLabel(rect, "",
                                    {.size = theme.type.body,
                                     .colour = theme.colours.text,
                                     .alignment = engine::Alignment::MiddleLeft});
            // The label is inset by one grid step on the left and right. The right offset is
            // negative because it is measured from the parent's right edge inwards.
            label.Rect().SetOffsetMin({Theme::Grid, 0});
            label.Rect().SetOffsetMax({-Theme::Grid, 0});
            auto& field = rect.Owner().AddComponent<engine::InputField>();
            field.SetLabel(&label);
            // The label is attached first, so the field has something to show the text in. The
            // prefilled text is set without raising a change notification.
            field.SetTextWithoutNotify(text);
            return field;
        });
}

const LabelStyle& Small()
{
    // Built once, at the first call: the caption size and muted colour are those of the theme
    // current at that moment, and later calls return the same object.
    static const LabelStyle style{.size = CurrentTheme().type.caption,
                                  .colour = CurrentTheme().colours.textMuted};
    return style;
}

// Bar and labels bound to a readout.
std::vector<Part> ReadoutParts(DownloadReadout& readout)
{
    const Theme& theme = CurrentTheme();
    // Into keeps hold of the readout's fields, so the readout must still exist when these parts
    // are built. Callers pass the member of a component they have already added. In both rows the
    // spacer pushes the second label to the far side.
    return {
        Part(Bar(theme.colours.accent).Into(readout.ProgressBar)),
        Part(Row(
            Label("0%", {.size = theme.type.body, .colour = theme.colours.text}).Into(readout.PercentageText),
            Spacer(), Label("", Small()).Into(readout.DownloadSpeedText))),
        Part(Row(Label("", Small()).Into(readout.DownloadProgressText), Spacer(),
                 Label("", Small()).Into(readout.EstimatedTimeText))),
        Part(Label("", Small()).Into(readout.LogMessageText))};
}

// The bars and labels go straight into the card, while the download button, the running controls
// and the cancel question each get a row of their own. Hiding or showing one of those rows leaves
// the progress visible.
Templete4& BuildResumable(engine::RectTransform& column, const DownloadDemoSettings& settings)
{
    const Theme& theme = CurrentTheme();
    auto& card = CardOf(column, "Templete4", {Part(Heading("Resumable download"))});
    auto& screen = card.Owner().AddComponent<Templete4>();
    screen.Url = settings.url;
    screen.DownloadLocation = settings.downloadLocation;
    screen.dataFolder = settings.dataFolder;
    BuildAll(card, ReadoutParts(screen.readout));
    // A second bar, separate from the progress bar, carries the glint. It has to be built before
    // the handle is read, since the handle is filled by the build.
    Bar(theme.colours.paper).Into(screen.GlintHandeler).BuildIn(card);
    if (auto* slider = screen.GlintHandeler.Get())
        screen.glintHandle = slider->Owner().FindChild("Fill")->GetComponent<engine::UiImage>();
    auto before =
        Row(PrimaryButton("Download").Into(screen.DownloadButton).OnTap(screen, &Templete4::StartDownload));
    screen.BeforeDownloadingScreen = before.BuildIn(card).Owner();
    auto controls = Row(SecondaryButton("Cancel").Into(screen.CancelButton), IconButton("pause"));
    auto& built = controls.BuildIn(card).Owner();
    screen.WhileDownloadingScreen = built;
    // The pause button was not bound with Into, so it is picked as the last child of the row.
    // Anything added after it in the row would be taken for the pause button instead.
    auto* pause = built.Child(built.ChildCount() - 1).GetComponent<engine::Button>();
    auto& toggle = pause->Owner().AddComponent<ToggleSprite>();
    toggle.button = *pause;
    screen.Toggle = toggle;
    auto confirm = Row(Body("Stop this download?"), SecondaryButton("Keep").Into(screen.Back_Cancel),
                       PrimaryButton("Stop").Into(screen.CancelButton_2));
    auto& asking = confirm.BuildIn(card).Owner();
    screen.CancelScreen = asking;
    // The question stays hidden until a cancel is asked for.
    asking.SetActive(false);
    return screen;
}

Tempalate1& BuildSingle(engine::RectTransform& column, const DownloadDemoSettings& settings)
{
    auto& card = CardOf(column, "Tempalate1", {Part(Heading("Single download"))});
    auto& screen = card.Owner().AddComponent<Tempalate1>();
    screen.Url = settings.url;
    // A fixed location instead of the one in the settings, so this download does not write over
    // the resumable card's default file.
    screen.DownloadLocation = "demo/single.bin";
    screen.dataFolder = settings.dataFolder;
    auto before = Row(PrimaryButton("Download").Into(screen.DownloadButton));
    screen.BeforeDownloadingScreen = before.BuildIn(card).Owner();
    // Unlike the resumable card, the readout lies inside the running screen, so it is shown and
    // hidden with it. The cancel button is added below it in the same column.
    auto during = ColumnOf(ReadoutParts(screen.readout));
    auto& running = during.BuildIn(card).Owner();
    SecondaryButton("Cancel")
        .Into(screen.CancelButton)
        .BuildIn(static_cast<engine::RectTransform&>(running.GetTransform()));
    screen.WhileDownloadingScreen = running;
    if (auto* start = screen.DownloadButton.Get())
    {
        // The tap holds a handle instead of a reference, so a tap after the screen is gone finds
        // nothing and does nothing.
        engine::Handle<Tempalate1> target(screen);
        // The subscription is kept by a component on the button itself and so lasts as long as the
        // button's object. The download is started before the screens are switched.
        start->Owner().AddComponent<TapBindings>().Keep(start->OnClick.Subscribe(
            [target]
            {
                if (auto* alive = target.Get())
                    alive->StartDownload(), alive->ChangeScreen();
            }));
    }
    return screen;
}

Templete2& BuildList(engine::RectTransform& column, const DownloadDemoSettings& settings)
{
    auto& card = CardOf(column, "Templete2", {Part(Heading("Download list"))});
    auto& screen = card.Owner().AddComponent<Templete2>();
    BuildAll(card, {Part(Field(settings.url).Into(screen.Searchtfield)),
                    Part(Field("demo/row.bin").Into(screen.DestinationField)),
                    Part(PrimaryButton("Add download").Into(screen.DownloadButton))});
    // An empty column inside the card; the rows made by the factory below are placed in it.
    auto& holder = ColumnOf({}).BuildIn(card);
    screen.ContentHolder = static_cast<engine::RectTransform&>(holder.GetTransform());
    // The folder is copied because the factory runs on later taps, when the settings passed by
    // reference may no longer exist.
    const std::filesystem::path folder = settings.dataFolder;
    screen.DownloadWidget = [folder](engine::RectTransform& parent) -> DownloadWidget&
    {
        auto& row = ColumnOf({}).BuildIn(parent);
        // The row's component comes before its parts, as their handles are written into it. Each
        // call makes a separate widget with its own readout and buttons.
        auto& widget = row.Owner().AddComponent<DownloadWidget>();
        widget.dataFolder = folder;
        auto& rect = static_cast<engine::RectTransform&>(row.GetTransform());
        BuildAll(rect, ReadoutParts(widget.readout));
        auto controls = Row(SecondaryButton("Cancel").Into(widget.CancelButton), IconButton("pause"));
        auto& built = controls.BuildIn(rect).Owner();
        // Again the last child of the row is the pause button, here given to the widget as its
        // toggle.
        auto* pause = built.Child(built.ChildCount() - 1).GetComponent<engine::Button>();
        auto& toggle = pause->Owner().AddComponent<ToggleSprite>();
        toggle.button = *pause;
        widget.PauseButton = toggle;
        return widget;
    };
    return screen;
}

LevelWidget& BuildLevel(engine::RectTransform& column, const DownloadDemoSettings& settings)
{
    const Theme& theme = CurrentTheme();
    auto& card = CardOf(column, "LevelWidget", {Part(Heading("Chapter 2"))});
    auto& level = card.Owner().AddComponent<LevelWidget>();
    level.DownloadUrl = settings.url;
    level.DownloadLocation = "demo/level.bin";
    level.dataFolder = settings.dataFolder;
    BuildAll(card, {Part(Bar(theme.colours.gem).Into(level.ProgressBar)),
                    Part(Label("", Small()).Into(level.PercentageText)),
                    Part(PrimaryButton("Download Now").Into(level.DownloadButton))});
    // PrimaryButton makes its caption itself, so the label is looked up beneath the built button;
    // the tile needs it to change the caption.
    if (auto* button = level.DownloadButton.Get())
        level.DownloadButtonText = button->Owner().GetComponentInChildren<I18NText>(true);
    return level;
}

} // namespace

DownloadDemo DownloadDemo::Build(const DownloadDemoSettings& settings, int sortOrder)
{
    const Theme& theme = CurrentTheme();
    auto& canvas = MakeCanvas("DownloadDemo", sortOrder);
    NewRect("Ground", canvas).Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    // The screens stack in a list that scrolls; each keeps its own height.
    auto& view = NewRect("Screens", canvas);
    auto& rect = NewRect("Content", view);
    // Anchored along the top edge of the view with its pivot at the top: the width follows the
    // view, and added height extends downwards, so the first card stays in place.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    auto& column = rect.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({Theme::ScreenMargin, Theme::ScreenMargin, Theme::ScreenMargin, Theme::ScreenMargin});
    column.SetSpacing(Theme::Grid * 2);
    column.SetChildControlSize(true, true);
    // Children are stretched across the width but not the height, so spare height is not shared
    // out among the cards.
    column.SetChildForceExpand(true, false);
    // The content takes the height its cards ask for, which gives the scroll view its vertical
    // extent. Without it the height would stay at the size delta of zero.
    rect.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    auto& scroll = view.Owner().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&rect);
    scroll.SetAxes(false, true);
    // The pointers refer to components owned by the objects on the canvas. They give access only
    // and must not be used once those objects are destroyed.
    DownloadDemo demo;
    demo.resumable = &BuildResumable(rect, settings);
    demo.single = &BuildSingle(rect, settings);
    demo.list = &BuildList(rect, settings);
    demo.level = &BuildLevel(rect, settings);
    return demo;
}

} // namespace quillmere
