#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace quillmere::pack
{

// The one fault that stops a packing run: the file it lies in and what is wrong, as one line.
class PackError : public std::runtime_error
{
public:
    PackError(const std::filesystem::path& file, const std::string& fault)
        : std::runtime_error(file.string() + ": " + fault)
    {
    }
};

} // namespace quillmere::pack
