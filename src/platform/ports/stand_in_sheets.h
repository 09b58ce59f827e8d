#pragma once

#include <functional>
#include <string>

namespace quillmere
{

// What a stand-in service asks the reader: a title, a message and the two captions. The title is shown
// marked as a stand-in, so that nobody mistakes the sheet for the real service.
struct StandInSheet
{
    std::string title;
    std::string message;
    std::string acceptCaption;
    std::string cancelCaption;
};

// A stand-in advert video: it plays for `seconds` of unscaled time and can be closed at any moment. The title
// is shown marked as a stand-in.
struct StandInVideo
{
    std::string title;
    std::string message;
    float seconds = 5;
};

// What a stand-in video tells its service, each at most once and on the main thread: `ended` when it has
// played to its end, then `closed` when the reader closes it (also without `ended`, when closed early).
struct StandInVideoEvents
{
    std::function<void()> ended;
    std::function<void()> closed;
};

// Where the stand-ins of the outside services ask the reader something, play adverts and show toasts. The app
// connects the drawn sheet through engine::Port<StandInSheets>; tests and journeys connect a scripted one.
// With nothing connected, every question is answered "cancel" and every video closes at once, with a warning.
class StandInSheets
{
public:
    virtual ~StandInSheets() = default;
    // Shows the sheet; `answer` is called once, on the main thread, with true when the reader accepts.
    virtual void Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer) = 0;
    virtual void Toast(const std::string& line) = 0;
    // Plays the video over everything else.
    virtual void PlayVideo(const StandInVideo& video, StandInVideoEvents events) = 0;
};

} // namespace quillmere
