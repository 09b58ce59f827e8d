/*
 * Keeps preferences as a JSON object in memory and writes them to a file on request. The
 * constructor fills the object from the file, the setters and getters work on memory under the
 * store's own mutex, and Save turns the object into text and compares it with the text last known
 * to be on disk. A second mutex guards the process-wide pointer, so a reference from Open or
 * Instance is good until the next Open or Close destroys that store.
 */
#include "engine/io/preference_store.h"

#include "engine/base/log.h"
#include "engine/io/files.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine
{
namespace
{
std::mutex instanceMutex;
std::unique_ptr<PreferenceStore> instance;
} // namespace

struct PreferenceStore::Impl
{
    // Set once in the constructor and constant afterwards, which is why it is read without the
    // lock.
    std::filesystem::path file;
    mutable std::mutex mutex;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The text the file holds, when this store wrote or read it: a save that would write it again does not.
    std::optional<std::string> onDisk;

    // The caller holds `mutex` for as long as it uses the pointer: it leads into `values`, and a
    // set or delete may move or destroy the element. The getters copy the value out before they
    // unlock.
    const nlohmann::ordered_json* Find(const std::string& key) const
    {
        auto found = values.find(key);
        return found == values.end() ? nullptr : &*found;
    }
};

PreferenceStore::PreferenceStore(const std::filesystem::path& dataFolder) : impl_(std::make_unique<Impl>())
{
    impl_->file = dataFolder / FileName;
    if (!Files::Exists(impl_->file))
        return;
    auto text = Files::ReadAll(impl_->file);
    if (!text)
    {
        Log::Error("Preferences cannot be read, starting empty: " + text.Error());
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next
    // together with valid JSON that is not an object, such as a bare array.
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        Log::Error("Preferences file '" + impl_->file.string() + "' is damaged, starting empty");
        return;
    }
    // Booleans, nulls, arrays and nested objects are left out, so the next Save drops them from
    // the file.
    for (auto& [key, value] : parsed.items())
        if (value.is_string() || value.is_number())
            impl_->values[key] = value;
    // Remembered only if Save would produce the same bytes. A file holding {"a":1} on one line
    // differs from the tab-indented dump, so `onDisk` stays unset and the next Save rewrites it.
    if (impl_->values.dump(1, '\t') == *text)
        impl_->onDisk = std::move(*text);
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore& PreferenceStore::Open(const std::filesystem::path& dataFolder)
{
    // The file is read before the lock is taken, so callers of Instance and IsOpen do not wait for
    // the disk.
    auto store = std::make_unique<PreferenceStore>(dataFolder);
    std::lock_guard lock(instanceMutex);
    instance = std::move(store);
    return *instance;
}

// Needs an open store: the pointer is dereferenced without a test.
PreferenceStore& PreferenceStore::Instance()
{
    std::lock_guard lock(instanceMutex);
    return *instance;
}

bool PreferenceStore::IsOpen()
{
    std::lock_guard lock(instanceMutex);
    return instance != nullptr;
}

void PreferenceStore::Close()
{
    std::lock_guard lock(instanceMutex);
    instance.reset();
}

void PreferenceStore::SetString(const std::string& key, const std::string& value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->values[key] = value;
}

void PreferenceStore::SetInt(const std::string& key, std::int64_t value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->values[key] = value;
}

void PreferenceStore::SetFloat(const std::string& key, double value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->values[key] = value;
}

std::optional<std::string> PreferenceStore::GetString(const std::string& key) const
{
    std::lock_guard lock(impl_->mutex);
    auto* value = impl_->Find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

std::optional<std::int64_t> PreferenceStore::GetInt(const std::string& key) const
{
    std::lock_guard lock(impl_->mutex);
    auto* value = impl_->Find(key);
    // The stored kind decides, not the value: after SetFloat(key, 3.0) this answers none, and
    // still does after a reload, since the dump writes 3.0.
    if (!value || !value->is_number_integer())
        return std::nullopt;
    return value->get<std::int64_t>();
}

std::optional<double> PreferenceStore::GetFloat(const std::string& key) const
{
    std::lock_guard lock(impl_->mutex);
    auto* value = impl_->Find(key);
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const
{
    return GetString(key).value_or(fallback);
}

std::int64_t PreferenceStore::GetInt(const std::string& key, std::int64_t fallback) const
{
    return GetInt(key).value_or(fallback);
}

double PreferenceStore::GetFloat(const std::string& key, double fallback) const
{
    return GetFloat(key).value_or(fallback);
}

// True for a value of either kind, so a typed getter may still answer none for the same key.
bool PreferenceStore::HasKey(const std::string& key) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(const std::string& key)
{
    std::lock_guard lock(impl_->mutex);
    impl_->values.erase(key);
}

void PreferenceStore::DeleteAll()
{
    std::lock_guard lock(impl_->mutex);
    impl_->values = nlohmann::ordered_json::object();
}

// The text is made under the lock but written outside it, so other threads can read and set values
// during the disk work. A value set meanwhile is missing from `onDisk` too, so the next Save sees
// a difference and writes it.
IoStatus PreferenceStore::Save()
{
    std::string text;
    {
        std::lock_guard lock(impl_->mutex);
        text = impl_->values.dump(1, '\t');
        // Each write syncs the disk, which the main thread waits for: an unchanged store is not written.
        if (impl_->onDisk == text && Files::Exists(impl_->file))
            return IoStatus::Success();
    }
    if (auto made = Files::MakeFolders(impl_->file.parent_path()); !made)
        return made;
    auto written = Files::WriteAtomic(impl_->file, text);
    std::lock_guard lock(impl_->mutex);
    // After a failed write the remembered text is forgotten, so the next Save tries again even if
    // no value has changed.
    if (written)
        impl_->onDisk = std::move(text);
    else
        impl_->onDisk.reset();
    return written;
}

const std::filesystem::path& PreferenceStore::FilePath() const
{
    return impl_->file;
}

} // namespace engine
