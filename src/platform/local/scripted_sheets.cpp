#include "platform/local/scripted_sheets.h"

#include "engine/base/log.h"

namespace quillmere
{

void ScriptedSheets::Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer)
{
    asked_.push_back(sheet);
    bool accept = false;
    if (!answers_.empty())
    {
        accept = answers_.front();
        answers_.pop_front();
    }
    else if (defaultAnswer_)
        accept = *defaultAnswer_;
    else
        engine::Log::Warning("[ScriptedSheets] No answer is scripted for \"" + sheet.title +
                             "\"; answering \"" + sheet.cancelCaption + "\".");
    engine::Log::Info("[ScriptedSheets] \"" + sheet.title +
                      "\": " + (accept ? sheet.acceptCaption : sheet.cancelCaption));
    answer(accept);
}

void ScriptedSheets::Toast(const std::string& line)
{
    toasts_.push_back(line);
    engine::Log::Info("[ScriptedSheets] Toast: " + line);
}

} // namespace quillmere
