#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace quillmere::pack
{

// The one fault that stops a packing run: the file it lies in and what is wrong, as one line (line breaks
// in a library's message become spaces).
class PackError : public std::runtime_error
{
public:
    PackError(const std::filesystem::path& file, const std::string& fault)
        : std::runtime_error(file.string() + ": " + OneLine(fault))
    {
    }

private:
    static std::string OneLine(const std::string& text)
    {
        std::string line;
        for (char c : text)
        {
            const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
            if (space && (line.empty() || line.back() == ' '))
                continue;
            line += space ? ' ' : c;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        return line;
    }
};

} // namespace quillmere::pack
