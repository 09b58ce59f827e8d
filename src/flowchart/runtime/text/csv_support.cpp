/*
 * Turns text into table cells and tables into rows of cells. Writing goes through Escape, one cell
 * at a time, while reading hands the whole table to libcsv, whose callbacks fill a Rows value with
 * finished rows and the row still being built.
 */
#include "flowchart/runtime/text/csv_support.h"

#include "flowchart/runtime/text/custom_tag.h"

#include <csv.h>

namespace verdel
{

std::string CSVSupport::Escape(std::string_view text)
{
    std::string result = ReplaceAll(std::string(text), "\n", "\\n");
    result = ReplaceAll(std::move(result), QUOTE, ESCAPED_QUOTE);
    // Line feeds are gone by now, so only a comma or a double quote leads to enclosing: a "b"
    // becomes "a ""b""".
    if (result.find_first_of(CHARACTERS_THAT_MUST_BE_QUOTED) != std::string::npos)
        result = QUOTE + result + QUOTE;
    return result;
}

std::string CSVSupport::UnescapeLineBreaks(std::string_view text)
{
    return ReplaceAll(std::string(text), "\\n", "\n");
}

std::string CSVSupport::Unescape(std::string_view text)
{
    std::string result = UnescapeLineBreaks(text);
    // The size check keeps a lone quote from counting as both ends.
    if (result.size() >= 2 && result.front() == '"' && result.back() == '"')
    {
        result = result.substr(1, result.size() - 2);
        result = ReplaceAll(std::move(result), ESCAPED_QUOTE, QUOTE);
    }
    return result;
}

namespace
{
struct Rows
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
};

void OnCell(void* cell, std::size_t length, void* data)
{
    auto& rows = *static_cast<Rows*>(data);
    rows.row.emplace_back(cell ? static_cast<const char*>(cell) : "", cell ? length : 0);
}

void OnRecord(int, void* data)
{
    auto& rows = *static_cast<Rows*>(data);
    rows.rows.push_back(std::move(rows.row));
    rows.row.clear();
}

// Spaces around a cell belong to its text.
int NoSpace(unsigned char)
{
    return 0;
}
} // namespace

std::vector<std::vector<std::string>> CSVSupport::Parse(std::string_view table)
{
    csv_parser parser;
    Rows rows;
    if (csv_init(&parser, 0) != 0)
        return {};
    csv_set_space_func(&parser, NoSpace);
    csv_parse(&parser, table.data(), table.size(), OnCell, OnRecord, &rows);
    // Delivers the last cell and row when the table has no final line end; without it they would
    // be lost.
    csv_fini(&parser, OnCell, OnRecord, &rows);
    csv_free(&parser);
    return std::move(rows.rows);
}

} // namespace verdel
