#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// What the app was started with.
struct AppOptions
{
    std::optional<std::string> settingsFile;
    std::string dataFolder;
    glm::ivec2 windowSize{540, 960};
    std::optional<std::string> link;
    std::optional<std::string> push;
    bool verbose = false;
};

struct CommandLineResult
{
    std::optional<AppOptions> options; // none: stop with `exitCode`
    int exitCode = 0;
    std::string message; // the help text, or the one line that says what is wrong
};

// Reads the command line. `--help` answers the help text and exit code 0; a bad option one clear line and 2.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);

// The XDG data folder of the app: $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere.
std::string DefaultDataFolder();

} // namespace quillmere
