/*
 * Opens media for FFmpeg either from bytes held in memory or from a file path or web address.
 * FromBytes gives FFmpeg a reader over the string, while FromSource lets it read for itself, with
 * the protocols limited to the kind of source. Both open the container, then probe its streams,
 * and hand over an input only when both steps succeed. On failure the half-built input goes out of
 * scope and its destructor frees what is left.
 */
#include "engine/media/av_input.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <openssl/x509.h>

extern "C"
{
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace engine::detail
{

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void QuietAvLog()
{
    static bool done = [] { return av_log_set_level(AV_LOG_QUIET), true; }();
    (void)done;
}

// The I/O context keeps a raw pointer to this object, so it lives on the heap and must stay until
// the container is closed.
struct AvInput::Memory
{
    std::string bytes;
    std::int64_t position = 0;
    AVIOContext* io = nullptr;

    static int Read(void* opaque, std::uint8_t* buffer, int size)
    {
        auto* self = static_cast<Memory*>(opaque);
        auto left = static_cast<std::int64_t>(self->bytes.size()) - self->position;
        if (left <= 0)
            return AVERROR_EOF;
        // 20000 bytes read in pieces of 16384 come as 16384, then 3616, then AVERROR_EOF.
        int count = static_cast<int>(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, self->bytes.data() + self->position, static_cast<std::size_t>(count));
        self->position += count;
        return count;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* self = static_cast<Memory*>(opaque);
        auto size = static_cast<std::int64_t>(self->bytes.size());
        // FFmpeg asks for the total size this way; the position must not move.
        if (whence & AVSEEK_SIZE)
            return size;
        std::int64_t base = 0;
        switch (whence & ~AVSEEK_FORCE)
        {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = self->position;
            break;
        case SEEK_END:
            base = size;
            break;
        default:
            return -1;
        }
        // The end itself is a valid position; the next Read there reports the end.
        if (base + offset < 0 || base + offset > size)
            return -1;
        self->position = base + offset;
        return self->position;
    }
};

AvInput::~AvInput()
{
    // The container goes first, as it still refers to the I/O context; with custom I/O, closing it
    // leaves that context to us.
    if (format_)
        avformat_close_input(&format_);
    if (memory_ && memory_->io)
    {
        // FFmpeg may have replaced the buffer it was given, so the one to free is the context's
        // present one.
        av_freep(static_cast<void*>(&memory_->io->buffer));
        avio_context_free(&memory_->io);
    }
}

std::unique_ptr<AvInput> AvInput::FromBytes(std::string bytes, std::string& error)
{
    QuietAvLog();
    std::unique_ptr<AvInput> input(new AvInput());
    input->memory_ = std::make_unique<Memory>();
    input->memory_->bytes = std::move(bytes);
    constexpr int bufferSize = 16 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(bufferSize));
    input->memory_->io = avio_alloc_context(buffer, bufferSize, 0, input->memory_.get(), &Memory::Read,
                                            nullptr, &Memory::Seek);
    input->format_ = avformat_alloc_context();
    input->format_->pb = input->memory_->io;
    input->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (int result = avformat_open_input(&input->format_, nullptr, nullptr, nullptr); result < 0)
    {
        error = AvError(result); // avformat_open_input frees the context on failure
        return nullptr;
    }
    if (int result = avformat_find_stream_info(input->format_, nullptr); result < 0)
    {
        error = AvError(result);
        return nullptr;
    }
    return input;
}

namespace
{
int Interrupted(void* opaque)
{
    return static_cast<const std::atomic<bool>*>(opaque)->load() ? 1 : 0;
}

bool IsAddress(const std::string& source)
{
    return source.starts_with("http://") || source.starts_with("https://");
}
} // namespace

std::unique_ptr<AvInput> AvInput::FromSource(const std::string& source, const std::atomic<bool>* cancel,
                                             std::string& error)
{
    QuietAvLog();
    if (!IsAddress(source) && !std::filesystem::is_regular_file(source))
    {
        error = "no such file";
        return nullptr;
    }
    std::unique_ptr<AvInput> input(new AvInput());
    input->format_ = avformat_alloc_context();
    // Set before opening, so that a slow connection can be broken off too.
    if (cancel)
        input->format_->interrupt_callback = {&Interrupted, const_cast<std::atomic<bool>*>(cancel)};
    AVDictionary* options = nullptr;
    if (IsAddress(source))
    {
        // Only the protocols that serve a video; a remote playlist may not reach local files.
        av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp", 0);
        av_dict_set(&options, "tls_verify", "1", 0);
        // The environment variable that OpenSSL reads wins over its built-in path; without an
        // existing file the option is left unset.
        const char* bundle = std::getenv(X509_get_default_cert_file_env());
        if (!bundle)
            bundle = X509_get_default_cert_file();
        if (bundle && std::filesystem::exists(bundle))
            av_dict_set(&options, "ca_file", bundle, 0);
        // In microseconds: 15 seconds.
        av_dict_set(&options, "rw_timeout", "15000000", 0);
    }
    else
        av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avformat_open_input(&input->format_, source.c_str(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, which is ours to free either
    // way.
    av_dict_free(&options);
    if (result < 0)
    {
        error = AvError(result);
        return nullptr;
    }
    if (result = avformat_find_stream_info(input->format_, nullptr); result < 0)
    {
        error = AvError(result);
        return nullptr;
    }
    return input;
}

} // namespace engine::detail
