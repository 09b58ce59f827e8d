#pragma once

#include "engine/reflect/json_value.h"
#include "engine/routine/routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{
class PreferenceStore;
}

namespace quillmere
{

class UserDataStore;

// The reader's preferences: one dictionary saved as a JSON object under the backend user-data key
// "preferences", mirrored name by name in the app's local preference store (a text as a string, none as no
// key, a boolean as 1 or 0, an enumeration as its number). Names the dictionary lacks are answered by the
// mirror, which is what makes preferences work offline.
//
// The backend copy is written only once a backend load has happened: until then saves are held, and the
// names set meanwhile are laid over the loaded object and saved with it. So an offline start never replaces
// the reader's backend preferences with the few set since. Main thread only.
class PlayerPreferences
{
public:
    explicit PlayerPreferences(UserDataStore& playerData);

    // Online, takes the backend's "preferences" object (laying over it the names set since the last load);
    // offline, keeps the dictionary. Ends initialised either way.
    engine::Routine LoadPrefs();
    bool IsInitialised() const { return isInitialised_; }

    // Hands the whole dictionary to the user-data store, or holds it until a backend load (see above).
    void SavePrefs();
    // As `SavePrefs`, and the store sends it at once: for a choice that the next start reads back before
    // anything else (the app may be closed right after it), since the backend copy is read before the mirror.
    void SavePrefsNow();

    bool HasPref(const std::string& name) const;

    // A value of another kind in the dictionary is logged and read from the mirror instead.
    template <class T>
    T GetPref(const std::string& name) const
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<T>(GetNumber(name));
        else if constexpr (std::is_same_v<T, bool>)
            return GetBool(name);
        else if constexpr (std::is_same_v<T, std::optional<std::string>>)
            return GetText(name);
        else
        {
            static_assert(std::is_same_v<T, std::string>,
                          "preferences hold texts, booleans and enumerations");
            return GetText(name).value_or(std::string());
        }
    }

    template <class T>
    T GetPref(const std::string& name, T fallback) const
    {
        return HasPref(name) ? GetPref<T>(name) : std::move(fallback);
    }

    void SetPref(const std::string& name, const std::optional<std::string>& value, bool savePrefs = true);
    void SetPref(const std::string& name, const std::string& value, bool savePrefs = true)
    {
        SetPref(name, std::optional<std::string>(value), savePrefs);
    }
    void SetPref(const std::string& name, const char* value, bool savePrefs = true)
    {
        SetPref(name, std::optional<std::string>(value), savePrefs);
    }
    void SetPref(const std::string& name, bool value, bool savePrefs = true);
    template <class E>
        requires std::is_enum_v<E>
    void SetPref(const std::string& name, E value, bool savePrefs = true)
    {
        SetNumber(name, static_cast<std::int32_t>(value), savePrefs);
    }

    // The dictionary as it stands (for the backend form and for tests).
    const engine::JsonValue& Dictionary() const { return preferences_; }

private:
    std::optional<std::string> GetText(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    std::int32_t GetNumber(const std::string& name) const;
    void SetNumber(const std::string& name, std::int32_t value, bool savePrefs);
    void Store(const std::string& name, engine::JsonValue value, bool savePrefs);
    void TakeLoaded(const std::optional<std::string>& text);
    engine::PreferenceStore* Local() const;
    void SaveLocal() const;

    UserDataStore& playerData_;
    engine::JsonValue preferences_ = engine::JsonValue::Object();
    bool isInitialised_ = false;
    bool loadedFromBackend_ = false;
    bool saveHeld_ = false;
    // Names set since the last backend load or save, in the order first set.
    std::vector<std::string> changed_;
};

} // namespace quillmere
