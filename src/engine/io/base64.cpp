#include "engine/io/base64.h"

#include <cctype>
#include <openssl/evp.h>

namespace engine
{

std::string Base64::Encode(std::string_view bytes)
{
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    auto written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

IoResult<std::string> Base64::Decode(std::string_view text)
{
    using Result = IoResult<std::string>;
    if (text.size() % 4 != 0)
        return Result::Failure("Base64 text has a length that is not a multiple of 4");
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '=')
        {
            ++padding;
            continue;
        }
        bool inAlphabet = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
        if (!inAlphabet || padding > 0)
            return Result::Failure("Base64 text has a bad character at " + std::to_string(i));
    }
    if (padding > 2)
        return Result::Failure("Base64 text has too much padding");
    std::string out(text.size() / 4 * 3, '\0');
    auto written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return Result::Failure("Base64 text cannot be decoded");
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

} // namespace engine
