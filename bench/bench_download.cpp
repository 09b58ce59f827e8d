// Downloading and unpacking a 100 MB chunk archive on loopback, against curl followed by lz4 and tar; and the
// peak memory of that download against one of a tenth of the size, each in a process of its own.
#include "content/cache/cache.h"
#include "content/download/download_client.h"
#include "services.h"
#include "support/figures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

void MakeArchive(const fs::path& work, const fs::path& archive, int megabytes = 100)
{
    auto source = work / ("source-" + std::to_string(megabytes));
    fs::create_directories(source);
    std::minstd_rand random(11);
    std::string block(1 << 20, '\0');
    std::ofstream assets(source / "assets.bytes", std::ios::binary);
    for (int megabyte = 0; megabyte < megabytes; ++megabyte)
    {
        // Half noise, half repetition: about as compressible as pictures in a bundle.
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = (i / 4096) % 2 ? static_cast<char>(random() & 0xff) : static_cast<char>(i & 0x3f);
        assets.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    assets.close();
    std::ofstream(source / "chunk.json") << "{}";
    auto pack = "tar -C '" + source.string() + "' -cf - . | lz4 -q -1 -z - '" + archive.string() + "'";
    if (std::system(pack.c_str()) != 0)
        throw std::runtime_error("cannot pack the archive");
}

double Ours(const std::string& url, const fs::path& work, const std::string& name = "ours")
{
    auto file = work / (name + ".tar.lz4");
    auto output = work / name;
    return bench::Milliseconds(
        [&]
        {
            quillmere::DownloadClient client(url, file, quillmere::DownloadMode::Resumable, true);
            std::promise<bool> finished;
            client.DownloadCompletedEvent.Subscribe(
                [&](const quillmere::OnDownloadCompletedEvent& event)
                { finished.set_value(!event.error && !event.Cancelled); });
            client.StartDownloadAsync();
            if (!finished.get_future().get() || !quillmere::Cache::UnpackTarLz(file, output))
                throw std::runtime_error("the download failed");
        });
}

double Tools(const std::string& url, const fs::path& work)
{
    auto file = work / "tools.tar.lz4";
    auto output = work / "tools";
    fs::create_directories(output);
    auto command = "curl -s -f -o '" + file.string() + "' '" + url + "' && lz4 -d -c '" + file.string() +
                   "' | tar -x -C '" + output.string() + "'";
    return bench::Milliseconds(
        [&]
        {
            if (std::system(command.c_str()) != 0)
                throw std::runtime_error("curl, lz4 or tar failed");
        });
}
// This process's peak resident memory in MiB (VmHWM).
double OwnPeakMebibytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The peak resident memory (MiB) of this program run again to download and unpack `url` alone; the run
// writes its own peak, since the spawning counts towards the child's usage figures.
double PeakMebibytes(const std::string& url, const fs::path& work, const std::string& name)
{
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = "--download", folder = work.string(), address = url, label = name;
    std::vector<char*> arguments{self.data(),   flag.data(),  address.data(),
                                 folder.data(), label.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot start the measured download");
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured download failed");
    std::ifstream peak(work / (name + ".peak"));
    double mebibytes = 0;
    if (!(peak >> mebibytes))
        throw std::runtime_error("the measured download left no figure");
    return mebibytes;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--download")
    {
        Ours(argv[2], argv[3], argv[4]);
        std::ofstream(fs::path(argv[3]) / (std::string(argv[4]) + ".peak")) << OwnPeakMebibytes();
        return 0;
    }

    auto work = fs::temp_directory_path() / ("qm-bench-download-" + std::to_string(std::random_device()()));
    fs::create_directories(work / "root" / "content");
    MakeArchive(work, work / "root" / "content" / "chunk.tar.lz4");
    MakeArchive(work, work / "root" / "content" / "small.tar.lz4", 10);
    quillmere::services::ServicesOptions options;
    options.contentRoot = work / "root";
    options.dataDir = work / "data";
    // Only the content root is measured: the backend needs no items.
    options.catalogueFile = work / "catalogue.json";
    std::ofstream(options.catalogueFile) << R"({"Items": [], "InitialVirtualCurrency": {}, "Episodes": []})";
    quillmere::services::Services services(options);
    services.Start();
    auto url = services.ContentUrl() + "/content/chunk.tar.lz4";
    double ours = 1e300, tools = 1e300;
    for (int run = 0; run < 3; ++run)
    {
        fs::remove_all(work / "ours"), fs::remove(work / "ours.tar.lz4"), fs::remove_all(work / "tools");
        ours = std::min(ours, Ours(url, work));
        tools = std::min(tools, Tools(url, work));
    }
    bench::Figure("download_vs_tools", ours / tools);
    // Memory that grows with the archive shows as the difference between a 100 MB and a 10 MB download.
    const double small = PeakMebibytes(services.ContentUrl() + "/content/small.tar.lz4", work, "small");
    const double large = PeakMebibytes(url, work, "large");
    bench::Figure("download_rss_growth_mib", large - small);
    fs::remove_all(work);
}
