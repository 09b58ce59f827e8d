#include "engine/io/gzip.h"

#include <zlib.h>

namespace engine
{
namespace
{
constexpr int GzipWindowBits = 15 + 16;
}

std::string Gzip::Compress(std::string_view bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

IoResult<std::string> Gzip::Decompress(std::string_view bytes)
{
    using Result = IoResult<std::string>;
    if (bytes.empty())
        return Result::Failure("gzip data is empty");
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        return Result::Failure("gzip: cannot start the decoder");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[65536];
    int code = Z_OK;
    for (;;)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        if (code == Z_STREAM_END)
        {
            if (stream.avail_in == 0)
                break;
            inflateReset(&stream);
            continue;
        }
        if (code != Z_OK || (stream.avail_in == 0 && stream.avail_out != 0))
            break;
    }
    std::string message = stream.msg ? stream.msg : "the data ends early";
    inflateEnd(&stream);
    if (code != Z_STREAM_END)
        return Result::Failure("gzip data is damaged: " + message);
    return out;
}

} // namespace engine
