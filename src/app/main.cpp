#include "app/app.h"
#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = quillmere::ParseCommandLine(arguments);
    if (!parsed.options)
    {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return quillmere::RunApp(*parsed.options);
}
