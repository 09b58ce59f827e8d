#pragma once

namespace quillmere
{

class PlayerPreferences;

// The player state that owns the reader's preferences; the account folder's player state serves it.
class PlayerPreferencesHolder
{
public:
    virtual ~PlayerPreferencesHolder() = default;
    // Null until the player state has made them.
    virtual PlayerPreferences* Preferences() = 0;
};

} // namespace quillmere
