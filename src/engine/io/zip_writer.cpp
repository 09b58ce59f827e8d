/*
 * Builds a ZIP archive from entries in memory, in a temporary file that replaces the target only
 * once it is complete. A failure while adding or closing removes the temporary file and leaves an
 * earlier target as it was.
 */
#include "engine/io/zip_writer.h"

#include "engine/io/files.h"

#include <fmt/format.h>
#include <zip.h>

namespace engine
{

IoStatus ZipWriter::Write(const std::filesystem::path& path, const Entries& entries)
{
    // Built beside the target and renamed over it, as every file that matters is.
    auto temporary = path;
    temporary += ".partial";
    // ZIP_EXCL makes zip_open fail on an existing file, so a leftover from an interrupted run has
    // to go first.
    std::filesystem::remove(temporary);
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
        return IoStatus::Failure(
            fmt::format("The bundle '{}' cannot be made (error {})", path.string(), error));
    for (const auto& [name, bytes] : entries)
    {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // A repeated name replaces the earlier entry instead of failing. A successful add hands
        // the source to the archive; after a failed one it is still ours to free.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
        {
            std::string reason = zip_strerror(archive);
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            std::filesystem::remove(temporary);
            return IoStatus::Failure(fmt::format("The entry '{}' cannot be added to the bundle '{}': {}",
                                                 name, path.string(), reason));
        }
    }
    // The buffers are read when the archive closes, while `entries` still holds them.
    if (zip_close(archive) != 0)
    {
        // Copied first, because zip_discard frees the archive that owns the text. A failed
        // zip_close leaves the archive open, so it still has to be discarded.
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        std::filesystem::remove(temporary);
        return IoStatus::Failure(fmt::format("The bundle '{}' cannot be written: {}", path.string(), reason));
    }
    return Files::Rename(temporary, path);
}

} // namespace engine
