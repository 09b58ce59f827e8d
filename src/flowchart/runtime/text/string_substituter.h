#pragma once

#include <string>
#include <vector>

namespace verdel
{

// Edits a text in place; answers whether it changed anything.
class ISubstitutionHandler
{
public:
    virtual ~ISubstitutionHandler() = default;
    virtual bool SubstituteStrings(std::string& text) = 0;
};

// Runs every registered handler over a text, pass after pass, until a pass changes nothing or the
// recursion depth is reached, so that a replacement may itself hold references that the next pass resolves.
class StringSubstituter
{
public:
    explicit StringSubstituter(int recursionDepth = 5) : recursionDepth_(recursionDepth) {}

    // Process-wide, in registration order; a handler is listed once.
    static void RegisterHandler(ISubstitutionHandler& handler);
    static void UnregisterHandler(ISubstitutionHandler& handler);
    static const std::vector<ISubstitutionHandler*>& Handlers();

    std::string SubstituteStrings(const std::string& text);
    bool SubstituteStrings(std::string& text);

private:
    std::string builder_;
    int recursionDepth_;
};

} // namespace verdel
