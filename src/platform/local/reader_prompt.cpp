#include "platform/local/reader_prompt.h"

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/port.h"

#include <memory>

namespace quillmere
{

void AskReader(StandInSheet sheet, std::function<void(bool accepted)> answer)
{
    sheet.title += " (stand-in)";
    auto* presenter = engine::Port<StandInSheets>::Get();
    if (!presenter)
    {
        engine::Log::Warning("[StandIn] No sheet presenter is connected; answering \"" + sheet.cancelCaption +
                             "\" to \"" + sheet.title + "\".");
        engine::MainThread::Post([answer = std::move(answer)] { answer(false); });
        return;
    }
    auto answered = std::make_shared<bool>(false);
    auto title = sheet.title;
    presenter->Ask(sheet,
                   [answered, title, answer = std::move(answer)](bool accepted)
                   {
                       if (*answered)
                       {
                           engine::Log::Warning("[StandIn] A second answer to \"" + title +
                                                "\" was ignored.");
                           return;
                       }
                       *answered = true;
                       engine::MainThread::Post([answer, accepted] { answer(accepted); });
                   });
}

void ToastReader(const std::string& line)
{
    if (auto* presenter = engine::Port<StandInSheets>::Get())
        presenter->Toast(line);
    else
        engine::Log::Warning("[StandIn] No sheet presenter is connected; toast: " + line);
}

void AfterFrames(int frames, std::function<void()> work)
{
    if (frames <= 1)
    {
        engine::MainThread::Post(std::move(work));
        return;
    }
    engine::MainThread::Post([frames, work = std::move(work)]() mutable
                             { AfterFrames(frames - 1, std::move(work)); });
}

} // namespace quillmere
