/*
 * Unpacks tar archives with libarchive in two passes over the same Source. Extract runs Walk first
 * with Skim, which passes over the data, and then with Unpack, which writes it. Walk owns the
 * reader, checks each header and gives the visitor a cleaned relative path. Visitors answer with
 * an optional text, where none means go on, and Walk adds the names of the archive and the entry
 * to it.
 */
#include "engine/io/archive.h"

#include "engine/io/files.h"

#include <archive.h>
#include <archive_entry.h>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace engine
{
namespace
{
// One archive to read: a non-null `file` wins, otherwise `bytes` is read. Both are borrowed, so
// the caller's path or buffer must stay alive until Extract returns.
struct Source
{
    const std::filesystem::path* file = nullptr;
    std::string_view bytes;
    std::string name;
    // The kind the caller asked for, not one found by looking; Walk compares it with what
    // libarchive reports.
    bool lz4 = false;
};

using Reader = std::unique_ptr<struct archive, decltype(&archive_read_free)>;

std::optional<Reader> OpenReader(const Source& source, std::string& error)
{
    Reader reader(archive_read_new(), &archive_read_free);
    // Only tar and, on request, LZ4 are switched on, so libarchive will not accept other formats
    // or compressions it knows.
    archive_read_support_format_tar(reader.get());
    if (source.lz4)
        archive_read_support_filter_lz4(reader.get());
    int code = source.file ? archive_read_open_filename(reader.get(), source.file->c_str(), 65536)
                           : archive_read_open_memory(reader.get(), source.bytes.data(), source.bytes.size());
    if (code != ARCHIVE_OK)
    {
        // libarchive may have no text for an error, and a std::string must not be built from null.
        error = "cannot open: " + std::string(archive_error_string(reader.get())
                                                  ? archive_error_string(reader.get())
                                                  : "unknown error");
        return std::nullopt;
    }
    return reader;
}

// The entry's name relative to the destination, or none when it would land outside of it.
std::optional<std::filesystem::path> SafeRelative(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return std::nullopt;
    std::filesystem::path relative;
    // Counts the folders below the destination at each step, not just at the end. "a/../b" goes 1,
    // 0, 1 and gives "b"; "a/../../b" goes 1, 0, -1 and is refused.
    int depth = 0;
    for (auto& part : std::filesystem::path(name))
    {
        // A trailing slash yields an empty last part, so "dir/" comes out as "dir".
        if (part == "." || part.empty())
            continue;
        if (part == "..")
        {
            if (--depth < 0)
                return std::nullopt;
            relative = relative.parent_path();
            continue;
        }
        ++depth;
        relative /= part;
    }
    // Can be empty, as for "./" or "a/.."; Unpack takes that as the destination itself.
    return relative;
}

// Walks every entry; `visit` answers an error text to stop, or none to go on.
IoStatus Walk(const Source& source,
              const std::function<std::optional<std::string>(struct archive*, struct archive_entry*,
                                                             const std::filesystem::path&)>& visit)
{
    std::string error;
    auto reader = OpenReader(source, error);
    if (!reader)
        return IoStatus::Failure("archive '" + source.name + "': " + error);
    auto* handle = reader->get();
    bool checkedFilter = false;
    for (;;)
    {
        archive_entry* entry = nullptr;
        int code = archive_read_next_header(handle, &entry);
        // Judged once, and before `code`, so that a plain tar given where LZ4 was asked for fails
        // by its kind even though its header reads well.
        if (!checkedFilter)
        {
            checkedFilter = true;
            bool isLz4 = archive_filter_code(handle, 0) == ARCHIVE_FILTER_LZ4;
            if (source.lz4 != isLz4)
                return IoStatus::Failure("archive '" + source.name +
                                         "': " + (source.lz4 ? "not an LZ4 frame" : "not a plain tar"));
        }
        if (code == ARCHIVE_EOF)
            break;
        // Warnings are not ARCHIVE_OK either, so they stop the walk just as errors do.
        if (code != ARCHIVE_OK)
        {
            const char* text = archive_error_string(handle);
            return IoStatus::Failure("archive '" + source.name +
                                     "': damaged: " + (text ? text : "unknown error"));
        }
        // A name libarchive cannot give becomes "", which SafeRelative refuses.
        std::string name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        auto fail = [&](const std::string& why)
        { return IoStatus::Failure(fmt::format("archive '{}': entry '{}' {}", source.name, name, why)); };
        auto relative = SafeRelative(name);
        if (!relative)
            return fail(name.empty() || name.front() == '/' ? "has an absolute name"
                                                            : "climbs out of the destination");
        // Asked apart from the type below, because a tar hard link can carry the type of a regular
        // file. Refusing links also keeps a later entry from being written through one that the
        // archive itself planted.
        if (archive_entry_hardlink(entry))
            return fail("is a hard link");
        auto type = archive_entry_filetype(entry);
        if (type == AE_IFLNK)
            return fail("is a symbolic link");
        if (type != AE_IFREG && type != AE_IFDIR)
            return fail("is neither a file nor a folder");
        if (auto stop = visit(handle, entry, *relative))
            return fail(*stop);
    }
    return IoStatus::Success();
}

// Visitor of the first pass: moves past the entry's data without writing, so that an error met on
// the way stops the walk.
std::optional<std::string> Skim(struct archive* handle, struct archive_entry*, const std::filesystem::path&)
{
    if (archive_read_data_skip(handle) != ARCHIVE_OK)
    {
        const char* text = archive_error_string(handle);
        return std::string("is damaged: ") + (text ? text : "unknown error");
    }
    return std::nullopt;
}

// Visitor of the second pass. It joins `relative` to the destination unchecked, relying on Walk to
// have cleaned it.
std::optional<std::string> Unpack(const std::filesystem::path& destination, struct archive* handle,
                                  struct archive_entry* entry, const std::filesystem::path& relative)
{
    auto target = destination / relative;
    if (archive_entry_filetype(entry) == AE_IFDIR || relative.empty())
    {
        if (auto made = Files::MakeFolders(target); !made)
            return "cannot be unpacked: " + made.Error();
        return std::nullopt;
    }
    // A tar need not list a folder before the files in it, so the parent is made here.
    if (auto made = Files::MakeFolders(target.parent_path()); !made)
        return "cannot be unpacked: " + made.Error();
    FileWriter writer;
    if (auto opened = writer.Open(target, FileWriter::Mode::Truncate); !opened)
        return "cannot be unpacked: " + opened.Error();
    // libarchive owns each block and may reuse it at the next read, so it is written out before
    // the loop goes on.
    for (;;)
    {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        int code = archive_read_data_block(handle, &block, &size, &offset);
        if (code == ARCHIVE_EOF)
            break;
        if (code != ARCHIVE_OK)
        {
            const char* text = archive_error_string(handle);
            return std::string("is damaged: ") + (text ? text : "unknown error");
        }
        if (auto written = writer.Write(std::string_view(static_cast<const char*>(block), size)); !written)
            return "cannot be unpacked: " + written.Error();
    }
    // Closed by hand so that an error that shows up only on closing still fails the entry.
    if (auto closed = writer.Close(); !closed)
        return "cannot be unpacked: " + closed.Error();
    return std::nullopt;
}

IoStatus Extract(const Source& source, const std::filesystem::path& destination)
{
    // The first pass reads every header and every byte, so a hostile entry or damage found anywhere stops
    // the unpack before a single file is written.
    if (auto checked = Walk(source, Skim); !checked)
        return checked;
    if (auto made = Files::MakeFolders(destination); !made)
        return IoStatus::Failure("archive '" + source.name + "': " + made.Error());
    // Opens the archive anew, since the first reader has been read to its end, and repeats the
    // header checks. A failure here, such as a full disk, stops at that entry; files written
    // before it stay.
    return Walk(source, [&](struct archive* handle, struct archive_entry* entry,
                            const std::filesystem::path& relative)
                { return Unpack(destination, handle, entry, relative); });
}
} // namespace

IoStatus Archive::ExtractTarLz4(const std::filesystem::path& archive,
                                const std::filesystem::path& destination)
{
    return Extract({&archive, {}, archive.string(), true}, destination);
}

IoStatus Archive::ExtractTar(const std::filesystem::path& archive, const std::filesystem::path& destination)
{
    return Extract({&archive, {}, archive.string(), false}, destination);
}

IoStatus Archive::ExtractTarLz4(std::string_view bytes, const std::filesystem::path& destination,
                                std::string_view name)
{
    // The null file is what makes OpenReader read from `bytes`.
    return Extract({nullptr, bytes, std::string(name), true}, destination);
}

IoStatus Archive::ExtractTar(std::string_view bytes, const std::filesystem::path& destination,
                             std::string_view name)
{
    return Extract({nullptr, bytes, std::string(name), false}, destination);
}

} // namespace engine
