#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quillmere
{

// The remote configuration served from a JSON file: one object whose members are the keys. A fetch reads
// the file anew (there is no cache); an activation makes the last fetched values current; a value is the
// current one, else the default, else empty. Texts are taken as they are, other values as their JSON text.
class RemoteConfigFile
{
public:
    explicit RemoteConfigFile(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

    void SetDefaults(const std::map<std::string, std::string>& defaults) { defaults_ = defaults; }
    // False when there is no file, or it cannot be read or is not a JSON object (logged as an error); such
    // a fetch leaves nothing to activate, so the values in use stay.
    bool Fetch();
    void Activate();
    std::string Value(const std::string& key) const;

private:
    std::optional<std::filesystem::path> file_;
    std::map<std::string, std::string> defaults_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::map<std::string, std::string> active_;
};

} // namespace quillmere
