/*
 * Holds the single instance of each event behind the signal structs. Each accessor keeps its event
 * as a function-local static, built on first use, so subscribing works even during the static
 * initialisation of another source file.
 */
#include "flowchart/runtime/signals.h"

namespace verdel
{

engine::Event<Block&>& BlockSignals::OnBlockStart()
{
    static engine::Event<Block&> event;
    return event;
}
engine::Event<Block&>& BlockSignals::OnBlockEnd()
{
    static engine::Event<Block&> event;
    return event;
}
engine::Event<Block&, Command&, int, int>& BlockSignals::OnCommandExecute()
{
    static engine::Event<Block&, Command&, int, int> event;
    return event;
}
engine::Event<engine::Component&>& MenuSignals::OnMenuStart()
{
    static engine::Event<engine::Component&> event;
    return event;
}
engine::Event<engine::Component&>& MenuSignals::OnMenuEnd()
{
    static engine::Event<engine::Component&> event;
    return event;
}

} // namespace verdel
