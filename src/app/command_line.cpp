/*
 * Turns the argument list into AppOptions, or into an exit code with a text to show; it prints
 * nothing and does not end the process itself. Most text options are parsed into local strings
 * first and copied over once the window size has proved readable.
 */
#include "app/command_line.h"

#include "engine/render/window.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

namespace quillmere
{

// An empty variable counts as unset. HOME=/home/me gives /home/me/.local/share/quillmere; without
// either variable the folder lies under the working directory.
std::string DefaultDataFolder()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "quillmere").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "quillmere").string();
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments)
{
    CLI::App app{"Quillmere: illustrated, interactive stories told in episodes.", "quillmere"};
    AppOptions options;
    // Set before the options are declared, as capture_default_str takes the value for the help
    // text at that moment.
    options.dataFolder = DefaultDataFolder();
    std::string size = "540x960";
    std::string settings;
    std::string link;
    std::string push;
    app.add_option(
           "--settings", settings,
           "Settings file (JSON): content and backend addresses, title id, link hosts, ad keys, an extra "
           "CA file, splash and fade times")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataFolder, "Where the app keeps its cache, preferences and logs")
        ->capture_default_str();
    app.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--link", link, "Open the app through this link, as a dynamic link would");
    app.add_option("--push", push, "Deliver this push message (a JSON object of its data) once started");
    app.add_flag("--verbose", options.verbose, "Write the engine log and the app's log lines to stderr");

    // CLI11 takes a vector back to front: "--size", "800x600" goes in as "800x600", "--size". The
    // program's name must not be among the arguments.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try
    {
        app.parse(reversed);
    }
    catch (const CLI::CallForHelp&)
    {
        // CallForHelp is itself a ParseError, so it is caught first; otherwise --help would answer
        // code 2.
        return {std::nullopt, 0, app.help()};
    }
    catch (const CLI::ParseError& error)
    {
        return {std::nullopt, 2, std::string("quillmere: ") + error.what()};
    }
    auto windowSize = engine::Window::ParseSize(size);
    if (!windowSize)
        return {std::nullopt, 2, "quillmere: --size wants WIDTHxHEIGHT, such as 540x960, not '" + size + "'"};
    options.windowSize = *windowSize;
    if (!settings.empty())
        options.settingsFile = settings;
    if (!link.empty())
        options.link = link;
    if (!push.empty())
        options.push = push;
    return {options, 0, {}};
}

} // namespace quillmere
