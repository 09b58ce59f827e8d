/*
 * Builds tar and ZIP archives wholly in memory and computes digests, handing every result back as
 * a string. Both writers go through their entries in order and replace file times with fixed
 * values, so the output does not depend on when it was made. A library failure that is detected
 * becomes a `std::runtime_error`.
 */
#include "archives.h"

#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <zip.h>

namespace quillmere::pack
{
namespace
{
la_ssize_t AppendArchive(struct archive*, void* closure, const void* data, size_t length)
{
    // `closure` is the string that `TarLz4` passed to `archive_write_open`. The return value tells
    // libarchive how many bytes were taken, so it must be the full length.
    static_cast<std::string*>(closure)->append(static_cast<const char*>(data), length);
    return static_cast<la_ssize_t>(length);
}

void Check(struct archive* writer, int code)
{
    // libarchive's codes are negative and fall with severity: a warning is let through, while a
    // failed or fatal result throws.
    if (code < ARCHIVE_WARN)
    {
        const char* text = archive_error_string(writer);
        throw std::runtime_error(std::string("cannot write an archive: ") + (text ? text : "unknown error"));
    }
}
} // namespace

std::string TarLz4(const std::vector<ArchiveEntry>& entries)
{
    // Declared before the writer so that it is destroyed after it: freeing an archive that is
    // still open may write through the callback into this string.
    std::string bytes;
    std::unique_ptr<struct archive, decltype(&archive_write_free)> writer(archive_write_new(),
                                                                          &archive_write_free);
    Check(writer.get(), archive_write_set_format_ustar(writer.get()));
    Check(writer.get(), archive_write_add_filter_lz4(writer.get()));
    // Whole blocks are written as they fill; the last one is not padded beyond the tar's own end.
    Check(writer.get(), archive_write_set_bytes_in_last_block(writer.get(), 1));
    Check(writer.get(), archive_write_open(writer.get(), &bytes, nullptr, &AppendArchive, nullptr));
    for (const auto& [name, data] : entries)
    {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            &archive_entry_free);
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        // A tar header holds the size and comes before the data, so the size must be set before
        // the header is written.
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(data.size()));
        archive_entry_set_mtime(entry.get(), 0, 0);
        archive_entry_set_uid(entry.get(), 0);
        archive_entry_set_gid(entry.get(), 0);
        Check(writer.get(), archive_write_header(writer.get(), entry.get()));
        // This call returns a byte count or a negative value, so a failure is passed on to `Check`
        // as a fatal code.
        if (!data.empty() && archive_write_data(writer.get(), data.data(), data.size()) < 0)
            Check(writer.get(), ARCHIVE_FATAL);
    }
    Check(writer.get(), archive_write_close(writer.get()));
    return bytes;
}

std::string Zip(const std::vector<ArchiveEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        throw std::runtime_error("cannot make a ZIP buffer");
    // `zip_close` gives up the archive's reference to the buffer. This extra one keeps the buffer
    // alive to be read back below.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive)
    {
        zip_source_free(target);
        throw std::runtime_error("cannot start a ZIP file");
    }
    // 1980-01-01 00:00 in DOS form: the earliest date a ZIP file can hold.
    constexpr zip_uint16_t dosTime = 0;
    // The date packs years since 1980 from bit 9, the month from bit 5 and the day below: 0, 1 and
    // 1 give 33.
    constexpr zip_uint16_t dosDate = (0 << 9) | (1 << 5) | 1;
    for (const auto& [name, data] : entries)
    {
        // The source only points at the entry's bytes, which are read in `zip_close`, so `entries`
        // must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            // `zip_file_add` takes over the source only when it succeeds; after a failure it still
            // belongs to this function.
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            zip_source_free(target);
            throw std::runtime_error("cannot add '" + name + "' to a ZIP file");
        }
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
        zip_file_set_dostime(archive, at, dosTime, dosDate, 0);
    }
    if (zip_close(archive) != 0)
    {
        zip_discard(archive);
        zip_source_free(target);
        throw std::runtime_error("cannot finish a ZIP file");
    }
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0)
    {
        bytes.resize(stat.size);
        const zip_int64_t read = zip_source_read(target, bytes.data(), stat.size);
        zip_source_close(target);
        if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
            bytes.clear();
    }
    zip_source_free(target);
    // Even a ZIP file without entries has an end record, so an empty string can stand for any
    // failure to read back.
    if (bytes.empty())
        throw std::runtime_error("cannot read back a ZIP file");
    return bytes;
}

std::string Sha256(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot compute a SHA-256");
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high half of the byte comes first: 0xAB gives 10 and then 11, written "ab".
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return text;
}

} // namespace quillmere::pack
