/*
 * Keeps preferences in a JSON dictionary backed by two stores. A set writes the local store first,
 * then the dictionary, then hands the whole dictionary to the user-data store unless the caller
 * declines. A read asks the dictionary first and the local store second. LoadPrefs swaps in the
 * backend's dictionary through TakeLoaded, which also opens the gate that SavePrefs checks and
 * releases a save held until then.
 */
#include "core/preferences/player_preferences.h"

#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/ports/user_data_store.h"
#include "engine/io/preference_store.h"
#include "engine/reflect/reflect_error.h"

#include <algorithm>
#include <limits>

namespace quillmere
{
namespace
{
constexpr const char* BackendKey = "preferences";

void LogWrongKind(const std::string& name)
{
    SmartDebug::LogError("[PlayerPreferences.GetPref] The preference '" + name +
                         "' holds a value of another kind; reading the local copy.");
}
} // namespace

PlayerPreferences::PlayerPreferences(UserDataStore& playerData) : playerData_(playerData) {}

engine::Routine PlayerPreferences::LoadPrefs()
{
    if (!InternetConnection::IsOfflineMode())
    {
        // The callback writes to these two locals by reference; they live in the routine's frame,
        // which stays alive across the wait.
        std::optional<std::string> loaded;
        // Tells an answer that lacks the key from no answer at all. The first counts as a new
        // player and opens the way for saves; the second leaves the dictionary and any held save
        // as they are.
        bool answered = false;
        co_await playerData_.GetData({BackendKey},
                                     [&loaded, &answered](const UserData& data)
                                     {
                                         answered = true;
                                         if (auto found = data.find(BackendKey); found != data.end())
                                             loaded = found->second;
                                     });
        SmartDebug::Log("Got prefs from server.");
        if (answered)
            TakeLoaded(loaded);
    }
    else
    {
        SmartDebug::Log("[PlayerPreferences.LoadPrefs] Internet offline, falling back on local preferences.");
    }
    // Also set when offline or unanswered, so it does not mean that the backend was read;
    // loadedFromBackend_ records that.
    isInitialised_ = true;
}

// Builds the new dictionary aside and swaps it in at the end, because the old one is still needed
// for the values of the changed names.
void PlayerPreferences::TakeLoaded(const std::optional<std::string>& text)
{
    engine::JsonValue merged = engine::JsonValue::Object();
    if (!text)
        merged = preferences_; // a new player: nothing on the backend yet
    else
    {
        // A text that cannot be parsed does not end the load: it goes on from an empty object, so
        // the names in changed_ are still carried over and other names fall to the local store.
        try
        {
            merged = engine::JsonValue::Parse(*text);
        }
        catch (const engine::ReadError& error)
        {
            SmartDebug::LogError(
                std::string("[PlayerPreferences.LoadPrefs] The backend preferences cannot be "
                            "read: ") +
                error.what());
            merged = engine::JsonValue::Object();
        }
        if (!merged.View().IsObject())
        {
            SmartDebug::LogError("[PlayerPreferences.LoadPrefs] The backend preferences are not an object.");
            merged = engine::JsonValue::Object();
        }
        // Local changes win over loaded values. With {"a":1,"b":2} loaded and b set to 3
        // meanwhile, the result is {"a":1,"b":3}.
        for (const auto& name : changed_)
            merged.Set(name, preferences_.View().Find(name).Copy());
    }
    preferences_ = std::move(merged);
    // Must be set before the held save below, or SavePrefs would only hold it again.
    loadedFromBackend_ = true;
    changed_.clear();
    if (saveHeld_)
    {
        saveHeld_ = false;
        SavePrefs();
    }
}

void PlayerPreferences::SavePrefs()
{
    if (!loadedFromBackend_)
    {
        // One flag is enough however many saves are held, since a save writes the whole
        // dictionary.
        saveHeld_ = true;
        return;
    }
    playerData_.UpdateUserData({{BackendKey, preferences_.Dump()}});
    // Once handed over, these names no longer count as changed, so a later load takes the loaded
    // values for them.
    changed_.clear();
}

void PlayerPreferences::SavePrefsNow()
{
    SavePrefs();
    // Before a backend load the call above has only held the save, so there is nothing from here
    // to send.
    if (loadedFromBackend_)
        playerData_.ForceUserDataUpdate();
}

bool PlayerPreferences::HasPref(const std::string& name) const
{
    // A stored null counts as present, so a preference set to no text gives none instead of the
    // caller's fallback.
    if (preferences_.View().Find(name).Exists())
        return true;
    auto* local = Local();
    return local && local->HasKey(name);
}

// Only a null in the dictionary reads as none. A name found in neither place, or no open local
// store, gives an empty text.
std::optional<std::string> PlayerPreferences::GetText(const std::string& name) const
{
    auto stored = preferences_.View().Find(name);
    if (stored.Exists())
    {
        if (stored.IsNull())
            return std::nullopt;
        if (stored.IsString())
            return std::string(stored.AsString());
        LogWrongKind(name);
    }
    auto* local = Local();
    return local ? local->GetString(name, "") : std::string();
}

bool PlayerPreferences::GetBool(const std::string& name) const
{
    auto stored = preferences_.View().Find(name);
    if (stored.Exists())
    {
        if (stored.Kind() == engine::JsonKind::Bool)
            return stored.AsBool();
        LogWrongKind(name);
    }
    auto* local = Local();
    return local && local->GetInt(name, 0) != 0;
}

std::int32_t PlayerPreferences::GetNumber(const std::string& name) const
{
    auto stored = preferences_.View().Find(name);
    if (stored.Exists())
    {
        // An integer marked unsigned or outside 32 bits, such as 2147483648, is treated as a value
        // of another kind and not cut down to fit.
        if (stored.Kind() == engine::JsonKind::Integer && !stored.IsUnsigned())
        {
            auto value = static_cast<std::int64_t>(stored.AsBits());
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(value);
        }
        LogWrongKind(name);
    }
    auto* local = Local();
    return local ? static_cast<std::int32_t>(local->GetInt(name, 0)) : 0;
}

void PlayerPreferences::SetPref(const std::string& name, const std::optional<std::string>& value,
                                bool savePrefs)
{
    if (auto* local = Local())
    {
        if (value)
            local->SetString(name, *value);
        else
            local->DeleteKey(name);
    }
    Store(name, value ? engine::JsonValue(std::string_view(*value)) : engine::JsonValue(), savePrefs);
}

void PlayerPreferences::SetPref(const std::string& name, bool value, bool savePrefs)
{
    if (auto* local = Local())
        local->SetInt(name, value ? 1 : 0);
    Store(name, engine::JsonValue(value), savePrefs);
}

void PlayerPreferences::SetNumber(const std::string& name, std::int32_t value, bool savePrefs)
{
    if (auto* local = Local())
        local->SetInt(name, value);
    Store(name, engine::JsonValue(static_cast<std::int64_t>(value)), savePrefs);
}

// The common end of the setters, which have already put the value in the local store. The local
// store is saved even when savePrefs is false; that flag governs only the hand-over to the
// user-data store.
void PlayerPreferences::Store(const std::string& name, engine::JsonValue value, bool savePrefs)
{
    SaveLocal();
    preferences_.Set(name, std::move(value));
    // Each name is listed once. It must be listed before SavePrefs, which clears the list when it
    // writes and leaves it for the next load when it holds.
    if (std::find(changed_.begin(), changed_.end(), name) == changed_.end())
        changed_.push_back(name);
    if (savePrefs)
        SavePrefs();
}

// Null while the preference store is not open; callers then work with the dictionary alone.
engine::PreferenceStore* PlayerPreferences::Local() const
{
    return engine::PreferenceStore::IsOpen() ? &engine::PreferenceStore::Instance() : nullptr;
}

void PlayerPreferences::SaveLocal() const
{
    auto* local = Local();
    if (!local)
        return;
    // A failed write is only logged, and the set carries on in the dictionary.
    if (auto status = local->Save(); !status)
        SmartDebug::LogError("[PlayerPreferences.SetPref] " + status.Error());
}

} // namespace quillmere
