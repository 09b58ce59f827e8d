/*
 * Passes prompts, videos and toasts to the connected sheet presenter and brings the replies back
 * through the main thread's queue. Replies are posted, not called directly, so a presenter that
 * answers inside Ask cannot run the caller's code before AskReader returns. The presenter is
 * looked up on each call, so one connected later serves the calls that follow. The delay helpers
 * use the same queue and post themselves again until their time comes.
 */
#include "platform/local/reader_prompt.h"

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/port.h"
#include "engine/base/time.h"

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
    // The flag lives on the heap because a std::function can be copied, and its copies must agree
    // on whether an answer came.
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

void PlayForReader(StandInVideo video, StandInVideoEvents events)
{
    video.title += " (stand-in)";
    auto* presenter = engine::Port<StandInSheets>::Get();
    if (!presenter)
    {
        engine::Log::Warning("[StandIn] No sheet presenter is connected; \"" + video.title +
                             "\" closes unwatched.");
        // Only `closed` is called here, never `ended`, so the caller does not take the video as
        // watched.
        engine::MainThread::Post(
            [closed = std::move(events.closed)]
            {
                if (closed)
                    closed();
            });
        return;
    }
    struct State
    {
        bool ended = false;
        bool closed = false;
    };
    // Both callbacks share this state. Two ends and a close pass on one of each; a close followed
    // by an end passes on the close alone.
    auto state = std::make_shared<State>();
    auto title = video.title;
    StandInVideoEvents guarded{
        [state, title, ended = std::move(events.ended)]
        {
            if (state->ended || state->closed)
            {
                engine::Log::Warning("[StandIn] A late or second end of \"" + title + "\" was ignored.");
                return;
            }
            state->ended = true;
            if (ended)
                engine::MainThread::Post(ended);
        },
        [state, title, closed = std::move(events.closed)]
        {
            if (state->closed)
            {
                engine::Log::Warning("[StandIn] A second close of \"" + title + "\" was ignored.");
                return;
            }
            state->closed = true;
            if (closed)
                engine::MainThread::Post(closed);
        }};
    presenter->PlayVideo(video, std::move(guarded));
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
    // Zero and negative counts are treated as 1, so `work` never runs inside this call. A count of
    // 3 is posted again as 2 and then 1, and `work` runs in the third frame.
    if (frames <= 1)
    {
        engine::MainThread::Post(std::move(work));
        return;
    }
    engine::MainThread::Post([frames, work = std::move(work)]() mutable
                             { AfterFrames(frames - 1, std::move(work)); });
}

namespace
{
// Tests the clock once per posted turn and posts itself again until `due`. The first test is
// posted too, so a time already past still waits for a later frame.
void RunWhenDue(double due, std::function<void()> work)
{
    engine::MainThread::Post(
        [due, work = std::move(work)]() mutable
        {
            if (engine::Time::UnscaledTime() >= due)
                work();
            else
                RunWhenDue(due, std::move(work));
        });
}
} // namespace

void AfterSeconds(float seconds, std::function<void()> work)
{
    // The due time is fixed once, so waiting turns add no drift: 1.5 seconds asked for at 10.0 is
    // due at 11.5.
    RunWhenDue(engine::Time::UnscaledTime() + seconds, std::move(work));
}

} // namespace quillmere
