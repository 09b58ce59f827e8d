#pragma once

#include "text/engine/text_segment.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere
{

// Turns a label's text with brace markup ("{b}bold{/b}", "{color=#ff0000}red{/color}", "\{" for a literal
// brace) into segments of plain text, each with the tags open where it was taken. Lines are split at "\n"
// and "\r\n"; open tags carry over from line to line. A line also splits before its first Devanagari or
// Bengali letter that follows other text, so that such a run is shaped on its own. Nothing in the text is
// an error: a closing tag that matches nothing, a construct cut off by the end of a line and malformed
// UTF-8 are shown as text. Main thread only.
class RichTextParser
{
public:
    using Processor = std::function<void(const FormattingTag&, TextSegment&)>;

    // Empty text gives one empty segment without tags. Every call parses anew (processors run again).
    static std::vector<TextSegment> Parse(std::string_view text, bool richText);
    static std::vector<TextSegment> Parse(std::span<const std::string> lines, bool richText);

    // A processor runs on each segment that carries a tag of its name (matched exactly, so register lower-
    // case names); it may change the segment's text and add tags. The first registration of a name wins;
    // a later one is refused with an error line.
    static void RegisterRichTextProcessor(const std::string& tag, Processor processor);
    // Forgets every processor (tests).
    static void ClearProcessors();
};

} // namespace quillmere
