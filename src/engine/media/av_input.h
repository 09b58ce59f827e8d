#pragma once

// The media folder's own FFmpeg plumbing, shared by its .cpp files; not for use outside this folder.

#include <atomic>
#include <memory>
#include <string>

struct AVFormatContext;

namespace engine::detail
{

std::string AvError(int code);
// FFmpeg's own console lines are switched off: failures reach the engine log through our messages.
void QuietAvLog();

// An opened container: bytes in memory, a file path or an http(s) address (certificates are verified).
class AvInput
{
public:
    ~AvInput();
    AvInput(const AvInput&) = delete;
    AvInput& operator=(const AvInput&) = delete;

    // Null with `error` set when the data cannot be opened as media.
    static std::unique_ptr<AvInput> FromBytes(std::string bytes, std::string& error);
    // `cancel`, when given, breaks off blocking reads once it reads true; it must outlive the input.
    static std::unique_ptr<AvInput> FromSource(const std::string& source, const std::atomic<bool>* cancel,
                                               std::string& error);

    AVFormatContext* Format() const { return format_; }

private:
    AvInput() = default;
    struct Memory;
    std::unique_ptr<Memory> memory_;
    AVFormatContext* format_ = nullptr;
};

} // namespace engine::detail
