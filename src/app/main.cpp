#include "app/app.h"
#include "app/command_line.h"
#include "engine/base/heap.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Pictures, their files and their decoded copies come and go with every episode: blocks of a quarter MiB
    // and more go back to the system as soon as they are freed, rather than leaving holes in the heap.
    engine::Heap::MapBlocksFrom(std::size_t{256} << 10);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = quillmere::ParseCommandLine(arguments);
    if (!parsed.options)
    {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return quillmere::RunApp(*parsed.options);
}
