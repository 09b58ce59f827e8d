// A story localisation table from hostile text: the reader gives rows of cells for anything, and a cell
// written back with the table's escaping reads again as one cell with its line breaks written as "\n".
#include "engine/base/log.h"
#include "flowchart/runtime/text/csv_support.h"
#include "flowchart/runtime/text/custom_tag.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static auto quiet = (engine::Log::SetEnabled(false), 0);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& row : verdel::CSVSupport::Parse(text))
        for (const std::string& cell : row)
        {
            const std::string shown = verdel::CSVSupport::UnescapeLineBreaks(cell);
            if (shown.empty() || shown.find('\r') != std::string::npos)
                continue;
            const auto again = verdel::CSVSupport::Parse(verdel::CSVSupport::Escape(shown));
            if (again.size() != 1 || again[0].size() != 1 ||
                again[0][0] != verdel::ReplaceAll(shown, "\n", "\\n"))
                __builtin_trap();
        }
    return 0;
}
