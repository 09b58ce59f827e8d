#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere
{

// The stand-ins' made-up tokens and ids are derived from one random secret kept in the data folder (owner
// read and write only), so that they stay the same for the folder while no token is ever stored itself.
class StandInSecret
{
public:
    explicit StandInSecret(const std::filesystem::path& dataFolder);

    // 64 hex digits, stable for the folder and different for each purpose. Should the secret be unreadable
    // and unwritable, a secret for this process alone serves, with a warning.
    std::string Derive(std::string_view purpose);

private:
    const std::string& Secret();

    std::filesystem::path path_;
    std::optional<std::string> secret_;
};

} // namespace quillmere
