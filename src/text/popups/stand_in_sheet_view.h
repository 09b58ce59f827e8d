#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "platform/ports/stand_in_sheets.h"

#include <deque>
#include <functional>
#include <utility>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class I18NText;

namespace widgets
{
class Fader;
class Toast;
} // namespace widgets

// The drawn stand-ins of outside services: a bottom sheet under a ribbon that marks it a stand-in, with the
// service's title, message and the two answers, and the toast line. Questions asked while one shows wait
// their turn. The back key answers "cancel". An advert video plays on a full-screen video screen over
// everything, with its time running on a bar and a close button that works at any moment (the back key
// does not close it). Serves StandInSheets while it lives.
class StandInSheetView : public engine::Component, public StandInSheets
{
public:
    static StandInSheetView& Create(int sortOrder = 950);

    void Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer) override;
    void Toast(const std::string& line) override;
    void PlayVideo(const StandInVideo& video, StandInVideoEvents events) override;

    bool IsAsking() const { return asking_; }
    bool IsPlayingVideo() const { return static_cast<bool>(video_); }
    widgets::Toast* ToastView() const { return toast_.Get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void ShowNext();
    void Answer(bool accepted);
    void Accept() { Answer(true); }
    void Cancel() { Answer(false); }
    void AdvanceVideo(float seconds);
    void ShowVideoTime();
    void CloseVideo();

    std::deque<std::pair<StandInSheet, std::function<void(bool)>>> waiting_;
    bool asking_ = false;
    engine::Handle<engine::GameObject> sheet_;
    engine::Handle<widgets::Toast> toast_;

    engine::Handle<engine::GameObject> video_;
    engine::Handle<engine::RectTransform> videoFill_;
    engine::Handle<I18NText> videoTime_;
    StandInVideoEvents videoEvents_;
    float videoSeconds_ = 0;
    float videoElapsed_ = 0;
    bool videoEnded_ = false;
    int shownSecondsLeft_ = -1;
};

} // namespace quillmere
