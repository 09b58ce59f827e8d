/*
 * Random values and SHA-256 digests from OpenSSL, as hexadecimal text or bounded numbers. A
 * failure in the library is thrown, never returned as a value.
 */
#include "secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace quillmere::services
{
namespace
{
std::string Hex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
    {
        // High half first: 0xa3 becomes "a3".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}
} // namespace

std::string RandomHex(int bytes)
{
    // The text is twice as long as the count: 16 bytes give 32 digits.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
    if (RAND_bytes(buffer.data(), bytes) != 1)
        throw std::runtime_error("No random bytes");
    return Hex(buffer.data(), buffer.size());
}

// The limit is a divisor, so it must not be 0.
std::uint32_t RandomBelow(std::uint32_t limit)
{
    // Rejection keeps the draw uniform.
    const std::uint32_t ceiling = UINT32_MAX - UINT32_MAX % limit;
    std::uint32_t value;
    // For limit 10 the ceiling is 4294967290; the six values from there up are drawn again, as
    // they would favour 0 to 5.
    do
    {
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1)
            throw std::runtime_error("No random bytes");
    } while (value >= ceiling);
    return value % limit;
}

std::string Sha256Hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("No SHA-256");
    return Hex(digest, size);
}

} // namespace quillmere::services
