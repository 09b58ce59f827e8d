/*
 * Keeps the process-wide list of substitution handlers and runs them over a text in passes.
 * Handlers edit the same string in turn, so a later one sees what an earlier one wrote. The list
 * holds bare pointers, so a handler must be unregistered before it is destroyed.
 */
#include "flowchart/runtime/text/string_substituter.h"

#include "engine/base/log.h"

#include <algorithm>

namespace verdel
{

namespace
{
std::vector<ISubstitutionHandler*>& List()
{
    // Built on first use, so a handler registered during static initialisation still finds a
    // constructed list.
    static std::vector<ISubstitutionHandler*> handlers;
    return handlers;
}
} // namespace

void StringSubstituter::RegisterHandler(ISubstitutionHandler& handler)
{
    engine::Log::Info("characterNameText RegisterHandler");
    auto& list = List();
    if (std::find(list.begin(), list.end(), &handler) == list.end())
        list.push_back(&handler);
}

void StringSubstituter::UnregisterHandler(ISubstitutionHandler& handler)
{
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), &handler), list.end());
}

const std::vector<ISubstitutionHandler*>& StringSubstituter::Handlers()
{
    return List();
}

std::string StringSubstituter::SubstituteStrings(const std::string& text)
{
    builder_ = text;
    if (SubstituteStrings(builder_))
        return builder_;
    return text;
}

bool StringSubstituter::SubstituteStrings(std::string& text)
{
    bool changedAny = false;
    for (int pass = 1; pass <= recursionDepth_; ++pass)
    {
        bool changed = false;
        // A handler may unregister another while it runs: walk a copy.
        const std::vector<ISubstitutionHandler*> handlers = List();
        // The look-up in the live list skips a handler that was unregistered during this pass; one
        // registered meanwhile waits for the next pass.
        for (ISubstitutionHandler* handler : handlers)
            if (std::find(List().begin(), List().end(), handler) != List().end())
                changed |= handler->SubstituteStrings(text);
        changedAny |= changed;
        if (!changed)
            break;
    }
    return changedAny;
}

} // namespace verdel
