#include "text/popups/stand_in_sheet_view.h"

#include "engine/base/port.h"
#include "engine/base/redraw.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/engine/ui_strings.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"
#include "text/widgets/toast.h"

#include <algorithm>
#include <cmath>

namespace quillmere
{
using namespace widgets;

namespace
{
// The video screen's ground: darker than the app's, as a player's letterbox is.
constexpr glm::vec4 VideoGround{0.016f, 0.024f, 0.051f, 1};
// Half of this is used as the corner radius, 12 for a height of 24, which gives the bar fully
// round ends.
constexpr float TrackHeight = 24;

// A strip across the parent, inset by one screen margin at either side. With anchorY 1 it hangs
// two margins below the top edge, with 0 it stands two margins above the bottom; the pivot matches
// the anchor, so its height grows inwards.
engine::RectTransform& Band(const std::string& name, engine::RectTransform& parent, float anchorY,
                            float height)
{
    auto& rect = NewRect(name, parent);
    rect.SetAnchors({0, anchorY}, {1, anchorY});
    rect.SetPivot({0.5f, anchorY});
    rect.SetSizeDelta({-2 * Theme::ScreenMargin, height});
    rect.SetAnchoredPosition({0, anchorY > 0.5f ? -2 * Theme::ScreenMargin : 2 * Theme::ScreenMargin});
    return rect;
}

template <class W>
Piece<W> Filling(Piece<W> piece)
{
    // Stretches the widget over its parent: anchors at opposite corners with no size difference
    // give it the parent's exact size.
    return piece.Then(
        [](W& widget)
        {
            auto& rect = RectOf(widget.Owner());
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
        });
}
} // namespace

StandInSheetView& StandInSheetView::Create(int sortOrder)
{
    auto& canvas = MakeCanvas("StandInSheets", sortOrder);
    auto& view = canvas.Owner().AddComponent<StandInSheetView>();
    view.toast_ = widgets::Toast::Create(canvas);
    engine::Port<StandInSheets>::Connect(&view);
    return view;
}

void StandInSheetView::OnDestroy()
{
    // The port is released first, so a `closed` callback run by CloseVideo no longer finds this
    // view there.
    engine::Port<StandInSheets>::Disconnect(this);
    CloseVideo();
}

void StandInSheetView::Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer)
{
    // A question asked while another is up just waits; Answer brings it forward in order of
    // asking.
    waiting_.emplace_back(sheet, std::move(answer));
    if (!asking_)
        ShowNext();
}

void StandInSheetView::Toast(const std::string& line)
{
    if (toast_)
        toast_->Show(line);
}

void StandInSheetView::ShowNext()
{
    // The previous sheet goes first, so at most one question is on the canvas.
    if (sheet_)
        engine::GameObject::Destroy(*sheet_);
    if (waiting_.empty())
    {
        asking_ = false;
        return;
    }
    asking_ = true;
    const Theme& theme = CurrentTheme();
    // The entry stays at the front of the queue while its sheet is up, since Answer takes the
    // callback from there.
    const StandInSheet& sheet = waiting_.front().first;
    LabelStyle ribbon{.size = theme.type.caption,
                      .colour = theme.colours.standIn,
                      .alignment = engine::Alignment::MiddleLeft};
    LabelStyle title{.size = theme.type.heading, .colour = theme.colours.text};
    LabelStyle message{.size = theme.type.body, .colour = theme.colours.textMuted, .lineHeight = 1.3f};
    auto& panel = Sheet(
        RectOf(Owner()), "StandInSheet", SheetPlacement::Bottom,
        Row(Icon("stand-in", 48, theme.colours.standIn),
            Label("__StandInRibbon", ribbon, "Stand-in: no real service is reached")),
        Label(sheet.title, title), Label(sheet.message, message),
        Row(SecondaryButton(sheet.cancelCaption).Named("Cancel").OnTap(*this, &StandInSheetView::Cancel),
            PrimaryButton(sheet.acceptCaption).Named("Accept").OnTap(*this, &StandInSheetView::Accept)));
    // The handle is to the panel's parent, not the panel, so that destroying it removes the whole
    // sheet.
    sheet_ = engine::Handle<engine::GameObject>(panel.Owner().Parent());
    auto& fader = SheetFader(panel);
    fader.Show();
    // The new sheet was added after the toast and would cover it, so the toast is moved back to
    // the front.
    if (toast_)
        toast_->Owner().SetAsLastSibling();
}

void StandInSheetView::Answer(bool accepted)
{
    // Ignores an answer that arrives with no question up.
    if (!asking_ || waiting_.empty())
        return;
    // The callback is moved out because pop_front destroys its entry. It runs last, after the next
    // sheet is up or the queue is marked idle, so a callback that calls Ask queues or shows its
    // question correctly.
    auto answer = std::move(waiting_.front().second);
    waiting_.pop_front();
    ShowNext();
    if (answer)
        answer(accepted);
}

void StandInSheetView::PlayVideo(const StandInVideo& video, StandInVideoEvents events)
{
    if (video_)
    {
        // One video at a time: the one showing is closed unwatched to make room.
        CloseVideo();
    }
    const Theme& theme = CurrentTheme();
    // Set only after the earlier video is closed, because CloseVideo clears the events. A length
    // that is zero or negative counts as 0.
    videoEvents_ = std::move(events);
    videoSeconds_ = video.seconds > 0 ? video.seconds : 0;
    videoElapsed_ = 0;
    videoEnded_ = false;
    // No real count is -1, so the first ShowVideoTime is sure to write the label.
    shownSecondsLeft_ = -1;

    auto& screen = NewRect("StandInVideo", RectOf(Owner()));
    screen.Owner().AddComponent<engine::UiImage>().SetColour(VideoGround);
    video_ = engine::Handle<engine::GameObject>(screen.Owner());

    LabelStyle ribbon{.size = theme.type.caption,
                      .colour = theme.colours.standIn,
                      .alignment = engine::Alignment::MiddleLeft};
    Filling(Row(Icon("stand-in", 48, theme.colours.standIn),
                Label("__StandInRibbon", ribbon, "Stand-in: no real service is reached"), Spacer(),
                IconButton("close").Named("CloseAdvert").OnTap(*this, &StandInSheetView::CloseVideo)))
        .BuildIn(Band("TopBar", screen, 1, Theme::MinTarget));

    LabelStyle centred{.size = theme.type.heading,
                       .colour = theme.colours.text,
                       .alignment = engine::Alignment::UpperCentre,
                       .readingEdge = false};
    LabelStyle message = centred;
    message.size = theme.type.body;
    message.colour = theme.colours.textMuted;
    message.lineHeight = 1.3f;
    auto& picture = NewRect("Picture", screen);
    picture.SetAnchors({0, 0.35f}, {1, 0.7f});
    picture.SetSizeDelta({-2 * Theme::ScreenMargin, 0});
    Filling(Column(Row(Icon("advert", 240, theme.colours.textMuted)), Label(video.title, centred),
                   Label(video.message, message)))
        .BuildIn(picture);

    // The time left sits just above its bar.
    LabelStyle time{
        .size = theme.type.body, .colour = theme.colours.text, .alignment = engine::Alignment::LowerLeft};
    auto& bottom = Band("TimeBar", screen, 0, Theme::ButtonHeight + Theme::Grid + TrackHeight);
    auto& label = MakeLabel(bottom, "", time);
    auto& labelRect = RectOf(label.Owner());
    labelRect.SetAnchors({0, 1}, {1, 1});
    labelRect.SetPivot({0.5f, 1});
    labelRect.SetSizeDelta({0, Theme::ButtonHeight});
    videoTime_ = engine::Handle<I18NText>(label);
    auto& track = NewRect("Track", bottom);
    track.SetAnchors({0, 0}, {1, 0});
    track.SetPivot({0.5f, 0});
    track.SetSizeDelta({0, TrackHeight});
    auto& trackFace = track.Owner().AddComponent<engine::UiImage>();
    trackFace.SetSprite(theme.Rounded(int(TrackHeight / 2)));
    trackFace.SetType(engine::UiImage::Type::Sliced);
    trackFace.SetColour(theme.colours.raisedHigh);
    auto& fill = NewRect("Played", track);
    // Starts with no width; ShowVideoTime widens the bar by moving its anchors alone.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetSizeDelta({0, 0});
    auto& fillFace = fill.Owner().AddComponent<engine::UiImage>();
    fillFace.SetSprite(theme.Rounded(int(TrackHeight / 2)));
    fillFace.SetType(engine::UiImage::Type::Sliced);
    fillFace.SetColour(theme.colours.accent);
    videoFill_ = engine::Handle<engine::RectTransform>(fill);

    if (toast_)
        toast_->Owner().SetAsLastSibling();
    // Draws the first state at once instead of a frame later. It must follow the label and bar
    // handles, and a video of length 0 ends right here.
    AdvanceVideo(0);
}

void StandInSheetView::AdvanceVideo(float seconds)
{
    videoElapsed_ += seconds;
    // The flag lets `ended` be raised only once per video. With 15 seconds to play, a step from
    // 14.99 to 15.01 ends it. The display is brought up to date before the callback, which may
    // close the video, and nothing is touched after it.
    if (!videoEnded_ && videoElapsed_ >= videoSeconds_)
    {
        videoEnded_ = true;
        ShowVideoTime();
        if (videoEvents_.ended)
            videoEvents_.ended();
        return;
    }
    ShowVideoTime();
}

void StandInSheetView::ShowVideoTime()
{
    // A video without length counts as fully played, which avoids dividing by zero. After 6 of 15
    // seconds this gives 0.4, and time running on past the end stays at 1.
    const float progress = videoSeconds_ > 0 ? std::min(1.0f, videoElapsed_ / videoSeconds_) : 1.0f;
    // The bar fills from the reading edge.
    if (auto* fill = videoFill_.Get())
    {
        // At 0.4 the bar covers 0.6 to 1 of the track in a right-to-left language and 0 to 0.4
        // otherwise.
        if (RightToLeft())
            fill->SetAnchors({1 - progress, 0}, {1, 1});
        else
            fill->SetAnchors({0, 0}, {progress, 1});
    }
    // Rounded up, so 8.8 seconds left reads as 9 and the count does not reach 0 before the video
    // has ended.
    const int secondsLeft = videoEnded_ ? 0 : static_cast<int>(std::ceil(videoSeconds_ - videoElapsed_));
    // The text is formatted and set only when the whole second changes, though the bar moves on
    // each call.
    if (secondsLeft != shownSecondsLeft_)
    {
        shownSecondsLeft_ = secondsLeft;
        if (auto* label = videoTime_.Get())
        {
            if (videoEnded_)
                label->SetText(UiString("__StandInVideoEnded", "Reward earned. You can close the advert."));
            else
            {
                label->SetText(FormatUiString(UiString("__StandInVideoTimeLeft", "Reward in {0} s"),
                                              {std::to_string(secondsLeft)}));
            }
        }
    }
    // Asked for on each call, as the bar may have moved even when the text has not.
    engine::Redraw::Request();
}

void StandInSheetView::CloseVideo()
{
    if (!video_)
        return;
    engine::GameObject::Destroy(*video_);
    // The handles are emptied before the callback, so Update stops advancing and a `closed`
    // callback can start another video. That is also why the callback is moved out before the
    // events are reset. It is called whether or not the video had ended.
    video_ = {};
    videoFill_ = {};
    videoTime_ = {};
    auto closed = std::move(videoEvents_.closed);
    videoEvents_ = {};
    if (closed)
        closed();
}

void StandInSheetView::Update()
{
    // As on a phone's advert player, the back key does not close a video: only its close button does.
    if (video_)
    {
        // Unscaled time keeps the countdown in real seconds whatever the time scale. While a video
        // is up, the sheet beneath gets no Escape key either.
        AdvanceVideo(engine::Time::UnscaledDeltaTime());
        return;
    }
    if (asking_ && engine::Input::KeyPressed(engine::Key::Escape))
        Cancel();
}

} // namespace quillmere
