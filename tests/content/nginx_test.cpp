/*
 * Checks the download cache and the atlas loader against a real nginx instead of the loopback test
 * server. SetUp writes a private configuration, starts nginx as a child process and probes it
 * until it answers; when it is not installed or does not come up, the test is skipped rather than
 * failed. The test places files in the served root, partly through the system's tar, lz4 and
 * etc1tool, and fetches them back through the client. TearDown stops the child before the base
 * fixture is torn down.
 */
#include "content/atlas/loading.h"
#include "content_fixture.h"
#include "engine/io/guid.h"
#include "engine/io/http.h"
#include "engine/render/image.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace content_tests
{
namespace
{

// Binds a socket to port 0 on loopback, which makes the kernel pick an unused port, and reads the
// choice back. The socket is closed before returning, on failure too, so that nginx can bind the
// port itself.
int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("no socket for a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // When bind fails, getsockname is not called. On success it overwrites the address, whose port
    // was zero until then, with the one that was chosen.
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);
    if (!bound)
        throw std::runtime_error("no free loopback port");
    // The port is stored in network byte order. Without the swap, 8080 (0x1F90) would read as
    // 36895 (0x901F) on a little-endian machine.
    return ntohs(address.sin_port);
}

// Debian's nginx serving a packed content root, started as a child that does not detach.
class NginxTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        root_ = Folder() / "root";
        std::filesystem::create_directories(root_);
        auto prefix = Folder() / "nginx";
        std::filesystem::create_directories(prefix / "logs");
        port_ = FreePort();
        // With the daemon and the master process both off, the forked child is itself the server,
        // so its pid is the one to signal and wait for. The log, pid and temporary paths all lie
        // under the test's folder, so no system directory has to be writable. The stream is a
        // temporary that closes at the end of this statement, so the file is complete before nginx
        // reads it.
        std::ofstream(prefix / "nginx.conf")
            << "worker_processes 1;\nmaster_process off;\ndaemon off;\npid "
            << (prefix / "nginx.pid").string() << ";\nerror_log " << (prefix / "logs" / "error.log").string()
            << ";\nevents { worker_connections 64; }\nhttp {\n access_log off;\n"
            << " client_body_temp_path " << prefix.string() << "/body;\n proxy_temp_path " << prefix.string()
            << "/proxy;\n fastcgi_temp_path " << prefix.string() << "/fastcgi;\n uwsgi_temp_path "
            << prefix.string() << "/uwsgi;\n scgi_temp_path " << prefix.string() << "/scgi;\n"
            << " server { listen 127.0.0.1:" << port_ << "; root " << root_.string() << "; }\n}\n";
        const char* binary = "/usr/sbin/nginx";
        // Skipping here leaves child_ at -1, so TearDown has nothing to stop.
        if (access(binary, X_OK) != 0)
            GTEST_SKIP() << "nginx is not installed (packages.txt lists nginx-light)";
        child_ = fork();
        if (child_ == 0)
        {
            auto conf = (prefix / "nginx.conf").string();
            auto pre = prefix.string() + "/";
            execl(binary, binary, "-p", pre.c_str(), "-c", conf.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit ends the child without running the exit handlers
            // or flushing the buffers it copied from the test process.
            _exit(127);
        }
        // Up to 100 probes with 50 ms between them, so about 5 s when connections are refused at
        // once. Any HTTP status counts as an answer, even an error for the still empty root; only
        // 0 means that none came.
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            engine::HttpRequest probe;
            probe.method = engine::HttpMethod::Head;
            probe.url = Url("/");
            probe.timeoutSeconds = 1;
            if (engine::Http::SendBlocking(probe).status != 0)
                return;
            int status = 0;
            // With WNOHANG the call returns 0 while the child runs and its pid once it has ended.
            // The child is then already reaped, so child_ is reset to keep TearDown from
            // signalling a pid that may belong to another process.
            if (waitpid(child_, &status, WNOHANG) == child_)
            {
                child_ = -1;
                GTEST_SKIP() << "nginx could not start: see " << (prefix / "logs" / "error.log").string();
            }
            usleep(50000);
        }
        GTEST_SKIP() << "nginx did not answer on port " << port_;
    }

    void TearDown() override
    {
        // The guard matters: kill with -1 would signal every process the user may signal. Waiting
        // afterwards makes sure that nginx has gone before the base fixture is torn down.
        if (child_ > 0)
        {
            kill(child_, SIGTERM);
            waitpid(child_, nullptr, 0);
        }
        ContentTest::TearDown();
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Packs `source` with the system's tar and lz4 into the served root.
    void Pack(const std::filesystem::path& source, const std::string& name)
    {
        // The -C option makes the archive's names relative to the source, so the files unpack
        // directly into the output directory.
        auto command =
            "tar -C '" + source.string() + "' -cf - . | lz4 -q -z - '" + (root_ / name).string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::filesystem::path root_;
    int port_ = 0;
    pid_t child_ = -1;
};

TEST_F(NginxTest, ChunksDocumentsAndAtlasesComeThroughAPlainServer)
{
    // A chunk, resumed from half of it.
    auto chunk = Folder() / "chunk";
    std::filesystem::create_directories(chunk);
    engine::Files::WriteAtomic(chunk / "assets.bytes", Pattern(300000));
    engine::Files::WriteAtomic(chunk / "chunk.json", "{}");
    Pack(chunk, "main.tar.lz4");
    auto archive = *engine::Files::ReadAll(root_ / "main.tar.lz4");
    auto partial = Folder() / "partial.tar.lz4";
    // Only the first half is on disk, so the result can equal the archive only if the missing half
    // is fetched and joined at the right byte.
    engine::Files::WriteAtomic(partial, archive.substr(0, archive.size() / 2));
    bool done = false;
    // The client's line for a continued file.
    testing_support::ExpectErrorLine("File Does not exist top");
    Run(cache->DownloadFileResumable(Url("/main.tar.lz4"), partial, {}, {}, {}, [&] { done = true; }, {}));
    ASSERT_TRUE(done);
    EXPECT_EQ(*engine::Files::ReadAll(partial), archive);

    auto output = cache->CreateCacheDirectory("content/s/e/main", "c1");
    // Reset, because the true left by the first download would hide a second one that never
    // completes.
    done = false;
    Run(cache->DownloadResumableTarLz(Url("/main.tar.lz4"), output, [&] { done = true; }, {}, {}, {}, {}));
    ASSERT_TRUE(done);
    EXPECT_EQ(*engine::Files::ReadAll(output / "assets.bytes"), Pattern(300000));

    // A document.
    engine::Files::WriteAtomic(root_ / "text.csv", "a,b\n");
    std::string text;
    Run(cache->GetString("content/s/e/localisation.csv", "l1", Url("/text.csv"),
                         [&](const std::string& got) { text = got; }, {}));
    EXPECT_EQ(text, "a,b\n");

    // An atlas made by etc1tool.
    auto atlas = Folder() / "atlas";
    std::filesystem::create_directories(atlas);
    engine::SavePng(engine::Image::Filled(64, 32, {10, 20, 250, 255}), atlas / "bin.png");
    auto encode = "etc1tool '" + (atlas / "bin.png").string() + "' --encode -o '" +
                  (atlas / "bin.pkm").string() + "' > /dev/null";
    ASSERT_EQ(std::system(encode.c_str()), 0);
    // Removed so that the packed atlas holds only the encoded picture and its manifest.
    std::filesystem::remove(atlas / "bin.png");
    engine::Files::WriteAtomic(
        atlas / "manifest.json",
        R"([{"id":"b","filename":"bin.pkm","width":64,"height":32,)"
        R"("rects":[{"id":"s","type":"bookshelf","rect":{"x":0,"y":0,"width":32,"height":32}}]}])");
    Pack(atlas, "atlas.tar.lz4");
    std::shared_ptr<quillmere::TextureLoader> loader;
    Run(quillmere::Loading::GetTextures("textures-bookshelf", "a1", Url("/atlas.tar.lz4"),
                                        [&](auto got) { loader = std::move(got); }, {}, {}));
    ASSERT_TRUE(loader);
    auto sprite = loader->GetSprite("s", "bookshelf");
    ASSERT_TRUE(sprite && sprite->Texture());
    // The manifest's rect covers 32 of 64 pixels across and 32 of 32 down, hence 0.5 and 1.
    EXPECT_EQ(sprite->UvRect(), engine::Rect::FromSize({0, 0}, {0.5f, 1}));
}

} // namespace
} // namespace content_tests
