/*
 * Answers sheets and videos at once, with no drawing: the request is recorded, NextAnswer picks
 * the answer, the outcome is logged and the callbacks run before Ask or PlayVideo returns. Toasts
 * are recorded and logged, and use up no answer.
 */
#include "platform/local/scripted_sheets.h"

#include "engine/base/log.h"

namespace quillmere
{

bool ScriptedSheets::NextAnswer(const std::string& title, const std::string& cancelCaption)
{
    if (!answers_.empty())
    {
        // The answer leaves the queue before any callback runs, so a callback that asks again gets
        // the next one. With true queued and a default of false, two asks give true, then false.
        const bool accept = answers_.front();
        answers_.pop_front();
        return accept;
    }
    if (defaultAnswer_)
        return *defaultAnswer_;
    engine::Log::Warning("[ScriptedSheets] No answer is scripted for \"" + title + "\"; answering \"" +
                         cancelCaption + "\".");
    return false;
}

void ScriptedSheets::Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer)
{
    asked_.push_back(sheet);
    const bool accept = NextAnswer(sheet.title, sheet.cancelCaption);
    engine::Log::Info("[ScriptedSheets] \"" + sheet.title +
                      "\": " + (accept ? sheet.acceptCaption : sheet.cancelCaption));
    answer(accept);
}

void ScriptedSheets::PlayVideo(const StandInVideo& video, StandInVideoEvents events)
{
    played_.push_back(video);
    const bool watched = NextAnswer(video.title, "Close");
    engine::Log::Info("[ScriptedSheets] \"" + video.title +
                      "\": " + (watched ? "watched to the end" : "closed early"));
    // Either callback may be unset; when both are set, ended comes before closed.
    if (watched && events.ended)
        events.ended();
    if (events.closed)
        events.closed();
}

void ScriptedSheets::Toast(const std::string& line)
{
    toasts_.push_back(line);
    engine::Log::Info("[ScriptedSheets] Toast: " + line);
}

} // namespace quillmere
