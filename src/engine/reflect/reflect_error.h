#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine
{

// A JSON text or value that cannot be read into the requested type. The message says what is wrong and
// where inside the document ("at Blocks[2].Commands[0].duration"); the caller adds the file name.
class ReadError : public std::exception
{
public:
    explicit ReadError(std::string message);

    const char* what() const noexcept override { return full_.c_str(); }
    const std::string& Message() const { return message_; }
    // The location inside the document, outermost first; empty at the top level.
    const std::string& Path() const { return path_; }

    // Called while the error travels outwards through nested objects and lists.
    void PrependKey(std::string_view key);
    void PrependIndex(std::size_t index);

private:
    void Compose();

    std::string message_;
    std::string path_;
    std::string full_;
};

// A value that cannot be written, such as one whose converter reads only.
class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
