#pragma once

#include "content/demo/download_demo.h"

#include <filesystem>
#include <string>

namespace quillmere
{

struct DownloadDemoSettings
{
    std::string url;
    std::string downloadLocation = "demo/download.bin";
    std::filesystem::path dataFolder = ".";
};

// The demo screens built on one canvas: a resumable screen, a single download, a list of rows and a level
// tile, each over its own address.
struct DownloadDemo
{
    Templete4* resumable = nullptr;
    Tempalate1* single = nullptr;
    Templete2* list = nullptr;
    LevelWidget* level = nullptr;

    static DownloadDemo Build(const DownloadDemoSettings& settings, int sortOrder = 0);
};

} // namespace quillmere
