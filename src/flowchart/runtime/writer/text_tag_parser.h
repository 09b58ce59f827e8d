#pragma once

#include "flowchart/runtime/writer/writer_listener.h"

#include <string>
#include <string_view>
#include <vector>

namespace verdel
{

// Splits a line into words and the writer's brace tags ("{w=0.5}", "{b}", ...). Unknown tags are dropped
// with a warning; text right after a clearing tag loses its leading white space.
struct TextTagParser
{
    static std::vector<TextTagToken> Tokenize(std::string_view text);
    static std::string GetTagHelp();
};

} // namespace verdel
