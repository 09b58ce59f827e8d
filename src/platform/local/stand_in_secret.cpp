/*
 * Derives repeatable ids by hashing one random secret together with a purpose text. Derive asks
 * Secret for the value, which comes from memory, then from the file, and is otherwise made and
 * written. Only the secret reaches the disk; derived values are computed again on each call.
 */
#include "platform/local/stand_in_secret.h"

#include "engine/base/log.h"
#include "engine/io/files.h"

#include <array>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace quillmere
{
namespace
{
// The high half of a byte comes first, so 0xA7 gives "a7" and the text has twice as many
// characters as there are bytes.
std::string Hex(const unsigned char* bytes, std::size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

bool IsSecretText(const std::string& text)
{
    // Must match what Hex writes for 32 bytes: even a trailing newline makes 65 characters, and
    // the stored text is then replaced by a new secret.
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}
} // namespace

StandInSecret::StandInSecret(const std::filesystem::path& dataFolder) : path_(dataFolder / "stand-in-secret")
{
}

const std::string& StandInSecret::Secret()
{
    if (secret_)
        return *secret_;
    if (auto stored = engine::Files::ReadAll(path_); stored && IsSecretText(*stored))
        return *(secret_ = *stored);

    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        engine::Log::Warning("[StandInSecret] The system's random source failed.");
    secret_ = Hex(bytes.data(), bytes.size());
    auto status = engine::Files::MakeFolders(path_.parent_path());
    if (status)
        status = engine::Files::WriteAtomic(path_, *secret_);
    std::error_code ignored;
    if (status)
        std::filesystem::permissions(
            path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    else
        engine::Log::Warning("[StandInSecret] " + status.Error() + "; made-up ids last for this run only.");
    return *secret_;
}

std::string StandInSecret::Derive(std::string_view purpose)
{
    // Changing the separator, the order or the hash would change each derived id, even with the
    // same stored secret.
    std::string input = Secret() + ":" + std::string(purpose);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(input.data(), input.size(), digest.data(), &length, EVP_sha256(), nullptr);
    // The buffer has room for the largest digest; SHA-256 fills 32 bytes, so length, not the
    // buffer's size, gives the 64 digits.
    return Hex(digest.data(), length);
}

} // namespace quillmere
