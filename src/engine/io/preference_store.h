#pragma once

#include "engine/io/io_result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine
{

// Strings, integers and floats by key, kept in one JSON object in a file of the data folder. The file is
// read when the store opens; a missing file is an empty store, a damaged one logs one error naming it and
// leaves the store empty (the next Save replaces it). Nothing reaches the disk until Save. Reads of a key
// under another kind answer none. Safe to use from any thread.
class PreferenceStore
{
public:
    static constexpr const char* FileName = "preferences.json";

    explicit PreferenceStore(const std::filesystem::path& dataFolder);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The app's store: Open makes it (replacing an earlier one), Instance answers it, Close drops it.
    static PreferenceStore& Open(const std::filesystem::path& dataFolder);
    static PreferenceStore& Instance();
    static bool IsOpen();
    static void Close();

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, std::int64_t value);
    void SetFloat(const std::string& key, double value);

    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<std::int64_t> GetInt(const std::string& key) const;
    // An integer value reads as a float too.
    std::optional<double> GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    std::int64_t GetInt(const std::string& key, std::int64_t fallback) const;
    double GetFloat(const std::string& key, double fallback) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file atomically: wholly the old values or wholly the new.
    IoStatus Save();
    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
