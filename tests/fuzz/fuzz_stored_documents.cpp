// The documents the app stores and reads again on a later start (a story's progress, the overall progress,
// the cache manifest, the spending queue, the preference file), from hostile text: each reads or fails with
// an error, never a crash, and what reads writes back to a text that reads again to the same text. The
// first byte picks the document.
#include "account/economy/asynchronous_sync_manager.h"
#include "account/progress/player_progress.h"
#include "content/cache/cache_item.h"
#include "engine/io/preference_store.h"
#include "harness.h"
#include "playback/progress/progress_json.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{
void StoryProgress(std::string_view text)
{
    fuzzing::CheckRoundTrip(
        text, [](std::string_view json) { return quillmere::ProgressJson::Read(json, "story.json"); },
        [](const auto& progress) { return quillmere::ProgressJson::Write(progress); });
}

void OverallProgress(std::string_view text)
{
    fuzzing::CheckRoundTrip(
        text, [](std::string_view json) { return quillmere::PlayerProgress::ReadOverall(json); },
        [](const auto& progress) { return quillmere::PlayerProgress::WriteOverall(progress); });
}

void CacheManifest(std::string_view text)
{
    fuzzing::CheckRoundTrip(
        text, [](std::string_view json) { return quillmere::CacheManifest::Read(json); },
        [](const auto& manifest) { return quillmere::CacheManifest::Write(manifest); });
}

void SpendingQueue(std::string_view text)
{
    fuzzing::CheckRoundTrip(
        text, [](std::string_view json) { return quillmere::SavedModel::FromJson(std::string(json)); },
        [](const auto& queue) { return queue.ToJson(); });
}

// The store opens on any file; what it holds saves and opens again to the same file.
void Preferences(std::string_view text)
{
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("fuzz-preferences-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / engine::PreferenceStore::FileName;
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    std::string once;
    {
        engine::PreferenceStore store(folder);
        (void)store.HasKey("NotFirstTime");
        if (!store.Save())
            __builtin_trap();
        std::ifstream in(file, std::ios::binary);
        once.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    {
        engine::PreferenceStore store(folder);
        if (!store.Save())
            __builtin_trap();
        std::ifstream in(file, std::ios::binary);
        const std::string twice((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (twice != once)
            __builtin_trap();
    }
    fs::remove_all(folder);
}

using Reader = void (*)(std::string_view);
constexpr Reader Readers[] = {StoryProgress, OverallProgress, CacheManifest, SpendingQueue, Preferences};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    if (size < 1)
        return 0;
    Readers[data[0] % std::size(Readers)](
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
