#pragma once

#include "engine/io/io_result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{

// Whole-file reads and writes, and folders. Every error text names the path.
class Files
{
public:
    static IoResult<std::string> ReadAll(const std::filesystem::path& path);

    // Writes through a temporary name in the same folder, syncs it, renames it over `path` and syncs the
    // folder: afterwards the file is wholly old or wholly new, even across a crash. On failure the old
    // file is untouched and no temporary file is left behind.
    static IoStatus WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    // Creates the folder and any missing parents; an existing folder is success.
    static IoStatus MakeFolders(const std::filesystem::path& path);
    // Removes a file or a folder with everything in it; a missing path is success.
    static IoStatus RemoveAll(const std::filesystem::path& path);
    // Renames through the fault hook (see FileFaults).
    static IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // A second name for the file (a hard link), through the fault hook; an existing `to` is an error.
    static IoStatus Link(const std::filesystem::path& from, const std::filesystem::path& to);

    static bool Exists(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);
    // The size of a regular file, or -1 when there is none.
    static std::int64_t Size(const std::filesystem::path& path);
};

// Appends or writes a file block by block (downloads, unpacking); each Write goes through the fault hook.
class FileWriter
{
public:
    enum class Mode
    {
        Truncate,
        Append
    };

    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    ~FileWriter();

    // Refuses to write through a symbolic link at `path`.
    IoStatus Open(const std::filesystem::path& path, Mode mode);
    IoStatus Write(std::string_view bytes);
    // Syncs when asked and closes; the file stays open until then.
    IoStatus Close(bool sync = false);
    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// A process-wide hook for failure tests: counts the file writes, syncs, links and renames made through Files
// and FileWriter, and makes the Nth of them (counted from Arm, 1 first) fail as a full disk would.
class FileFaults
{
public:
    static void Arm(int nth);
    // Every operation from now on fails, as on a disk that has filled, until Disarm.
    static void Fill();
    static void Disarm();
    // Operations since the last Arm or Disarm.
    static int Operations();
    // Whether the armed failure has happened.
    static bool Fired();

    // For the writers: true when this operation must fail.
    static bool NextFails();
};

} // namespace engine
