#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verdel
{

// The cells of the story localisation table: comma-separated, a cell holding a comma, a double quote or a
// line feed enclosed in double quotes with inner quotes doubled, line breaks inside a text written as
// backslash-n. Records end at a line feed or a carriage return and line feed.
struct CSVSupport
{
    static constexpr const char* QUOTE = "\"";
    static constexpr const char* ESCAPED_QUOTE = "\"\"";
    static constexpr const char* CHARACTERS_THAT_MUST_BE_QUOTED = ",\"\n";

    static std::string Escape(std::string_view text);
    // For a cell as written in the file (still quoted).
    static std::string Unescape(std::string_view text);
    // Backslash-n to a line break: all that is left to undo in a cell the reader has already unquoted.
    static std::string UnescapeLineBreaks(std::string_view text);

    // Rows of cells, each cell unquoted once. Empty lines give no row. Never fails: a stray quote is text.
    static std::vector<std::vector<std::string>> Parse(std::string_view table);
};

} // namespace verdel
