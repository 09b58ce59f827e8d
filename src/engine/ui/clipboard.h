#pragma once

#include <string>

namespace engine
{

// The system clipboard's text (UTF-8). With no video device (tests, journeys) it is a clipboard of the
// process.
class Clipboard
{
public:
    static std::string Text();
    static void SetText(const std::string& utf8);
};

} // namespace engine
