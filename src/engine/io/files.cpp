#include "engine/io/files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{
std::atomic<int> armedAt{0};
std::atomic<int> operations{0};
std::atomic<bool> fired{false};
std::atomic<bool> full{false};

std::string Describe(const std::filesystem::path& path, std::string_view what, int error)
{
    return "'" + path.string() + "': " + std::string(what) + ": " + std::strerror(error);
}

IoStatus WriteWhole(int fd, std::string_view bytes, const std::filesystem::path& path)
{
    if (FileFaults::NextFails())
        return IoStatus::Failure(Describe(path, "cannot write", ENOSPC));
    while (!bytes.empty())
    {
        auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return IoStatus::Failure(Describe(path, "cannot write", errno));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return IoStatus::Success();
}

// fsync through the fault hook: a sync that fails (the disk full at last) fails the write.
bool SyncFile(int fd)
{
    if (FileFaults::NextFails())
    {
        errno = ENOSPC;
        return false;
    }
    return ::fsync(fd) == 0;
}

void SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string TemporarySuffix()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string suffix = ".tmp-";
    auto value = random();
    for (int i = 0; i < 12; ++i, value >>= 4)
        suffix += digits[value & 15];
    return suffix;
}
} // namespace

IoResult<std::string> Files::ReadAll(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return IoResult<std::string>::Failure(Describe(path, "cannot open", errno));
    struct stat info{};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    {
        ::close(fd);
        return IoResult<std::string>::Failure(Describe(path, "cannot read", EISDIR));
    }
    std::string bytes;
    if (info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;)
    {
        auto got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            int error = errno;
            ::close(fd);
            return IoResult<std::string>::Failure(Describe(path, "cannot read", error));
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

IoStatus Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes)
{
    auto temporary = path;
    temporary += TemporarySuffix();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return IoStatus::Failure(Describe(path, "cannot create", errno));
    auto status = WriteWhole(fd, bytes, path);
    if (status && !SyncFile(fd))
        status = IoStatus::Failure(Describe(path, "cannot sync", errno));
    if (::close(fd) != 0 && status)
        status = IoStatus::Failure(Describe(path, "cannot close", errno));
    if (status)
        status = Rename(temporary, path);
    if (!status)
    {
        ::unlink(temporary.c_str());
        return status;
    }
    SyncFolder(path.parent_path());
    return IoStatus::Success();
}

IoStatus Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (FileFaults::NextFails())
        return IoStatus::Failure(Describe(to, "cannot rename into place", EIO));
    if (::rename(from.c_str(), to.c_str()) != 0)
        return IoStatus::Failure(Describe(to, "cannot rename into place", errno));
    return IoStatus::Success();
}

IoStatus Files::Link(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (FileFaults::NextFails())
        return IoStatus::Failure(Describe(to, "cannot link", ENOSPC));
    if (::link(from.c_str(), to.c_str()) != 0)
        return IoStatus::Failure(Describe(to, "cannot link", errno));
    return IoStatus::Success();
}

IoStatus Files::MakeFolders(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path))
        return IoStatus::Failure("'" + path.string() + "': cannot create the folder: " +
                                 (error ? error.message() : std::string("a file is in the way")));
    return IoStatus::Success();
}

IoStatus Files::RemoveAll(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error)
        return IoStatus::Failure("'" + path.string() + "': cannot remove: " + error.message());
    return IoStatus::Success();
}

bool Files::Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool Files::IsFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::int64_t Files::Size(const std::filesystem::path& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<std::int64_t>(info.st_size);
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_))
{
}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept
{
    if (this != &other)
    {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

FileWriter::~FileWriter()
{
    Close();
}

IoStatus FileWriter::Open(const std::filesystem::path& path, Mode mode)
{
    Close();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    fd_ = ::open(path.c_str(), flags, 0644);
    path_ = path;
    if (fd_ < 0)
        return IoStatus::Failure(Describe(path, "cannot open for writing", errno));
    return IoStatus::Success();
}

IoStatus FileWriter::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return IoStatus::Failure(Describe(path_, "cannot write", EBADF));
    return WriteWhole(fd_, bytes, path_);
}

IoStatus FileWriter::Close(bool sync)
{
    if (fd_ < 0)
        return IoStatus::Success();
    auto status = IoStatus::Success();
    if (sync && !SyncFile(fd_))
        status = IoStatus::Failure(Describe(path_, "cannot sync", errno));
    if (::close(std::exchange(fd_, -1)) != 0 && status)
        status = IoStatus::Failure(Describe(path_, "cannot close", errno));
    return status;
}

void FileFaults::Arm(int nth)
{
    full = false;
    operations = 0;
    fired = false;
    armedAt = nth;
}

void FileFaults::Fill()
{
    operations = 0;
    fired = false;
    armedAt = 0;
    full = true;
}

void FileFaults::Disarm()
{
    full = false;
    armedAt = 0;
    operations = 0;
    fired = false;
}

int FileFaults::Operations()
{
    return operations.load();
}

bool FileFaults::Fired()
{
    return fired.load();
}

bool FileFaults::NextFails()
{
    int count = ++operations;
    if (full.load() || (armedAt.load() > 0 && count == armedAt.load()))
    {
        fired = true;
        return true;
    }
    return false;
}

} // namespace engine
