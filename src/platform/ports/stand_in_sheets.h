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

// Where the stand-ins of the outside services ask the reader something and show toasts. The app connects
// the drawn sheet through engine::Port<StandInSheets>; tests and journeys connect a scripted one. With
// nothing connected, every question is answered "cancel" with a warning.
class StandInSheets
{
public:
    virtual ~StandInSheets() = default;
    // Shows the sheet; `answer` is called once, on the main thread, with true when the reader accepts.
    virtual void Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer) = 0;
    virtual void Toast(const std::string& line) = 0;
};

} // namespace quillmere
