#include "pack_error.h"
#include "packer.h"

#include <CLI/CLI.hpp>
#include <cstdio>

// The leak checker of a sanitised build asks for these itself: fontconfig's caches (SVG text) live as long
// as the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Turns a catalogue's source folder into a content root; see docs/content.md.
int main(int argc, char** argv)
{
    quillmere::pack::PackOptions options;
    std::string rootUri;
    CLI::App app{"Quillmere's content packer: a catalogue's source folder into a content root"};
    app.add_option("SOURCE", options.source, "The catalogue's source folder")->required();
    app.add_option("OUT", options.out, "The content root to write (replaced once packing has succeeded)")
        ->required();
    app.add_option("--root-uri", rootUri, "The address the root is served at, in place of the catalogue's");
    CLI11_PARSE(app, argc, argv);
    if (!rootUri.empty())
        options.rootUri = rootUri;
    try
    {
        quillmere::pack::Pack(options);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "quillmere-pack: %s\n", error.what());
        return 1;
    }
}
